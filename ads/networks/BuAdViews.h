/*
 * Connects the plugin ads to the task side: a view starts, shows and destroys its ad and turns the
 * ad's callbacks into container events. Three templates hold the behaviour, and the classes at the
 * end only choose the ad type. Plugin events may arrive on another thread, so the handlers defined
 * here first call MoveToMainThread and stop if it returns true. For interstitials and rewarded
 * videos StartRequest must come before ShowView, since it binds the callbacks and loads the ad;
 * after Destroy, requests and shows reach only the base class.
 */
#pragma once
#include "ads/core/CommonErrorHelper.h"
#include "ads/networks/ADBannerView.h"
#include "ads/networks/BuAdsAds.h"

#include <memory>
#include <string>

// The BuAd views, and the templates the Huawei views share with them: the Huawei plugin works
// as BuAd's does.

namespace ADSDK {

// Leaving the app through the banner counts as its click when none was reported; a disliked
// banner destroys itself without telling the task.
template <typename Ad> class BuHwBannerView : public ADBannerView<Ad> {
public:
    // The callbacks are bound once, here, and not on each request as in the views below. The
    // this-> is needed because the base depends on Ad, and plain names are not looked up in such a
    // base.
    explicit BuHwBannerView(const std::string& adUnitId)
        : ADBannerView<Ad>(adUnitId)
    {
        this->mBannerView->onAdClosed = this->Bind(&BuHwBannerView::OnAdClosed);
        this->mBannerView->onAdLeavingApplication = this->Bind(&BuHwBannerView::OnAdLeavingApplication);
        this->mBannerView->onAdClickDislike = this->Bind(&BuHwBannerView::OnAdClickDislike);
    }

    void OnAdClosed()
    {
        if (this->MoveToMainThread(&BuHwBannerView::OnAdClosed, nullptr))
            return;
        // Set before the close is passed on, so that code run by HandleOnAdClosed already finds
        // the new status.
        this->mShowingStatus = -1;
        this->HandleOnAdClosed("");
    }
    void OnAdLeavingApplication()
    {
        if (this->MoveToMainThread(&BuHwBannerView::OnAdLeavingApplication, nullptr))
            return;
        // The click goes out before the leave event, so the two are reported in that order.
        this->ReportFirstClick();
        this->HandleOnAdLeavingApplication("");
    }
    void OnAdClickDislike()
    {
        if (this->MoveToMainThread(&BuHwBannerView::OnAdClickDislike, nullptr))
            return;
        this->Destroy();
    }
};

// Interstitials and splashes: the callbacks are set again for every request. A click is only
// reported through the leave-app event, which reports one every time. The Huawei splash shows
// itself (kShowSends false).
template <typename Ad, bool kShowSends = true> class BuHwInterstitialView : public ADNetworkView {
public:
    explicit BuHwInterstitialView(const std::string& adId)
        : mInterstitialAd(std::make_unique<Ad>(adId))
        , mADId(adId)
    { }

    ADTask_State GetState() override { return mState; }
    void StartRequest() override
    {
        // The base call comes before the check, so it runs even for a destroyed view; nothing is
        // loaded then.
        ADContainer::StartRequest();
        if (!mInterstitialAd)
            return;
        // The callbacks are in place before LoadAD, as the plugin reports from its own threads and
        // could answer at once.
        mInterstitialAd->onAdLoaded = Bind(&BuHwInterstitialView::OnAdLoaded);
        mInterstitialAd->onAdLoadFailed = Bind(&BuHwInterstitialView::OnAdFailedToLoad);
        mInterstitialAd->onAdClick = Bind(&BuHwInterstitialView::OnAdClick);
        mInterstitialAd->onAdClosed = Bind(&BuHwInterstitialView::OnAdClosed);
        mInterstitialAd->onAdLeavingApplication = Bind(&BuHwInterstitialView::OnAdLeavingApplication);
        mInterstitialAd->LoadAD();
    }
    void ShowView() override
    {
        ADContainer::ShowView();
        if (!mInterstitialAd)
            return;
        // With kShowSends false the Show call is not even instantiated, so such an Ad type need
        // not offer Show.
        if constexpr (kShowSends)
            mInterstitialAd->Show();
        // StartRequest binds no onAdShow callback, so the show is reported from here, without
        // waiting for the plugin to confirm it.
        HandleOnAdShow();
    }
    void Destroy() override
    {
        ADContainer::Destroy();
        if (!mInterstitialAd)
            return;
        // Clearing comes first, so an event raised while the ad is being destroyed no longer
        // reaches this view.
        ClearCallbacks(*mInterstitialAd);
        mInterstitialAd->Destroy();
        // From here on HasAdObject is false, and a second Destroy does only the base class's part.
        mInterstitialAd.reset();
    }

    void OnAdLoaded()
    {
        if (MoveToMainThread(&BuHwInterstitialView::OnAdLoaded, nullptr))
            return;
        AcceptLoad("] HandleOnAdLoaded while state != ADTask_State.Requesting");
    }
    void OnAdFailedToLoad(const std::string& errorMsg, int rawErrorCode)
    {
        if (MoveToMainThread(&BuHwInterstitialView::OnAdFailedToLoad, nullptr, errorMsg, rawErrorCode))
            return;
        // The common error code is worked out from the message text; the raw code is handed on
        // beside it.
        AcceptFailure(errorMsg, rawErrorCode, CommonErrorHelper::GetErrorCodeFromMsg(errorMsg),
            "] 回调OnAdFailedToLoad while state == ADTask_State.E_FAIL");
    }
    // Reports nothing, since OnAdLeavingApplication already counts the click: a tap that opens
    // another app would otherwise count as two.
    void OnAdClick() { MoveToMainThread(&BuHwInterstitialView::OnAdClick, nullptr); }
    void OnAdClosed()
    {
        if (MoveToMainThread(&BuHwInterstitialView::OnAdClosed, nullptr))
            return;
        HandleOnAdClosed("");
    }
    void OnAdLeavingApplication()
    {
        if (MoveToMainThread(&BuHwInterstitialView::OnAdLeavingApplication, nullptr))
            return;
        HandleOnAdClicked();
        HandleOnAdLeavingApplication("");
    }

protected:
    bool HasAdObject() const override { return mInterstitialAd != nullptr; }

    std::unique_ptr<Ad> mInterstitialAd; // the splash views' ad too
    std::string mADId;
};

// Rewarded videos: the callbacks are set again for every request; every click is reported.
template <typename Ad> class BuHwRewardView : public ADNetworkView {
public:
    // Ad must offer LoadAD, Show and Destroy, and the onAdReward and onAdNotReward callbacks
    // besides the plain ones.
    explicit BuHwRewardView(const std::string& adId)
        : mRewardAd(std::make_unique<Ad>(adId))
        , mADId(adId)
    { }

    ADTask_State GetState() override { return mState; }
    void StartRequest() override
    {
        ADContainer::StartRequest();
        if (!mRewardAd)
            return;
        mRewardAd->onAdLoaded = Bind(&BuHwRewardView::OnAdLoaded);
        mRewardAd->onAdLoadFailed = Bind(&BuHwRewardView::OnAdFailedToLoad);
        // Goes straight to the container's click handler. Leaving the app adds no click in this
        // view, so a tap that opens another app is not counted a second time.
        mRewardAd->onAdClick = Bind(&ADContainer::HandleOnAdClicked);
        mRewardAd->onAdClosed = Bind(&BuHwRewardView::OnAdClosed);
        mRewardAd->onAdLeavingApplication = Bind(&BuHwRewardView::OnAdLeftApplication);
        mRewardAd->onAdReward = Bind(&BuHwRewardView::OnAdReward);
        mRewardAd->onAdNotReward = Bind(&BuHwRewardView::OnAdNotReward);
        mRewardAd->LoadAD();
    }
    void ShowView() override
    {
        ADContainer::ShowView();
        if (!mRewardAd)
            return;
        mRewardAd->Show();
        HandleOnAdShow();
    }
    void Destroy() override
    {
        ADContainer::Destroy();
        if (!mRewardAd)
            return;
        // The same order as for interstitials: callbacks off, ad destroyed, pointer dropped.
        ClearCallbacks(*mRewardAd);
        mRewardAd->Destroy();
        mRewardAd.reset();
    }

    void OnAdLoaded()
    {
        if (MoveToMainThread(&BuHwRewardView::OnAdLoaded, nullptr))
            return;
        AcceptLoad("] HandleRewardBasedVideoLoaded while state != ADTask_State.Requesting");
    }
    void OnAdFailedToLoad(const std::string& errorMsg, int rawErrorCode)
    {
        if (MoveToMainThread(&BuHwRewardView::OnAdFailedToLoad, nullptr, errorMsg, rawErrorCode))
            return;
        AcceptFailure(errorMsg, rawErrorCode, CommonErrorHelper::GetErrorCodeFromMsg(errorMsg),
            "] HandleRewardBasedVideoFailedToLoad while state == ADTask_State.E_FAIL");
    }
    void OnAdClosed()
    {
        if (MoveToMainThread(&BuHwRewardView::OnAdClosed, nullptr))
            return;
        HandleOnAdClosed("");
    }
    void OnAdLeftApplication()
    {
        if (MoveToMainThread(&BuHwRewardView::OnAdLeftApplication, nullptr))
            return;
        HandleOnAdLeavingApplication("");
    }
    void OnAdReward()
    {
        if (MoveToMainThread(&BuHwRewardView::OnAdReward, nullptr))
            return;
        // The plugin's reward event carries no arguments, so the reward details and the message
        // are left empty.
        HandleOnRewarded({}, "");
    }
    void OnAdNotReward()
    {
        if (MoveToMainThread(&BuHwRewardView::OnAdNotReward, nullptr))
            return;
        HandleOnNotRewarded({}, "");
    }

protected:
    bool HasAdObject() const override { return mRewardAd != nullptr; }

    // Null after Destroy, which is why each use is preceded by a check.
    std::unique_ptr<Ad> mRewardAd;
    std::string mADId;
};

class BuAdBannerView : public BuHwBannerView<AdPlatform::BuAd::BuAdBanner> {
public:
    using BuHwBannerView::BuHwBannerView;
};

class BuInterstitialView : public BuHwInterstitialView<AdPlatform::BuAd::BuAdsInterstitial> {
public:
    using BuHwInterstitialView::BuHwInterstitialView;
};

class BuRewardView : public BuHwRewardView<AdPlatform::BuAd::BuAdsRewardVideo> {
public:
    using BuHwRewardView::BuHwRewardView;
};

// The splash's show asks the plugin to load and show at once.
class BuSplashView : public BuHwInterstitialView<AdPlatform::BuAd::BuAdSplash> {
public:
    using BuHwInterstitialView::BuHwInterstitialView;
};

}
