/*
 * Names the Java class behind each BuAd format and ties the wrappers to the one BuAd bridge. The
 * concrete classes take the ad unit and the event object, and inherit their common operations from
 * PluginAD_Android; the splash alone replaces one, turning Show into a load.
 */
#pragma once
#include "ads/networks/BuAdsBridge_Android.h"
#include "ads/networks/PluginAD_Android.h"

namespace ADSDK::AdPlatform::BuAd {

// One BuAd ad instance.
class BuAdsAD_Android : public PluginAD_Android {
public:
    // Asks the Java object anew on each call; no answer is remembered here.
    bool IsReady() { return Ask("isValid"); }

protected:
    BuAdsAD_Android()
        : PluginAD_Android(BuAdsAD::BuAdsBridge_Android::instance())
    { }
};

class BuAdBanner_Android : public BuAdsAD_Android {
public:
    BuAdBanner_Android(const std::string& adUnitId, PluginAdEvent& events);
    std::string android_class_name() const override { return "com.vek.buad_plugin.Banner"; }
};

// A splash is shown by loading it: the plugin puts it on screen as soon as it arrives.
class BuAdSplash_Android : public BuAdsAD_Android {
public:
    BuAdSplash_Android(const std::string& adUnitId, PluginAdEvent& events);
    std::string android_class_name() const override { return "com.vek.buad_plugin.Splash"; }
    // Replaces the inherited Show, so showing a splash always starts a load.
    void Show() override { Send("loadAd"); }
};

class BuAdsInterstitial_Android : public BuAdsAD_Android {
public:
    BuAdsInterstitial_Android(const std::string& adUnitId, PluginAdEvent& events);
    std::string android_class_name() const override { return "com.vek.buad_plugin.Interstitial"; }
};

class BuAdsRewardVideo_Android : public BuAdsAD_Android {
public:
    BuAdsRewardVideo_Android(const std::string& adUnitId, PluginAdEvent& events);
    std::string android_class_name() const override { return "com.vek.buad_plugin.RewardVideo"; }
};

}
