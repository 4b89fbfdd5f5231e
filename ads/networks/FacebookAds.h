/*
 * Facebook ads as the views use them: PluginAd does the work, and the using declarations list the
 * calls meant for each format. The banner alone lists Hide; the full-screen formats add IsValid
 * instead.
 */
#pragma once
#include "ads/networks/FacebookAD_Android.h"
#include "ads/networks/PluginAd.h"

namespace ADSDK::FacebookAD {

class FacebookBanner : public PluginAd<FacebookBanner_Android> {
public:
    using PluginAd::Destroy;
    using PluginAd::Hide;
    using PluginAd::LoadAD;
    using PluginAd::PluginAd;
    using PluginAd::Show;
};

class FacebookInterstitial : public PluginAd<FacebookInterstitial_Android> {
public:
    using PluginAd::Destroy;
    using PluginAd::LoadAD;
    using PluginAd::PluginAd;
    using PluginAd::Show;
    /* Goes straight to _ad without a test, so the caller must still hold a live ad. */
    bool IsValid() { return _ad->IsValid(); }
};

/* The second template argument supplies the reward events, such as onAdReward, that the plain
   event type is not asked for. */
class FacebookRewardVideo : public PluginAd<FacebookRewardVideo_Android, PluginRewardAdEvent> {
public:
    using PluginAd::Destroy;
    using PluginAd::LoadAD;
    using PluginAd::PluginAd;
    using PluginAd::Show;
    bool IsValid() { return _ad->IsValid(); }
};

}
