#pragma once
#include "ads/networks/PluginAD_Android.h"
#include "ads/networks/VireoAdsBridge_Android.h"

namespace ADSDK::VireoAdsAD {

// One Vireo ad instance. The network loads and keeps its ads on its own once started, so
// loading and destroying send nothing.
class VireoAdsAD_Android : public PluginAD_Android {
public:
    void LoadAD() override { }
    void Destroy() override { }
    bool IsReady() { return Ask("isReady"); }

protected:
    VireoAdsAD_Android()
        : PluginAD_Android(VireoAdsBridge_Android::instance())
    { }
};

class VireoAdsInterstitial_Android : public VireoAdsAD_Android {
public:
    VireoAdsInterstitial_Android(const std::string& adUnitId, PluginAdEvent& events);
    std::string android_class_name() const override { return "com.vek.vireoads_plugin.Interstitial"; }
};

class VireoAdsRewardVideo_Android : public VireoAdsAD_Android {
public:
    VireoAdsRewardVideo_Android(const std::string& adUnitId, PluginAdEvent& events);
    std::string android_class_name() const override { return "com.vek.vireoads_plugin.RewardVideo"; }
};

}
