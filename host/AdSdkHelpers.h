#pragma once
#include <string>

namespace host {

// What a desktop machine answers the ad SDK's platform questions with. It has no SIM card and
// no Android API level; test device ids are whatever the developer registered with a network.
struct AdSdkHelperSettings {
    std::string simCountry; // empty: no SIM
    int apiLevel = 0; // 0: not Android
    std::string adMobTestDeviceId;
    std::string facebookTestDeviceId;
    bool huaweiDevice = false; // the ad configuration's vendor filter asks
};

// Registers "com.vek.base_plugin.adcommon.PluginUtils" (getSimCountry),
// "com.vek.base_plugin.adcommon.BaseBridge" (getApiVersion),
// "com.example.zem.vireo_android_helper.Utils" (getFromAssets from the packaged content,
// getAdMobTestDeviceID, getFacebookTestDeviceID, Log, getRealSceenHeightPix) and
// "com.vek.base_plugin.adcommon.ADSDKLog" (SetIsShowLog, the ad plugins' log switch) and
// "com.vek.base.util.DeviceUtils" (isHuaweiDevice).
// The activity's own methods come with the system stand-ins.
void RegisterAdSdkHelpers(AdSdkHelperSettings settings = {});

// The ad plugins' log switch, off until the SDK turns it on.
bool IsAdPluginLogShown();

}
