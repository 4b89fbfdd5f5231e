/*
 * Huawei ads as the views use them, built from PluginAd and one Android class each. The using
 * declarations list the calls for each format; Hide is listed for the banner alone.
 */
#pragma once
#include "ads/networks/HwAdsAD_Android.h"
#include "ads/networks/PluginAd.h"

namespace ADSDK::AdPlatform::HwAd {

class HwAdBanner : public PluginAd<HwAdBanner_Android> {
public:
    using PluginAd::Destroy;
    using PluginAd::Hide;
    using PluginAd::LoadAD;
    using PluginAd::PluginAd;
    using PluginAd::Show;
};

/* Show is listed as for the other formats, although HwAdsplash_Android's version is empty. */
class HwAdsplash : public PluginAd<HwAdsplash_Android> {
public:
    using PluginAd::Destroy;
    using PluginAd::LoadAD;
    using PluginAd::PluginAd;
    using PluginAd::Show;
};

class HwAdsInterstitial : public PluginAd<HwAdsInterstitial_Android> {
public:
    using PluginAd::Destroy;
    using PluginAd::LoadAD;
    using PluginAd::PluginAd;
    using PluginAd::Show;
};

/* PluginRewardAdEvent takes the place of the default event type, so that the reward can be
   reported. */
class HwAdsRewardVideo : public PluginAd<HwAdsRewardVideo_Android, PluginRewardAdEvent> {
public:
    using PluginAd::Destroy;
    using PluginAd::LoadAD;
    using PluginAd::PluginAd;
    using PluginAd::Show;
};

}
