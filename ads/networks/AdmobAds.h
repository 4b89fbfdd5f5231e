/*
 * Offers the AdMob formats to the views as thin classes over PluginAd, each naming in
 * using-declarations the operations its callers may use. The Android wrapper given as template
 * argument is what _ad leads to.
 */
#pragma once
#include "ads/networks/AdmobAD_Android.h"
#include "ads/networks/PluginAd.h"

namespace ADSDK::AdmobAD {

class AdmobBanner : public PluginAd<AdmobBanner_Android> {
public:
    using PluginAd::Destroy;
    using PluginAd::Hide;
    using PluginAd::LoadAD;
    using PluginAd::PluginAd;
    using PluginAd::Show;
};

// No Hide is listed here, unlike for the banner.
class AdmobInterstitial : public PluginAd<AdmobInterstitial_Android> {
public:
    using PluginAd::Destroy;
    using PluginAd::LoadAD;
    using PluginAd::PluginAd;
    using PluginAd::Show;
    void AddTestDevice(const std::string& strTestDeviceID) { _ad->AddTestDevice(strTestDeviceID); }
};

// The plugin keeps its rewarded videos: there is nothing to destroy.
class AdmobRewardVideo : public PluginAd<AdmobRewardVideo_Android, PluginRewardAdEvent> {
public:
    using PluginAd::LoadAD;
    using PluginAd::PluginAd;
    using PluginAd::Show;
    void AddTestDevice(const std::string& strTestDeviceID) { _ad->AddTestDevice(strTestDeviceID); }
};

}
