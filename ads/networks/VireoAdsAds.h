/*
 * Joins the generic ad object to the Vireo wrappers and adds a readiness question, which goes to
 * the Java instance on each call. The using lines publish inherited protected operations; Hide
 * stays protected.
 */
#pragma once
#include "ads/networks/PluginAd.h"
#include "ads/networks/VireoAdsAD_Android.h"

namespace ADSDK::VireoAdsAD {

class VireoAdsInterstitial : public PluginAd<VireoAdsInterstitial_Android> {
public:
    using PluginAd::Destroy;
    using PluginAd::LoadAD;
    using PluginAd::PluginAd;
    using PluginAd::Show;
    bool IsReady() { return _ad->IsReady(); }
};

/* Built on the reward event set, so a view can also wire the earned and not-earned callbacks. */
class VireoAdsRewardVideo : public PluginAd<VireoAdsRewardVideo_Android, PluginRewardAdEvent> {
public:
    using PluginAd::Destroy;
    using PluginAd::LoadAD;
    using PluginAd::PluginAd;
    using PluginAd::Show;
    bool IsReady() { return _ad->IsReady(); }
};

}
