/*
 * Ties Huawei's ad formats to their Java classes. A subclass supplies its class name and creates
 * its instance; the common base supplies the shared Huawei bridge and the readiness question.
 */
#pragma once
#include "ads/networks/HwAdsBridge_Android.h"
#include "ads/networks/PluginAD_Android.h"

namespace ADSDK::AdPlatform::HwAd {

// One Huawei ad instance.
class HwAdsAD_Android : public PluginAD_Android {
public:
    // Sits in the base, so banner and splash have it too, unlike Facebook's IsValid. The Java
    // method it asks for is still "isValid".
    bool IsReady() { return Ask("isValid"); }

protected:
    // Protected, so an ad is built through one of the concrete formats, which have a Java class to
    // name.
    HwAdsAD_Android()
        : PluginAD_Android(HwAdsAD::HwAdsBridge_Android::instance())
    { }
};

class HwAdBanner_Android : public HwAdsAD_Android {
public:
    HwAdBanner_Android(const std::string& adUnitId, PluginAdEvent& events);
    std::string android_class_name() const override { return "com.vek.hw_plugin.Banner"; }
};

// The plugin shows a splash on its own when it has loaded.
class HwAdsplash_Android : public HwAdsAD_Android {
public:
    HwAdsplash_Android(const std::string& adUnitId, PluginAdEvent& events);
    std::string android_class_name() const override { return "com.vek.hw_plugin.Splash"; }
    // Replaces the inherited Show, so a call made through the base class sends nothing either.
    void Show() override { }
};

class HwAdsInterstitial_Android : public HwAdsAD_Android {
public:
    HwAdsInterstitial_Android(const std::string& adUnitId, PluginAdEvent& events);
    std::string android_class_name() const override { return "com.vek.hw_plugin.Interstitial"; }
};

// Differs from the interstitial in its Java class alone; the reward events come from the event
// type chosen in HwAdsAds.h.
class HwAdsRewardVideo_Android : public HwAdsAD_Android {
public:
    HwAdsRewardVideo_Android(const std::string& adUnitId, PluginAdEvent& events);
    std::string android_class_name() const override { return "com.vek.hw_plugin.RewardVideo"; }
};

}
