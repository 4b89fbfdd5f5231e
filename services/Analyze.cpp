#include "services/Analyze.h"

#include "picturefiles/PluginHelper.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/Log.h"
#include "host/FirebaseAnalytics.h"
#include "services/FirebaseInit.h"
#include "services/QuellAnalytics.h"

namespace Logic::Base {

namespace {

// Gives Firebase the word "null" in place of an empty key or value; UMeng and the tracker get the
// text unchanged.
std::string OrNull(const std::string& text) { return text.empty() ? "null" : text; }

void LogInfo(const std::string& line)
{
    BaseFramework::Log::I(BaseFramework::LogTag::Named { "Analyze" }, "{0}", line);
}

ColorLib::Plugins::PluginHelper& UMeng() { return ColorLib::Plugins::PluginHelper::Instance(); }

}

void Analyze::TrackEvent(const std::string& eventName, const std::string& key, const std::string& value, bool needQuell)
{
    if (eventName.empty())
        return;
    if (Firebase::FirebaseInit::firebaseInitialized) {
        host::FirebaseAnalytics::Instance().LogEvent(eventName, { { OrNull(key), OrNull(value) } });
        LogInfo("Firebase :" + eventName + "\t\t" + key + "\t\t" + value);
    }
    // Without a value the key itself becomes the label. TrackEvent("open") thus reaches UMeng as
    // event "open" with label "info", and Firebase as the parameter info = "null".
    if (value.empty())
        UMeng().EventWithLabel(eventName, key);
    else
        UMeng().EventWithAttributes(eventName, { { key, value } });
    LogInfo("EzAnalyze :" + eventName + "\t\t" + key + "\t\t" + value);
    if (needQuell)
        QAnalyze::QuellAnalytics::Instance().TrackEvent(eventName, key, value);
}

void Analyze::TrackEvent(const std::string& eventName, bool needQuell) { TrackEvent(eventName, "info", "", needQuell); }

void Analyze::TrackEvent(const std::string& eventName, const std::optional<EventContent>& eventContent, bool needQuell)
{
    if (!eventContent || eventName.empty())
        return;
    // The pairs go out as they are, without the "null" replacement of the single-pair overload.
    if (Firebase::FirebaseInit::firebaseInitialized)
        host::FirebaseAnalytics::Instance().LogEvent(eventName, *eventContent);
    UMeng().EventWithAttributes(eventName, *eventContent);
    if (needQuell)
        QAnalyze::QuellAnalytics::Instance().TrackEvent(eventName, "info", *eventContent);
}

void Analyze::SetUserProperty(const std::string& name, const std::optional<std::string>& property)
{
    if (!Firebase::FirebaseInit::firebaseInitialized)
        return;
    std::string value = property.value_or("unknown");
    constexpr size_t kMaxLength = 36; // Firebase refuses longer user property values
    // Counts bytes and keeps the end of the text: of a 40-byte value the first 4 are dropped.
    if (value.size() > kMaxLength)
        value = value.substr(value.size() - kMaxLength);
    host::FirebaseAnalytics::Instance().SetUserProperty(name, value);
}

std::string Analyze::DictionaryToJson(const EventContent& map)
{
    std::string text = "{";
    for (const auto& [key, value] : map)
        text += "\"" + key + "\":\"" + value + "\",";
    // Each pair ends in a comma, and the closing brace overwrites the last one: {"a":"1", becomes
    // {"a":"1"}. Keys and values are inserted unescaped, so callers must pass text without quotes
    // or backslashes.
    text.back() = '}';
    return text;
}

void Analyze::PrintLog(const std::string& eventName, const EventContent& eventContent, const std::string& tag)
{
    std::string line = tag + ": eventName:" + eventName + " [";
    for (const auto& [key, value] : eventContent)
        line += key + ":" + value + ",";
    LogInfo(line + "]");
}

}

namespace BaseFramework::Core::EzUtil::Common {

// Only the presence of the preference counts, not its value, so an event must not share its name
// with any other preference, or it is never sent. The mark is set before the event goes out, so a
// lost event is not repeated.
bool UserLifeEvent::MarkSent(const std::string& eventName)
{
    if (engine::PlayerPrefs::HasKey(eventName))
        return false;
    engine::PlayerPrefs::SetInt(eventName, 1);
    return true;
}

void UserLifeEvent::TrackEvent(const std::string& eventName, const std::string& key, const std::string& value)
{
    if (MarkSent(eventName))
        Logic::Base::Analyze::TrackEvent(eventName, key, value, false);
}

void UserLifeEvent::TrackEvent(const std::string& eventName, const Logic::Base::EventContent& eventContent)
{
    if (MarkSent(eventName))
        Logic::Base::Analyze::TrackEvent(eventName, std::optional(eventContent), false);
}

}
