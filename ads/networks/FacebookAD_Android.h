/*
 * Ties the Facebook ad formats to their Java classes. Each subclass names its class through
 * android_class_name, while the common base hands PluginAD_Android the one Facebook bridge they
 * share.
 */
#pragma once
#include "ads/networks/FacebookBridge_Android.h"
#include "ads/networks/PluginAD_Android.h"

namespace ADSDK::FacebookAD {

// One Facebook ad instance.
class FacebookAD_Android : public PluginAD_Android {
protected:
    // The bridge is made on first use, so building the first ad also builds the bridge.
    FacebookAD_Android()
        : PluginAD_Android(FacebookBridge_Android::instance())
    { }
};

class FacebookBanner_Android : public FacebookAD_Android {
public:
    FacebookBanner_Android(const std::string& adUnitId, PluginAdEvent& events);
    std::string android_class_name() const override { return "com.vek.facebook_plugin.Banner"; }
};

class FacebookInterstitial_Android : public FacebookAD_Android {
public:
    FacebookInterstitial_Android(const std::string& adUnitId, PluginAdEvent& events);
    std::string android_class_name() const override { return "com.vek.facebook_plugin.Interstitial"; }
    // The interstitial view asks this when the app resumes, to notice an ad that was lost in the
    // background.
    bool IsValid() { return Ask("isValid"); }
};

class FacebookRewardVideo_Android : public FacebookAD_Android {
public:
    FacebookRewardVideo_Android(const std::string& adUnitId, PluginAdEvent& events);
    std::string android_class_name() const override { return "com.vek.facebook_plugin.RewardVideo"; }
    // Serves FbRewardView::OnPause in the same way.
    bool IsValid() { return Ask("isValid"); }
};

}
