/*
 * Reads each network's settings from the configuration and starts the network's plugin with them.
 * ParseFromJson has to run before Init, since Init uses the app id, device id or test mode as they
 * are at that moment. The start guards differ in reach: AdMob and Facebook keep theirs in the
 * object, the other three in static members shared by all objects of the class.
 * RegisterADPlatformSettings gives the core a way to make these objects by platform.
 */
#include "ads/networks/ADPlatformSettings.h"

#include "ads/core/ADPlatformSettingMngr.h"
#include "ads/core/ADSDKLog.h"
#include "ads/core/ADSDKSetting.h"
#include "ads/core/ADSDK_Android_Helper.h"
#include "ads/core/JsonUtils.h"
#include "ads/networks/AdmobBridge_Android.h"
#include "ads/networks/BuAdsBridge_Android.h"
#include "ads/networks/FacebookBridge_Android.h"
#include "ads/networks/VireoAdsBridge_Android.h"
#include "engine/core/Application.h"

#include <nlohmann/json.hpp>

#include <functional>

namespace ADSDK {

namespace {

std::string TestDeviceID(const std::string& configured, std::string (*fromPlatform)())
{
    if (configured.empty())
        return {};
    // The match is exact, so "Auto" would be used as a device id. The platform is asked again on
    // each call; nothing is cached.
    if (configured == "auto")
        return fromPlatform();
    return configured;
}

// Vireo and BuAd start once per process, and not at all without an app id: the failure is
// logged and the next request tries again.
bool StartOncePerProcess(
    bool& started, const std::string& appId, const char* missingKey, const std::function<void()>& start)
{
    // Once started, the app id is no longer looked at: a later configuration with another id, or
    // none, still gets true.
    if (started)
        return true;
    if (appId.empty()) {
        ADSDKLog::Log(missingKey);
        return false;
    }
    // Set before the call, so a nested Init during the start returns true instead of starting a
    // second time.
    started = true;
    start();
    return true;
}

}

bool ADPlatfromSetting_Admob::Init(ADManagerImpl&)
{
    if (mInit)
        return true;
    // Set even when the app id is empty. Unlike Vireo and BuAd, AdMob then skips its start without
    // a log line, and Init still answers true.
    mInit = true;
    auto appId = GetAppID();
    if (!appId.empty()) {
        ADSDKLog::Log("Admob Initialize: " + appId);
        AdmobAD::AdmobBridge::InitialApp(appId);
    }
    return true;
}

void ADPlatfromSetting_Admob::ParseFromJson(const nlohmann::ordered_json& obj)
{
    ADPlatformSetting::ParseFromJson(obj);
    // A missing key leaves the id empty, which GetTestDeviceID passes on as "no test device".
    mDeviceID = JsonUtils::getString(obj, "deviceID", "");
}

std::string ADPlatfromSetting_Admob::GetTestDeviceID()
{
    return TestDeviceID(mDeviceID, &ADSDK_Android_Helper::GetAdMobTestDeviceID);
}

bool ADPlatfromSetting_Facebook::Init(ADManagerImpl&)
{
    if (mInit)
        return true;
    mInit = true;
    // Checked first, so in release mode the platform is not even asked for the device id.
    if (!ADSDKSetting::IsReleaseMode()) {
        auto deviceId = GetTestDeviceID();
        if (!deviceId.empty()) {
            ADSDKLog::Log("facebook AddTestDevice: " + deviceId);
            FacebookAD::FacebookBridge::AddTestDevice(deviceId);
        }
    }
    return true;
}

void ADPlatfromSetting_Facebook::ParseFromJson(const nlohmann::ordered_json& obj)
{
    ADPlatformSetting::ParseFromJson(obj);
    mDeviceID = JsonUtils::getString(obj, "deviceID", "");
}

std::string ADPlatfromSetting_Facebook::GetTestDeviceID()
{
    return TestDeviceID(mDeviceID, &ADSDK_Android_Helper::GetFacebookTestDeviceID);
}

bool ADPlatfromSetting_Vireo::Init(ADManagerImpl&)
{
    auto appId = GetAppID();
    // Capturing by reference is fine here because the start runs, if at all, before
    // StartOncePerProcess returns.
    return StartOncePerProcess(mInit, appId, "error: vireo init without sdk key!",
        [&] { VireoAdsAD::VireoAdsBridge::Initialize(appId, mTestMode); });
}

void ADPlatfromSetting_Vireo::ParseFromJson(const nlohmann::ordered_json& obj)
{
    ADPlatformSetting::ParseFromJson(obj);
    // Static, so each parse overwrites the value for all Vireo settings, and a missing key sets it
    // back to false. A network already started keeps the mode it was given.
    mTestMode = JsonUtils::getBool(obj, "testMode", false);
}

bool ADPlatformSetting_BuAd::Init(ADManagerImpl&)
{
    auto appId = GetAppID();
    return StartOncePerProcess(mInit, appId, "error: BuAd init without sdk key!",
        [&] { AdPlatform::BuAd::BuAdsBridge::Initialize(appId, engine::Application::GetProductName(), mTestMode); });
}

void ADPlatformSetting_BuAd::ParseFromJson(const nlohmann::ordered_json& obj)
{
    ADPlatformSetting::ParseFromJson(obj);
    mTestMode = JsonUtils::getBool(obj, "testMode", false);
}

bool ADPlatformSetting_HwAd::Init(ADManagerImpl&)
{
    // There is no plugin call to make for Huawei here, so Init cannot fail and needs no app id.
    mInit = true;
    return true;
}

void ADPlatformSetting_HwAd::ParseFromJson(const nlohmann::ordered_json& obj)
{
    ADPlatformSetting::ParseFromJson(obj);
    // Init does not use this flag; being public and static, it can be read without a settings
    // object.
    mTestMode = JsonUtils::getBool(obj, "testMode", false);
}

void RegisterADPlatformSettings()
{
    // Each maker builds a fresh object per call, so AdMob and Facebook begin with mInit false
    // every time.
    ADPlatformSettingCreator::SetMaker(ADPlatform::AdMob, [] { return std::make_unique<ADPlatfromSetting_Admob>(); });
    ADPlatformSettingCreator::SetMaker(
        ADPlatform::FaceBook, [] { return std::make_unique<ADPlatfromSetting_Facebook>(); });
    ADPlatformSettingCreator::SetMaker(ADPlatform::Vireo, [] { return std::make_unique<ADPlatfromSetting_Vireo>(); });
    ADPlatformSettingCreator::SetMaker(ADPlatform::BUAD, [] { return std::make_unique<ADPlatformSetting_BuAd>(); });
    ADPlatformSettingCreator::SetMaker(ADPlatform::Huawei, [] { return std::make_unique<ADPlatformSetting_HwAd>(); });
}

}
