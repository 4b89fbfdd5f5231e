/*
 * Joins the Facebook plugin's ads to the core's ad containers. Each view owns one plugin ad, hooks
 * its events in the constructor, and passes requests and shows down to it. Plugin events come back
 * through handlers that first move to the main thread and then report to the core. Destroy unhooks
 * and releases the ad, after which the null pointer turns later requests and shows into base-class
 * calls only. The full-screen views also keep mIsShowing, which pairs each close with a show.
 */
#include "ads/networks/FbViews.h"

#include "ads/core/CommonErrorHelper.h"

namespace ADSDK {

namespace {

// How long a resumed full-screen ad that is no longer valid waits for the plugin's own close.
constexpr float kResumeCloseDelay = 0.5f;

}

FbBannerView::FbBannerView(const std::string& adUnitId)
    : mAdView(std::make_unique<FacebookAD::FacebookBanner>(adUnitId))
{
    mAdView->onAdLoaded = Bind(&FbBannerView::AdViewDidLoad, "warning......facebook AdViewDidLoad thread = ");
    mAdView->onAdLoadFailed
        = Bind(&FbBannerView::AdViewDidFailWithError, "warning......facebook AdViewDidFailWithError thread = ");
    mAdView->onAdClick = Bind(&FbBannerView::AdViewDidClick);
    // Undone by UnInitGameObj in Destroy.
    CreateGameObj(this);
}

void FbBannerView::StartRequest()
{
    // The base class is told first, so its request state is set up before the plugin can answer.
    ADContainer::StartRequest();
    if (mAdView)
        mAdView->LoadAD();
}

void FbBannerView::ShowView()
{
    ADContainer::ShowView();
    if (!mAdView)
        return;
    // The status leaves -1 on the first show; from then on OnPause can switch it between 1 and 0.
    mShowStatus = 1;
    mAdView->Show();
    HandleOnAdShow();
}

void FbBannerView::HideView()
{
    ADContainer::HideView();
    if (!mAdView)
        return;
    // A banner that was not shown yet stays at -1, so OnPause cannot bring it up on resume.
    if (mShowStatus == 1)
        mShowStatus = 0;
    mAdView->Hide();
}

void FbBannerView::Destroy()
{
    ADContainer::Destroy();
    if (mAdView) {
        // Unhooked before it is destroyed, so events raised during the teardown do not reach this
        // view.
        ClearCallbacks(*mAdView);
        mAdView->Destroy();
        // HasAdObject is false from here on, and a second Destroy skips this block.
        mAdView.reset();
    }
    UnInitGameObj();
}

void FbBannerView::OnPause(bool bPause)
{
    if (!IsShowing || !mAdView)
        return;
    // Pause takes 1 to 0 and resume takes 0 back to 1. A repeated pause or resume matches neither
    // branch, and neither does -1, a banner not shown yet.
    if (bPause && mShowStatus == 1) {
        mShowStatus = 0;
        mAdView->Hide();
    } else if (!bPause && mShowStatus == 0) {
        mShowStatus = 1;
        mAdView->Show();
    }
}

void FbBannerView::show()
{
    if (!mAdView)
        return;
    mShowStatus = 1;
    mAdView->Show();
}

void FbBannerView::hide()
{
    if (!mAdView)
        return;
    // While IsShowing still holds, the next resume shows the banner again, since OnPause cannot
    // tell this 0 from its own.
    mShowStatus = 0;
    mAdView->Hide();
}

void FbBannerView::AdViewDidLoad()
{
    // True means the call was passed on to the main thread, where this method runs again from the
    // top; the current run must then stop, or the load would be reported twice. The other handlers
    // follow the same pattern.
    if (MoveToMainThread(&FbBannerView::AdViewDidLoad, "warning......facebook AdViewDidLoad thread = "))
        return;
    AcceptLoad("] 回调AdViewDidLoad while state != ADTask_State.Requesting");
}

void FbBannerView::AdViewDidFailWithError(const std::string& errorMsg, int rawErrorCode)
{
    if (MoveToMainThread(&FbBannerView::AdViewDidFailWithError,
            "warning......facebook AdViewDidFailWithError thread = ", errorMsg, rawErrorCode))
        return;
    // The core's error code is worked out from the message text; the plugin's own number goes
    // along unchanged.
    AcceptFailure(errorMsg, rawErrorCode, FacebookErrorHelper::GetErrorCodeFromMsg(errorMsg),
        "] 回调AdViewDidFailWithError while state == ADTask_State.E_FAIL");
}

void FbBannerView::AdViewDidClick()
{
    if (MoveToMainThread(&FbBannerView::AdViewDidClick, nullptr))
        return;
    HandleOnAdClicked();
}

// Unlike the banner, this view also listens for the close.
FbInterstitalView::FbInterstitalView(const std::string& adUnitId)
    : mInterstitialAd(std::make_unique<FacebookAD::FacebookInterstitial>(adUnitId))
{
    // Counts views made, not views alive: Destroy does not lower it.
    ++id;
    mInterstitialAd->onAdLoaded
        = Bind(&FbInterstitalView::InterstitialAdDidLoad, "warning......facebook InterstitialAdDidLoad thread = ");
    mInterstitialAd->onAdLoadFailed = Bind(&FbInterstitalView::InterstitialAdDidFailWithError,
        "warning......facebook InterstitialAdDidFailWithError thread = ");
    mInterstitialAd->onAdClick = Bind(&FbInterstitalView::InterstitialAdDidClick);
    mInterstitialAd->onAdClosed = Bind(&FbInterstitalView::InterstitialAdDidClose);
    CreateGameObj(this);
}

void FbInterstitalView::StartRequest()
{
    ADContainer::StartRequest();
    if (mInterstitialAd)
        mInterstitialAd->LoadAD();
}

void FbInterstitalView::ShowView()
{
    ADContainer::ShowView();
    if (!mInterstitialAd)
        return;
    mInterstitialAd->Show();
    // Allows one close to be reported; until this is set, InterstitialAdDidClose reports nothing
    // and OnPause does nothing.
    mIsShowing = true;
    HandleOnAdShow();
}

void FbInterstitalView::Destroy()
{
    ADContainer::Destroy();
    if (mInterstitialAd) {
        // Same order as for the banner: unhook, destroy, release.
        ClearCallbacks(*mInterstitialAd);
        mInterstitialAd->Destroy();
        mInterstitialAd.reset();
    }
    UnInitGameObj();
}

void FbInterstitalView::OnPause(bool bPause)
{
    // Only a resume during an open show matters here.
    if (bPause || !mIsShowing)
        return;
    // The ad is gone although no close was seen. The delay gives the plugin's own close the chance
    // to come first: if that arrives after 0.2 s it clears mIsShowing, and the queued call at 0.5
    // s finds nothing left to report.
    if (mInterstitialAd && !mInterstitialAd->IsValid())
        QueueOnMainThread(&FbInterstitalView::InterstitialAdDidClose, kResumeCloseDelay);
}

void FbInterstitalView::InterstitialAdDidLoad()
{
    if (MoveToMainThread(
            &FbInterstitalView::InterstitialAdDidLoad, "warning......facebook InterstitialAdDidLoad thread = "))
        return;
    AcceptLoad("] InterstitialAdDidLoad while state != ADTask_State.Requesting");
}

void FbInterstitalView::InterstitialAdDidFailWithError(const std::string& errorMsg, int rawErrorCode)
{
    if (MoveToMainThread(&FbInterstitalView::InterstitialAdDidFailWithError,
            "warning......facebook InterstitialAdDidFailWithError thread = ", errorMsg, rawErrorCode))
        return;
    AcceptFailure(errorMsg, rawErrorCode, FacebookErrorHelper::GetErrorCodeFromMsg(errorMsg),
        "] 回调InterstitialAdDidFailWithError while state == ADTask_State.E_FAIL");
}

void FbInterstitalView::InterstitialAdDidClick()
{
    if (MoveToMainThread(&FbInterstitalView::InterstitialAdDidClick, nullptr))
        return;
    HandleOnAdClicked();
}

void FbInterstitalView::InterstitialAdDidClose()
{
    if (MoveToMainThread(&FbInterstitalView::InterstitialAdDidClose, nullptr))
        return;
    // Tested after the move to the main thread, so a plugin close and the one queued by OnPause
    // are checked one after the other, and the second is dropped.
    if (!mIsShowing)
        return;
    // Cleared before the core is told, so a new show started from the close handling keeps its own
    // flag.
    mIsShowing = false;
    HandleOnAdClosed("");
}

void FbInterstitalView::HandleOnAdLeavingApplication(const std::any& sender, const std::string& args)
{
    // The typed pointer picks the two-argument overload; the bare name would be ambiguous, as the
    // header also brings in the base class's version.
    void (FbInterstitalView::*self)(const std::any&, const std::string&)
        = &FbInterstitalView::HandleOnAdLeavingApplication;
    if (MoveToMainThread(self, nullptr, sender, args))
        return;
    // Calls the base class's one-argument overload, so this is no recursion. The sender is
    // dropped.
    HandleOnAdLeavingApplication(args);
}

FbRewardView::FbRewardView(const std::string& adUnitId)
    : mRewardViedoAd(std::make_unique<FacebookAD::FacebookRewardVideo>(adUnitId))
{
    mRewardViedoAd->onAdLoaded
        = Bind(&FbRewardView::RewardedVideoAdDidLoad, "warning......facebook RewardedVideoAdDidLoad thread = ");
    mRewardViedoAd->onAdLoadFailed = Bind(&FbRewardView::RewardedVideoAdDidFailWithError,
        "warning......facebook RewardedVideoAdDidFailWithError thread = ");
    mRewardViedoAd->onAdClick = Bind(&FbRewardView::RewardedVideoAdDidClick);
    mRewardViedoAd->onAdClosed = Bind(&FbRewardView::RewardedVideoAdDidClose);
    // Reward, no reward and close arrive as separate events, each with its own handler.
    mRewardViedoAd->onAdReward = Bind(&FbRewardView::RewardedVideoAdComplete);
    mRewardViedoAd->onAdNotReward = Bind(&FbRewardView::RewardedVideoAdNotComplete);
    CreateGameObj(this);
}

void FbRewardView::StartRequest()
{
    ADContainer::StartRequest();
    if (mRewardViedoAd)
        mRewardViedoAd->LoadAD();
}

void FbRewardView::ShowView()
{
    ADContainer::ShowView();
    if (!mRewardViedoAd)
        return;
    mRewardViedoAd->Show();
    // Opens the show for RewardedVideoAdDidClose and OnPause, as in the interstitial view.
    mIsShowing = true;
    HandleOnAdShow();
}

void FbRewardView::Destroy()
{
    ADContainer::Destroy();
    if (mRewardViedoAd) {
        ClearCallbacks(*mRewardViedoAd);
        mRewardViedoAd->Destroy();
        mRewardViedoAd.reset();
    }
    UnInitGameObj();
}

void FbRewardView::OnPause(bool bPause)
{
    if (bPause || !mIsShowing)
        return;
    // This path queues only a close. Whether the user earned the reward is left to the two reward
    // events.
    if (mRewardViedoAd && !mRewardViedoAd->IsValid())
        QueueOnMainThread(&FbRewardView::RewardedVideoAdDidClose, kResumeCloseDelay);
}

void FbRewardView::RewardedVideoAdDidLoad()
{
    if (MoveToMainThread(
            &FbRewardView::RewardedVideoAdDidLoad, "warning......facebook RewardedVideoAdDidLoad thread = "))
        return;
    AcceptLoad("] RewardedVideoAdDidLoad while state != ADTask_State.Requesting");
}

void FbRewardView::RewardedVideoAdDidFailWithError(const std::string& errorMsg, int rawErrorCode)
{
    if (MoveToMainThread(&FbRewardView::RewardedVideoAdDidFailWithError,
            "warning......facebook RewardedVideoAdDidFailWithError thread = ", errorMsg, rawErrorCode))
        return;
    AcceptFailure(errorMsg, rawErrorCode, FacebookErrorHelper::GetErrorCodeFromMsg(errorMsg),
        "] 回调RewardedVideoAdDidFailWithError while state == ADTask_State.E_FAIL");
}

void FbRewardView::RewardedVideoAdDidClick()
{
    if (MoveToMainThread(&FbRewardView::RewardedVideoAdDidClick, nullptr))
        return;
    HandleOnAdClicked();
}

void FbRewardView::RewardedVideoAdDidClose()
{
    if (MoveToMainThread(&FbRewardView::RewardedVideoAdDidClose, nullptr))
        return;
    // Stops the second of two closes for one show, whether it came from the plugin or from
    // OnPause.
    if (!mIsShowing)
        return;
    mIsShowing = false;
    HandleOnAdClosed("");
}

void FbRewardView::RewardedVideoAdComplete()
{
    if (MoveToMainThread(&FbRewardView::RewardedVideoAdComplete, nullptr))
        return;
    // Not tied to mIsShowing, so a reward is still passed on if it arrives after the close. The
    // sender is an empty std::any.
    HandleOnRewarded({}, "");
}

void FbRewardView::RewardedVideoAdNotComplete()
{
    if (MoveToMainThread(&FbRewardView::RewardedVideoAdNotComplete, nullptr))
        return;
    // Also independent of mIsShowing, so the order of this event and the close does not matter
    // here.
    HandleOnNotRewarded({}, "");
}

}
