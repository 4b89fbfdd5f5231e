#include "host/AdSdkHelpers.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/FileIo.h"
#include "engine/core/Screen.h"
#include "engine/java/JavaRuntime.h"
#include "host/SystemStandIns.h"

#include <atomic>

namespace host {

using engine::JavaArgs;
using engine::JavaResult;
using engine::JavaSignatureIs;
using engine::JavaValue;
using Kind = engine::JavaValue::Kind;

namespace {

// Atomic because a Java call sets it while the ad plugins' worker thread reads it before each
// event it sends.
std::atomic<bool> pluginLogShown { false };

JavaResult Refuse(const std::string& what)
{
    engine::Debug::LogError("host: " + what);
    return std::nullopt;
}

// The methods that take the application context (or the activity) first.
bool TakesObject(const JavaArgs& args, std::initializer_list<Kind> rest)
{
    // The object is checked apart so that `rest` lists just what follows it; an empty `rest` means
    // the object must be the sole argument.
    if (args.empty() || args[0].GetKind() != Kind::Object)
        return false;
    return JavaSignatureIs(JavaArgs(args.begin() + 1, args.end()), rest);
}

void RegisterPluginUtils(const AdSdkHelperSettings& settings)
{
    engine::JavaRuntime::Get()
        .Register("com.vek.base_plugin.adcommon.PluginUtils")
        .Static("getSimCountry", [country = settings.simCountry](const JavaArgs& args) -> JavaResult {
            if (!TakesObject(args, {}))
                return Refuse("PluginUtils.getSimCountry(Context) called with other arguments");
            return JavaValue(country);
        });
}

void RegisterBaseBridge(const AdSdkHelperSettings& settings)
{
    engine::JavaRuntime::Get()
        .Register("com.vek.base_plugin.adcommon.BaseBridge")
        .Static(
            "getApiVersion", [level = settings.apiLevel](const JavaArgs&) -> JavaResult { return JavaValue(level); });
}

JavaResult ReadPackagedText(const JavaArgs& args)
{
    if (!TakesObject(args, { Kind::String }))
        return Refuse("Utils.getFromAssets(Context, String) called with other arguments");
    const std::string& name = args[1].AsString();
    // Tested before the name is joined to the folder, since joining an absolute path would replace
    // the folder altogether.
    if (!IsPackagedAssetName(name))
        return Refuse("Utils.getFromAssets refuses a name outside the packaged assets");
    auto bytes = engine::ReadFileBytes(engine::Application::GetStreamingAssetsPath() / name);
    // A file that cannot be read is a Java null, not a refusal, so callers can tell it from an
    // empty file, which gives an empty string.
    if (!bytes)
        return JavaValue(nullptr);
    // The bytes are passed on as they are, with no change of encoding or line ends.
    return JavaValue(std::string(bytes->begin(), bytes->end()));
}

void RegisterUtils(const AdSdkHelperSettings& settings)
{
    auto& utils = engine::JavaRuntime::Get().Register("com.example.zem.vireo_android_helper.Utils");
    utils.Static("getFromAssets", ReadPackagedText);
    utils.Static("getAdMobTestDeviceID", [id = settings.adMobTestDeviceId](const JavaArgs& args) -> JavaResult {
        if (!TakesObject(args, {}))
            return Refuse("Utils.getAdMobTestDeviceID(Context) called with other arguments");
        return JavaValue(id);
    });
    utils.Static("getFacebookTestDeviceID", [id = settings.facebookTestDeviceId](const JavaArgs& args) -> JavaResult {
        if (!TakesObject(args, {}))
            return Refuse("Utils.getFacebookTestDeviceID(Context) called with other arguments");
        return JavaValue(id);
    });
    utils.Static("Log", [](const JavaArgs& args) -> JavaResult {
        if (!JavaSignatureIs(args, { Kind::String }))
            return Refuse("Utils.Log(String) called with other arguments");
        // Written whatever the plugin log switch says; that switch governs the plugins' event
        // lines.
        engine::Debug::Log(args[0].AsString());
        return JavaValue();
    });
    utils.Static("getRealSceenHeightPix", [](const JavaArgs& args) -> JavaResult {
        if (!TakesObject(args, {}))
            return Refuse("Utils.getRealSceenHeightPix(Activity) called with other arguments");
        // Read at each call, unlike the values captured from the settings, so it follows a change
        // of screen size.
        return JavaValue(engine::Screen::GetHeight());
    });
}

void RegisterPluginLogSwitch()
{
    engine::JavaRuntime::Get()
        .Register("com.vek.base_plugin.adcommon.ADSDKLog")
        .Static("SetIsShowLog", [](const JavaArgs& args) -> JavaResult {
            if (!JavaSignatureIs(args, { Kind::Bool }))
                return Refuse("ADSDKLog.SetIsShowLog(boolean) called with other arguments");
            pluginLogShown = args[0].AsBool();
            return JavaValue();
        });
}

void RegisterDeviceUtils(const AdSdkHelperSettings& settings)
{
    engine::JavaRuntime::Get()
        .Register("com.vek.base.util.DeviceUtils")
        .Static("isHuaweiDevice",
            [huawei = settings.huaweiDevice](const JavaArgs&) -> JavaResult { return JavaValue(huawei); });
}

}

void RegisterAdSdkHelpers(AdSdkHelperSettings settings)
{
    // Starts each registration with the log off, so a switch turned on earlier does not carry
    // over.
    pluginLogShown = false;
    RegisterPluginUtils(settings);
    RegisterBaseBridge(settings);
    RegisterUtils(settings);
    RegisterPluginLogSwitch();
    RegisterDeviceUtils(settings);
}

bool IsAdPluginLogShown() { return pluginLogShown; }

}
