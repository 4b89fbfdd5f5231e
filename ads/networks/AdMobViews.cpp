/*
 * Connects AdMob's banner, interstitial and rewarded ad objects to the core. Each constructor
 * binds the plugin's callbacks to handlers; the core then calls StartRequest, ShowView and
 * Destroy, and the handlers report back through the HandleOn methods of the base. Every handler
 * tries MoveToMainThread first, because the state it touches belongs to the main thread. The
 * interstitial and rewarded views differ mainly in how they report clicks, leaving the app and
 * rewards.
 */
#include "ads/networks/AdMobViews.h"

namespace ADSDK {

AdMobBannerView::AdMobBannerView(const std::string& adUnitId)
    : ADBannerView(adUnitId)
{
    // The shared banner constructor has already bound load, failure and click; these two are
    // AdMob's additions.
    mBannerView->onAdClosed = Bind(&AdMobBannerView::OnAdClosed);
    mBannerView->onAdLeavingApplication = Bind(&AdMobBannerView::OnAdLeavingApplication);
}

// A closed banner is not reported to the core. The result of the move can be ignored because
// nothing follows it.
void AdMobBannerView::OnAdClosed() { MoveToMainThread(&AdMobBannerView::OnAdClosed, nullptr); }

void AdMobBannerView::OnAdLeavingApplication()
{
    if (MoveToMainThread(&AdMobBannerView::OnAdLeavingApplication, nullptr))
        return;
    HandleOnAdLeavingApplication("");
}

AdMobInterstitalView::AdMobInterstitalView(const std::string& adUnitId, const std::string& strTestDeviceID)
    : mInterstitialAd(std::make_unique<AdmobAD::AdmobInterstitial>(adUnitId))
    , mStrTestDeviceID(strTestDeviceID)
{
    mInterstitialAd->onAdLoaded = Bind(&AdMobInterstitalView::OnAdLoaded);
    mInterstitialAd->onAdLoadFailed = Bind(&AdMobInterstitalView::OnAdFailedToLoad);
    mInterstitialAd->onAdClick = Bind(&AdMobInterstitalView::OnAdClick);
    mInterstitialAd->onAdClosed = Bind(&AdMobInterstitalView::OnAdClosed);
    mInterstitialAd->onAdLeavingApplication = Bind(&AdMobInterstitalView::OnAdLeavingApplication);
}

void AdMobInterstitalView::StartRequest()
{
    ADContainer::StartRequest();
    if (!mInterstitialAd)
        return;
    // Registered before LoadAD, so that this very request is made as a test request.
    if (!mStrTestDeviceID.empty())
        mInterstitialAd->AddTestDevice(mStrTestDeviceID);
    mInterstitialAd->LoadAD();
}

void AdMobInterstitalView::ShowView()
{
    ADContainer::ShowView();
    if (!mInterstitialAd)
        return;
    mInterstitialAd->Show();
    // The plugin's onAdShow is not bound, so the view reports the show itself as soon as it has
    // asked for it.
    HandleOnAdShow();
}

void AdMobInterstitalView::Destroy()
{
    ADContainer::Destroy();
    // A second Destroy stops here, since the first one left the pointer null.
    if (!mInterstitialAd)
        return;
    // Cleared before the ad is destroyed, so its teardown cannot raise a close or failure in this
    // view.
    ClearCallbacks(*mInterstitialAd);
    mInterstitialAd->Destroy();
    mInterstitialAd.reset();
}

void AdMobInterstitalView::OnAdLoaded()
{
    if (MoveToMainThread(&AdMobInterstitalView::OnAdLoaded, nullptr))
        return;
    // A load that arrives in any other state, for instance after a failure was accepted, only
    // writes this warning.
    AcceptLoad("] HandleOnAdLoaded while state != ADTask_State.Requesting");
}

void AdMobInterstitalView::OnAdFailedToLoad(const std::string& errorMsg, int rawErrorCode)
{
    if (MoveToMainThread(&AdMobInterstitalView::OnAdFailedToLoad, nullptr, errorMsg, rawErrorCode))
        return;
    // Uses AdMob's own message table, while the AdMob banner goes through the common one of the
    // shared banner view.
    AcceptFailure(errorMsg, rawErrorCode, AdMobErrorHelper::GetErrorCodeFromMsg(errorMsg),
        "] 回调OnAdFailedToLoad while state == ADTask_State.E_FAIL");
}

void AdMobInterstitalView::OnAdClick()
{
    if (MoveToMainThread(&AdMobInterstitalView::OnAdClick, nullptr))
        return;
    // No first-click filter as in the banner view: each click event is passed on.
    HandleOnAdClicked();
}

void AdMobInterstitalView::OnAdClosed()
{
    if (MoveToMainThread(&AdMobInterstitalView::OnAdClosed, nullptr))
        return;
    HandleOnAdClosed("");
}

void AdMobInterstitalView::OnAdLeavingApplication()
{
    if (MoveToMainThread(&AdMobInterstitalView::OnAdLeavingApplication, nullptr))
        return;
    // Leaving the app counts as a click for interstitials, reported ahead of the leaving event.
    // The rewarded view reports the leaving alone.
    HandleOnAdClicked();
    HandleOnAdLeavingApplication("");
}

AdMobRewardView::AdMobRewardView(const std::string& adUnitId, const std::string& strTestDeviceID)
    : mRewardViedoAd(std::make_unique<AdmobAD::AdmobRewardVideo>(adUnitId))
    , mStrTestDeviceID(strTestDeviceID)
{
    mRewardViedoAd->onAdLoaded = Bind(&AdMobRewardView::HandleRewardBasedVideoLoaded);
    mRewardViedoAd->onAdLoadFailed = Bind(&AdMobRewardView::HandleRewardBasedVideoFailedToLoad);
    // Bound straight to the base method, with no handler in between; the callback made by Bind
    // already moves the call to the main thread.
    mRewardViedoAd->onAdClick = Bind(&ADContainer::HandleOnAdClicked);
    mRewardViedoAd->onAdClosed = Bind(&AdMobRewardView::HandleRewardBasedVideoClosed);
    mRewardViedoAd->onAdLeavingApplication = Bind(&AdMobRewardView::HandleRewardBasedVideoLeftApplication);
    mRewardViedoAd->onAdReward = Bind(&AdMobRewardView::HandleRewardBasedVideoRewarded);
    mRewardViedoAd->onAdNotReward = Bind(&AdMobRewardView::HandleRewardBasedVideoNotRewarded);
}

void AdMobRewardView::StartRequest()
{
    ADContainer::StartRequest();
    if (!mRewardViedoAd)
        return;
    // An empty id means release mode or no configured device, and the request goes out as a normal
    // one.
    if (!mStrTestDeviceID.empty())
        mRewardViedoAd->AddTestDevice(mStrTestDeviceID);
    mRewardViedoAd->LoadAD();
}

void AdMobRewardView::ShowView()
{
    ADContainer::ShowView();
    if (!mRewardViedoAd)
        return;
    mRewardViedoAd->Show();
    HandleOnAdShow();
}

void AdMobRewardView::Destroy()
{
    ADContainer::Destroy();
    if (!mRewardViedoAd)
        return;
    // Clears the two reward callbacks as well, so a late reward from this ad no longer reaches the
    // view.
    ClearCallbacks(*mRewardViedoAd);
    mRewardViedoAd.reset();
}

void AdMobRewardView::HandleRewardBasedVideoLoaded()
{
    if (MoveToMainThread(&AdMobRewardView::HandleRewardBasedVideoLoaded, nullptr))
        return;
    AcceptLoad("] HandleRewardBasedVideoLoaded while state != ADTask_State.Requesting");
}

void AdMobRewardView::HandleRewardBasedVideoFailedToLoad(const std::string& errorMsg, int rawErrorCode)
{
    if (MoveToMainThread(&AdMobRewardView::HandleRewardBasedVideoFailedToLoad, nullptr, errorMsg, rawErrorCode))
        return;
    AcceptFailure(errorMsg, rawErrorCode, AdMobErrorHelper::GetErrorCodeFromMsg(errorMsg),
        "] HandleRewardBasedVideoFailedToLoad while state == ADTask_State.E_FAIL");
}

void AdMobRewardView::HandleRewardBasedVideoClosed()
{
    if (MoveToMainThread(&AdMobRewardView::HandleRewardBasedVideoClosed, nullptr))
        return;
    // Closing says nothing about the reward. That comes through its own callback, and this view
    // keeps no record that ties the two together.
    HandleOnAdClosed("");
}

void AdMobRewardView::HandleRewardBasedVideoLeftApplication()
{
    if (MoveToMainThread(&AdMobRewardView::HandleRewardBasedVideoLeftApplication, nullptr))
        return;
    HandleOnAdLeavingApplication("");
}

void AdMobRewardView::HandleRewardBasedVideoRewarded()
{
    if (MoveToMainThread(&AdMobRewardView::HandleRewardBasedVideoRewarded, nullptr))
        return;
    // The callback carries no reward details, so the core gets empty ones and learns only that the
    // reward was earned.
    HandleOnRewarded({}, "");
}

void AdMobRewardView::HandleRewardBasedVideoNotRewarded()
{
    if (MoveToMainThread(&AdMobRewardView::HandleRewardBasedVideoNotRewarded, nullptr))
        return;
    // Not earning the reward is an event of its own, not something worked out from a close without
    // a reward.
    HandleOnNotRewarded({}, "");
}

}
