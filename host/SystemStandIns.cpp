/*
 * Answers the game's calls to Android system classes on the desktop by registering handlers on the
 * Java bridge. Handlers that use their arguments check the signature first and, on a mismatch, log
 * an error and fail the call. Notifications and opened pages go into process-wide recorders
 * guarded by mutexes, from which they can be read back; notifications are also written to a file,
 * and shared images are copied into a folder. The language and country come from an override or,
 * without one, from the environment.
 */
#include "host/SystemStandIns.h"

#include "engine/core/Application.h"
#include "engine/core/AsciiText.h"
#include "engine/core/Debug.h"
#include "engine/core/FileIo.h"
#include "engine/core/Screen.h"
#include "engine/java/JavaClass.h"
#include "engine/java/JavaRuntime.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace host {

using engine::JavaArgs;
using engine::JavaResult;
using engine::JavaSignatureIs;
using engine::JavaValue;
using Kind = engine::JavaValue::Kind;

namespace {

// Guards the override and its flag together, so a reader never sees the flag of one setting with
// the names of another.
std::mutex localeMutex;
LocaleParts localeOverride;
bool hasLocaleOverride = false;

// Looks at the override first, then at the variables in their POSIX order of precedence, and ends
// with en/US. An override is returned as it was set, even when one of its two parts is empty.
LocaleParts ProcessLocale()
{
    std::lock_guard lock(localeMutex);
    if (hasLocaleOverride)
        return localeOverride;
    // The C locale ("C", "C.UTF-8", "POSIX") names no language: a phone would report English.
    for (const char* variable : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        const char* value = std::getenv(variable);
        // A variable set to nothing counts as unset, and the search goes on.
        if (!value || !*value)
            continue;
        auto parts = ParseLocaleName(value);
        // A C locale is passed over rather than ending the search: LC_ALL=C.UTF-8 with
        // LANG=de_DE.UTF-8 gives de/DE.
        if (!parts.language.empty() && parts.language != "c" && parts.language != "posix")
            return parts;
    }
    return { "en", "US" };
}

bool WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes)
{
    std::error_code error;
    // The error is not looked at here: if the folder is missing, the write below fails and its
    // result tells the caller.
    std::filesystem::create_directories(path.parent_path(), error);
    return static_cast<bool>(engine::WriteFileAtomically(path, bytes, ".tmp"));
}

// An empty result marks the call itself as failed, unlike JavaValue(), which the handlers return
// when a call without a result went well.
JavaResult Refuse(const char* what)
{
    engine::Debug::LogError(std::string("host: ") + what);
    return std::nullopt;
}

void RegisterPlayerActivity()
{
    auto activity = engine::JavaObject::Make("org.engine.player.PlayerActivity$Activity");
    auto context = engine::JavaObject::Make("org.engine.player.PlayerApplication");
    // The handler captures the context, so repeated calls hand out the same object.
    activity->Bind("getApplicationContext", [context](const JavaArgs&) -> JavaResult { return JavaValue(context); });
    activity->Bind("setRequestedOrientation", [](const JavaArgs& args) -> JavaResult {
        if (!JavaSignatureIs(args, { Kind::Int }))
            return Refuse("Activity.setRequestedOrientation(int) called with other arguments");
        // 1 is Android's portrait; the desktop window keeps whatever other shape it has.
        if (args[0].AsInt() == 1)
            engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
        return JavaValue();
    });
    engine::JavaRuntime::Get()
        .Register(engine::kJavaPlayerClass)
        .Field(engine::kJavaCurrentActivityField, JavaValue(activity));
}

void RegisterLocale()
{
    auto& locale = engine::JavaRuntime::Get().Register("com.kestrel.util.LocaleUtil");
    // The locale is worked out anew on each call, so a changed override shows at once without
    // registering again.
    locale.Static("getLanguage", [](const JavaArgs&) -> JavaResult { return JavaValue(ProcessLocale().language); });
    locale.Static("getCountry", [](const JavaArgs&) -> JavaResult { return JavaValue(ProcessLocale().country); });
}

void RegisterNotifications()
{
    auto& notifications = engine::JavaRuntime::Get().Register("com.kestrel.util.NotificationUtil");
    notifications.Static("initContextInfo", [](const JavaArgs& args) -> JavaResult {
        if (!JavaSignatureIs(args, { Kind::Object, Kind::String }))
            return Refuse("NotificationUtil.initContextInfo(Activity, String) called with other arguments");
        // Only the class name is kept; the activity argument is checked for its kind and otherwise
        // unused.
        NotificationCentre::Get().SetLaunchActivity(args[1].AsString());
        return JavaValue();
    });
    notifications.Static("setNotificationRepeating", [](const JavaArgs& args) -> JavaResult {
        if (!JavaSignatureIs(args, { Kind::Long, Kind::Long, Kind::String, Kind::String, Kind::String, Kind::Int }))
            return Refuse("NotificationUtil.setNotificationRepeating(long, long, String, String, String, int) called "
                          "with other arguments");
        // The fields are filled by position, so the order of the struct's members and of the Java
        // arguments must stay the same.
        NotificationCentre::Get().Schedule({ args[0].AsLong(), args[1].AsLong(), args[2].AsString(), args[3].AsString(),
            args[4].AsString(), args[5].AsInt() });
        return JavaValue();
    });
    notifications.Static("cancelNotification", [](const JavaArgs&) -> JavaResult {
        NotificationCentre::Get().CancelAll();
        return JavaValue();
    });
}

