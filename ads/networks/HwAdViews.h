/*
 * Binds Huawei's ads to view templates shared with another network. The classes add no behaviour
 * of their own: the template argument names the ad to drive, so a change to a template reaches
 * both networks.
 */
#pragma once
#include "ads/networks/BuAdViews.h"
#include "ads/networks/HwAdsAds.h"

namespace ADSDK {

class HwAdBannerView : public BuHwBannerView<AdPlatform::HwAd::HwAdBanner> {
public:
    using BuHwBannerView::BuHwBannerView;
};

class HwInterstitialView : public BuHwInterstitialView<AdPlatform::HwAd::HwAdsInterstitial> {
public:
    using BuHwInterstitialView::BuHwInterstitialView;
};

// Takes the rewarded template, as its ad carries the reward events.
class HwRewardView : public BuHwRewardView<AdPlatform::HwAd::HwAdsRewardVideo> {
public:
    using BuHwRewardView::BuHwRewardView;
};

// The plugin shows its splash as soon as it loads: showing sends nothing.
class HwSplashView : public BuHwInterstitialView<AdPlatform::HwAd::HwAdsplash, false> {
public:
    using BuHwInterstitialView::BuHwInterstitialView;
};

}
