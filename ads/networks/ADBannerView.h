/*
 * Drives one banner ad object for the core and carries its events back. The constructor creates
 * the ad and binds its callbacks, which reach the handlers on the main thread; the handlers then
 * pass loads, failures and clicks to the base classes. Showing and hiding come from two sides, the
 * core and the app's pause state, and meet in mShowingStatus. Destroy ends the view's use: after
 * it mBannerView is null and the other calls no longer reach an ad.
 */
#pragma once
#include "ads/core/ADGameObjEvent.h"
#include "ads/core/CommonErrorHelper.h"
#include "ads/networks/ADNetworkView.h"

#include <memory>
#include <string>

namespace ADSDK {

// What the AdMob, BuAd and Huawei banner views share. The network shows a loaded banner by
// itself; the view follows whether it is on screen (-1 new or closed, 1 shown, 0 hidden), hides
// it while the app is paused and shows it again on resume, unless the core hid it. Only the
// first click is reported.
template <typename Ad> class ADBannerView : public ADNetworkView, public ADGameObjEvent {
public:
    void StartRequest() override
    {
        ADContainer::StartRequest();
        if (mBannerView)
            mBannerView->LoadAD();
    }
    void ShowView() override
    {
        ADContainer::ShowView();
        if (!mBannerView)
            return;
        mShowingStatus = 1;
        mBannerView->Show();
        HandleOnAdShow();
    }
    void HideView() override
    {
        ADContainer::HideView();
        if (!mBannerView)
            return;
        // Only a shown banner becomes hidden; one never shown stays at -1, so a resume cannot
        // bring it up.
        if (mShowingStatus == 1)
            mShowingStatus = 0;
        mBannerView->Hide();
    }
    void Destroy() override
    {
        ADContainer::Destroy();
        if (mBannerView) {
            // Callbacks go first so that tearing down the ad cannot report into this view. The
            // reset then makes HasAdObject false, which drops events already queued for a later
            // frame.
            ClearCallbacks(*mBannerView);
            mBannerView->Destroy();
            mBannerView.reset();
        }
        UnInitGameObj();
    }
    bool IsAutoShowByPlatform() override { return true; }
    void OnPause(bool bPause) override
    {
        // Status 0 follows both a pause and HideView, so it cannot tell by itself whether a resume
        // should show the banner; IsShowing decides that.
        if (!IsShowing || !mBannerView)
            return;
        if (bPause && mShowingStatus == 1) {
            mShowingStatus = 0;
            mBannerView->Hide();
        } else if (!bPause && mShowingStatus == 0) {
            // A resume does not call HandleOnAdShow, so returning to the app is not reported as
            // another show.
            mShowingStatus = 1;
            mBannerView->Show();
        }
    }

    void OnAdLoaded()
    {
        if (MoveToMainThread(&ADBannerView::OnAdLoaded, nullptr))
            return;
        AcceptLoad("] 回调OnAdLoaded while state != ADTask_State.Requesting");
    }
    void OnAdFailedToLoad(const std::string& errorMsg, int rawErrorCode)
    {
        if (MoveToMainThread(&ADBannerView::OnAdFailedToLoad, nullptr, errorMsg, rawErrorCode))
            return;
        // The error code is worked out from the message text; the raw number is only passed along.
        AcceptFailure(errorMsg, rawErrorCode, CommonErrorHelper::GetErrorCodeFromMsg(errorMsg),
            "] 回调OnAdFailedToLoad while state == ADTask_State.E_FAIL");
    }
    void OnClicked()
    {
        if (MoveToMainThread(&ADBannerView::OnClicked, nullptr))
            return;
        ReportFirstClick();
    }
    void _OnClicked()
    {
        if (MoveToMainThread(&ADBannerView::_OnClicked, nullptr))
            return;
        ReportFirstClick();
    }

protected:
    explicit ADBannerView(const std::string& adUnitId)
        : mBannerView(std::make_unique<Ad>(adUnitId))
    {
        mBannerView->onAdLoaded = Bind(&ADBannerView::OnAdLoaded);
        mBannerView->onAdLoadFailed = Bind(&ADBannerView::OnAdFailedToLoad);
        mBannerView->onAdClick = Bind(&ADBannerView::OnClicked);
        CreateGameObj(this);
    }

    bool HasAdObject() const override { return mBannerView != nullptr; }
    void ReportFirstClick()
    {
        // The flag is not cleared on a new show or load, so the limit is one click for the life of
        // the view, across both click handlers.
        if (mHasSendClickNotify)
            return;
        mHasSendClickNotify = true;
        HandleOnAdClicked();
    }

    std::unique_ptr<Ad> mBannerView;
    int mShowingStatus = -1;
    bool mHasSendClickNotify = false;
};

}
