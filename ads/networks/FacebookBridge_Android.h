/*
 * Declares the single Java bridge of the Facebook network and a small static front for it. Ads
 * reach the bridge through instance(), so they share one object.
 */
#pragma once
#include "ads/networks/PluginBridge_Android.h"

#include <memory>
#include <string>

namespace ADSDK::FacebookAD {

class FacebookBridge_Android : public PluginBridge_Android {
public:
    static constexpr const char* kFacadeClass = "com.vek.facebook_plugin.AndroidBridge";

    static FacebookBridge_Android& instance();

    // For the whole network, unlike AdMob's per-instance test devices.
    void SetTestDeviceID(const std::string& strDeviceID);
    std::string GetTestDeviceID();
    void EnableAdLog(bool) { }

private:
    FacebookBridge_Android();

    // Inline, so every source file that includes this header shares the same pointer. It owns the
    // bridge until the program ends.
    static inline std::unique_ptr<FacebookBridge_Android> _instance;
};

class FacebookBridge {
public:
    static void AddTestDevice(const std::string& strDeviceID);
};

}
