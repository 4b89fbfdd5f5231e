/*
 * Drives Vireo interstitial and rewarded ads from request to close. StartRequest wires the
 * callbacks, the plugin raises them on its own thread, and each handler moves to the main thread
 * before it touches view state. Readiness is also polled through GetState, so an ad can be found
 * without a load event. After Destroy the ad object is gone, and requests and shows stop after the
 * base class step.
 */
#include "ads/networks/VireoViews.h"

namespace ADSDK {

VireoInterstitialView::VireoInterstitialView(const std::string& adId)
    : mInterstitialAd(std::make_unique<VireoAdsAD::VireoAdsInterstitial>(adId))
    , mADId(adId)
{ }

// False once Destroy has released the ad object, without asking the plugin.
bool VireoInterstitialView::IsReady() { return mInterstitialAd && mInterstitialAd->IsReady(); }

ADTask_State VireoInterstitialView::GetState()
{
    // Readiness only raises the state: a "no" leaves mState as it was, so a closed or failed state
    // is not overwritten by the poll.
    if (IsReady())
        mState = ADTask_State::S_OK;
    return mState;
}

void VireoInterstitialView::StartRequest()
{
    ADContainer::StartRequest();
    if (!mInterstitialAd)
        return;
    // Callbacks are set before the load call so that an event raised straight away finds them.
    mInterstitialAd->onAdLoaded = Bind(&VireoInterstitialView::OnAdLoaded);
    mInterstitialAd->onAdClosed = Bind(&VireoInterstitialView::OnAdClosed);
    mInterstitialAd->LoadAD();
}

void VireoInterstitialView::ShowView()
{
    ADContainer::ShowView();
    if (!mInterstitialAd)
        return;
    mInterstitialAd->Show();
    // The plugin's own show event is not wired in this view, so the show is reported here, right
    // after the command is sent.
    HandleOnAdShow();
}

// The plugin keeps its ads: only the view lets go.
void VireoInterstitialView::Destroy()
{
    ADContainer::Destroy();
    if (!mInterstitialAd)
        return;
    // Callbacks are emptied before the object goes, so an event that arrives in between finds
    // nothing to call.
    ClearCallbacks(*mInterstitialAd);
    mInterstitialAd.reset();
}

void VireoInterstitialView::OnAdLoaded()
{
    // True means the call was handed over to the main thread, where this handler runs again; the
    // pass on the plugin's thread must end here.
    if (MoveToMainThread(&VireoInterstitialView::OnAdLoaded, nullptr))
        return;
    AcceptLoad(nullptr);
}

void VireoInterstitialView::OnAdClosed()
{
    if (MoveToMainThread(&VireoInterstitialView::OnAdClosed, nullptr))
        return;
    HandleOnAdClosed("");
}

VireoRewardView::VireoRewardView(const std::string& adId)
    : mRewardAd(std::make_unique<VireoAdsAD::VireoAdsRewardVideo>(adId))
    , mADId(adId)
{ }

bool VireoRewardView::IsReady() { return mRewardAd && mRewardAd->IsReady(); }

ADTask_State VireoRewardView::GetState()
{
    // Works as in the interstitial view: a ready ad sets S_OK, and otherwise the stored state
    // stands.
    if (IsReady())
        mState = ADTask_State::S_OK;
    return mState;
}

void VireoRewardView::StartRequest()
{
    ADContainer::StartRequest();
    if (!mRewardAd)
        return;
    mRewardAd->onAdLoaded = Bind(&VireoRewardView::OnAdLoaded);
    mRewardAd->onAdClosed = Bind(&VireoRewardView::OnAdClosed);
    // The reward outcome comes as one of two separate events, apart from closing, so both are
    // wired along with the close.
    mRewardAd->onAdReward = Bind(&VireoRewardView::OnAdReward);
    mRewardAd->onAdNotReward = Bind(&VireoRewardView::OnAdNotReward);
    mRewardAd->LoadAD();
}

void VireoRewardView::ShowView()
{
    ADContainer::ShowView();
    if (!mRewardAd)
        return;
    mRewardAd->Show();
    HandleOnAdShow();
}

void VireoRewardView::Destroy()
{
    ADContainer::Destroy();
    if (!mRewardAd)
        return;
    // Clearing must come first, as the reference is no longer valid after the reset.
    ClearCallbacks(*mRewardAd);
    mRewardAd.reset();
}

void VireoRewardView::OnAdLoaded()
{
    if (MoveToMainThread(&VireoRewardView::OnAdLoaded, nullptr))
        return;
    AcceptLoad(nullptr);
}

void VireoRewardView::OnAdClosed()
{
    if (MoveToMainThread(&VireoRewardView::OnAdClosed, nullptr))
        return;
    HandleOnAdClosed("");
}

void VireoRewardView::OnAdReward()
{
    // The reward is granted only in the pass on the main thread, so one plugin event does not
    // count twice.
    if (MoveToMainThread(&VireoRewardView::OnAdReward, nullptr))
        return;
    HandleOnRewarded({}, "");
}

void VireoRewardView::OnAdNotReward()
{
    if (MoveToMainThread(&VireoRewardView::OnAdNotReward, nullptr))
        return;
    HandleOnNotRewarded({}, "");
}

}