void RegisterQuit()
{
    engine::JavaRuntime::Get().Register("com.kestrel.util.QuitUtil").Static("quit", [](const JavaArgs&) -> JavaResult {
        engine::Application::Quit();
        return JavaValue();
    });
}

void RegisterAssetBytes()
{
    auto& util = engine::JavaRuntime::Get().Register("com.kestrel.util.AssetBundleUtil");
    util.Static("loadBytes", [](const JavaArgs& args) -> JavaResult {
        if (!JavaSignatureIs(args, { Kind::String }))
            return Refuse("AssetBundleUtil.loadBytes(String) called with other arguments");
        const std::string& name = args[0].AsString();
        // The check has to come before the path is joined: joining an absolute path with the /
        // operator would drop the assets folder altogether.
        if (!IsPackagedAssetName(name))
            return Refuse("AssetBundleUtil.loadBytes refuses a name outside the packaged assets");
        auto bytes = engine::ReadFileBytes(engine::Application::GetStreamingAssetsPath() / name);
        // A file that cannot be read gives Java null from a call that succeeded, while a refused
        // name fails the call.
        if (!bytes)
            return JavaValue(nullptr);
        return JavaValue(std::move(*bytes));
    });
}

// Serves two Java overloads told apart by their argument count: the activity with four strings
// shares text, with five strings it shares an image whose path is the first string. A missing
// image or a failed copy returns false to Java instead of failing the call.
void RegisterShare()
{
    auto& share = engine::JavaRuntime::Get().Register("com.kestrel.util.share.ShareUtil");
    share.Static("share", [](const JavaArgs& args) -> JavaResult {
        if (JavaSignatureIs(args, { Kind::Object, Kind::String, Kind::String, Kind::String, Kind::String })) {
            engine::Debug::Log("share: text \"" + args[1].AsString() + "\"");
            return JavaValue(true);
        }
        if (!JavaSignatureIs(
                args, { Kind::Object, Kind::String, Kind::String, Kind::String, Kind::String, Kind::String }))
            return Refuse("ShareUtil.share called with other arguments");
        std::filesystem::path image = args[1].AsString();
        std::error_code error;
        if (!std::filesystem::is_regular_file(image, error)) {
            engine::Debug::LogWarning("share: no image at " + image.string());
            return JavaValue(false);
        }
        // Only the file name is kept, so "/a/pic.png" and "/b/pic.png" both become "pic.png" in
        // the shared folder and the later one replaces the earlier.
        auto target = SharedFolder() / image.filename();
        std::filesystem::create_directories(target.parent_path(), error);
        // This call sets the error code afresh, so the test below speaks of the copy alone and not
        // of the folder creation before it.
        std::filesystem::copy_file(image, target, std::filesystem::copy_options::overwrite_existing, error);
        if (error) {
            engine::Debug::LogWarning("share: cannot copy " + image.string() + ": " + error.message());
            return JavaValue(false);
        }
        engine::Debug::Log("share: image " + target.string());
        return JavaValue(true);
    });
}

// Neither call opens anything on the desktop: the requested page is logged and remembered by its
// recorder.
void RegisterStore()
{
    auto& store = engine::JavaRuntime::Get().Register("cobalt.vy.utils.StoreHelper");
    store.Static("launchAppDetail", [](const JavaArgs& args) -> JavaResult {
        if (!JavaSignatureIs(args, { Kind::Object, Kind::String }))
            return Refuse("StoreHelper.launchAppDetail(Activity, String) called with other arguments");
        StorePage::Get().Open(args[1].AsString());
        return JavaValue();
    });
    auto& privacy = engine::JavaRuntime::Get().Register("cobalt.vy.agreement.PrivacyActivity");
    privacy.Static("startActivity", [](const JavaArgs& args) -> JavaResult {
        if (!JavaSignatureIs(args, { Kind::Object, Kind::String }))
            return Refuse("PrivacyActivity.startActivity(Activity, String) called with other arguments");
        PrivacyPage::Get().Open(args[1].AsString());
        return JavaValue();
    });
}

}

// Accepts relative names without a parent step, such as "levels/1.bytes". An empty name, a leading
// slash and an embedded null character are refused.
bool IsPackagedAssetName(const std::string& name)
{
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos)
        return false;
    // Whole path components are compared, so "a..b" passes, while "a/../b" is refused even though
    // it would stay inside the folder.
    for (const auto& part : std::filesystem::path(name))
        if (part == "..")
            return false;
    return true;
}

