/*
 * Offers the BuAd formats to the views as PluginAd types, each publishing through
 * using-declarations the operations its view calls. Only the banner lists Hide.
 */
#pragma once
#include "ads/networks/BuAdsAD_Android.h"
#include "ads/networks/PluginAd.h"

namespace ADSDK::AdPlatform::BuAd {

class BuAdBanner : public PluginAd<BuAdBanner_Android> {
public:
    using PluginAd::Destroy;
    using PluginAd::Hide;
    using PluginAd::LoadAD;
    using PluginAd::PluginAd;
    using PluginAd::Show;
};

class BuAdSplash : public PluginAd<BuAdSplash_Android> {
public:
    using PluginAd::Destroy;
    using PluginAd::LoadAD;
    using PluginAd::PluginAd;
    using PluginAd::Show;
};

class BuAdsInterstitial : public PluginAd<BuAdsInterstitial_Android> {
public:
    using PluginAd::Destroy;
    using PluginAd::LoadAD;
    using PluginAd::PluginAd;
    using PluginAd::Show;
};

/* PluginRewardAdEvent brings the reward callbacks that BuHwRewardView binds. That view also calls
   Destroy, so it has to stay listed. */
class BuAdsRewardVideo : public PluginAd<BuAdsRewardVideo_Android, PluginRewardAdEvent> {
public:
    using PluginAd::Destroy;
    using PluginAd::LoadAD;
    using PluginAd::PluginAd;
    using PluginAd::Show;
};

}
