/*
 * Gives each AdMob format its own Android wrapper, which names the Java class behind it. The
 * wrappers share one AdmobBridge_Android, handed to PluginAD_Android by their common base, and
 * take the ad unit and the event object through their constructors.
 */
#pragma once
#include "ads/networks/AdmobBridge_Android.h"
#include "ads/networks/PluginAD_Android.h"

namespace ADSDK::AdmobAD {

// One AdMob ad instance.
class AdmobAD_Android : public PluginAD_Android {
protected:
    // Protected, so only a concrete format can be made; instance() builds the bridge here if
    // nothing has done so before.
    AdmobAD_Android()
        : PluginAD_Android(AdmobBridge_Android::instance())
    { }
};

class AdmobBanner_Android : public AdmobAD_Android {
public:
    AdmobBanner_Android(const std::string& adUnitId, PluginAdEvent& events);
    std::string android_class_name() const override { return "com.vek.admob_plugin.Banner"; }
};

class AdmobInterstitial_Android : public AdmobAD_Android {
public:
    AdmobInterstitial_Android(const std::string& adUnitId, PluginAdEvent& events);
    std::string android_class_name() const override { return "com.vek.admob_plugin.Interstitial"; }
    void AddTestDevice(const std::string& strTestDeviceID);
};

class AdmobRewardVideo_Android : public AdmobAD_Android {
public:
    AdmobRewardVideo_Android(const std::string& adUnitId, PluginAdEvent& events);
    std::string android_class_name() const override { return "com.vek.admob_plugin.RewardVideo"; }
    void AddTestDevice(const std::string& strTestDeviceID);
};

}