// Cuts off the encoding and modifier, then splits at the first separator and evens out the case:
// "pt_br.UTF-8" gives "pt" and "BR". A name without a separator, such as "de", leaves the country
// empty, and an empty name leaves both empty.
LocaleParts ParseLocaleName(const std::string& name)
{
    std::string base = name.substr(0, name.find_first_of(".@"));
    LocaleParts parts;
    auto separator = base.find_first_of("_-");
    parts.language = base.substr(0, separator);
    if (separator != std::string::npos)
        parts.country = base.substr(separator + 1);
    parts.language = engine::ToLowerAscii(parts.language);
    parts.country = engine::ToUpperAscii(parts.country);
    return parts;
}

// Two empty strings remove the override and bring back the environment's locale. With just one
// given, the override holds and the other part is reported as empty.
void SetLocaleOverride(std::string language, std::string country)
{
    std::lock_guard lock(localeMutex);
    // Must be worked out before the next statement moves the strings away.
    hasLocaleOverride = !language.empty() || !country.empty();
    localeOverride = { std::move(language), std::move(country) };
}

std::filesystem::path SharedFolder() { return engine::Application::GetPersistentDataPath() / "shared"; }

NotificationCentre& NotificationCentre::Get()
{
    static NotificationCentre centre;
    return centre;
}

// Returns a copy made under the lock, so the caller can walk it while other threads schedule or
// cancel.
std::vector<ScheduledNotification> NotificationCentre::GetScheduled() const
{
    std::lock_guard lock(_mutex);
    return _scheduled;
}

std::string NotificationCentre::GetLaunchActivity() const
{
    std::lock_guard lock(_mutex);
    return _launchActivity;
}

void NotificationCentre::SetLaunchActivity(std::string activityClass)
{
    std::lock_guard lock(_mutex);
    _launchActivity = std::move(activityClass);
}

// Adds an entry on each call without looking for an equal one, so scheduling the same notification
// twice lists it twice until CancelAll.
void NotificationCentre::Schedule(ScheduledNotification notification)
{
    std::ostringstream line;
    line << "notification: \"" << notification.title << "\" / \"" << notification.text << "\" at "
         << notification.triggerAtMillis << " ms, every " << notification.intervalMillis << " ms";
    engine::Debug::Log(line.str());
    // Held through Persist, so files are written in the order in which the list changed.
    std::lock_guard lock(_mutex);
    _scheduled.push_back(std::move(notification));
    Persist();
}

void NotificationCentre::CancelAll()
{
    std::lock_guard lock(_mutex);
    _scheduled.clear();
    // Writes the empty list out as well, so the file does not keep cancelled entries.
    Persist();
}

// The caller must hold _mutex. It is not taken here, because locking a std::mutex again on the
// same thread is undefined and would typically hang. The whole list is rewritten each time.
void NotificationCentre::Persist() const
{
    nlohmann::json list = nlohmann::json::array();
    for (const auto& n : _scheduled)
        list.push_back({ { "triggerAtMillis", n.triggerAtMillis }, { "intervalMillis", n.intervalMillis },
            { "title", n.title }, { "text", n.text }, { "loopKey", n.loopKey }, { "loopIndex", n.loopIndex } });
    auto path = engine::Application::GetPersistentDataPath() / "notifications.json";
    // A failed write is only logged; the list in memory stays as it is and goes out again with the
    // next change.
    if (!WriteFileAtomically(path, list.dump(2)))
        engine::Debug::LogWarning("notification: cannot write " + path.string());
}

// The store and the privacy page each have a recorder of their own, so clearing one leaves the
// other's list alone. The text given here is the start of its log lines.
OpenedPages& StorePage::Get()
{
    static OpenedPages store("store: app page of");
    return store;
}

OpenedPages& PrivacyPage::Get()
{
    static OpenedPages privacy("privacy: page");
    return privacy;
}

std::vector<std::string> OpenedPages::GetOpened() const
{
    std::lock_guard lock(_mutex);
    return _opened;
}

void OpenedPages::Open(std::string page)
{
    // Logged before the string is moved into the list, after which its content could no longer be
    // relied on.
    engine::Debug::Log(_what + " \"" + page + "\"");
    std::lock_guard lock(_mutex);
    _opened.push_back(std::move(page));
}

void OpenedPages::Clear()
{
    std::lock_guard lock(_mutex);
    _opened.clear();
}

// Each step registers classes of its own, so their order does not matter. Calling this does not
// clear recorded notifications, opened pages or the locale override, as these live outside the
// Java runtime.
void RegisterSystemStandIns()
{
    RegisterPlayerActivity();
    RegisterLocale();
    RegisterNotifications();
    RegisterQuit();
    RegisterAssetBytes();
    RegisterShare();
    RegisterStore();
}

}
