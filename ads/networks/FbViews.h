#pragma once
#include "ads/core/ADGameObjEvent.h"
#include "ads/networks/ADNetworkView.h"
#include "ads/networks/FacebookAds.h"

#include <any>
#include <memory>
#include <string>

namespace ADSDK {

// Facebook's banner: shown by the network once loaded, hidden while the app is paused. Every
// click is reported; it has no close.
class FbBannerView : public ADNetworkView, public ADGameObjEvent {
public:
    explicit FbBannerView(const std::string& adUnitId);

    void StartRequest() override;
    void ShowView() override;
    void HideView() override;
    void Destroy() override;
    bool IsAutoShowByPlatform() override { return true; }
    void OnPause(bool bPause) override;

    void AdViewDidLoad();
    void AdViewDidFailWithError(const std::string& errorMsg, int rawErrorCode);
    void AdViewDidClick();
    // Shows or hides the banner without telling the core.
    void show();
    void hide();

protected:
    bool HasAdObject() const override { return mAdView != nullptr; }

private:
    std::unique_ptr<FacebookAD::FacebookBanner> mAdView;
    int mShowStatus = -1; // 1 shown, 0 hidden
};

// Facebook's full-screen views report at most one close per show. The network may drop an ad
// while the app is in the background without closing it: on resume the view closes it itself.
class FbInterstitalView : public ADNetworkView, public ADGameObjEvent {
public:
    static inline int id = 0; // views made

    explicit FbInterstitalView(const std::string& adUnitId);

    void StartRequest() override;
    void ShowView() override;
    void HideView() override { ADContainer::HideView(); }
    void Destroy() override;
    void OnPause(bool bPause) override;

    void InterstitialAdDidLoad();
    void InterstitialAdDidFailWithError(const std::string& errorMsg, int rawErrorCode);
    void InterstitialAdDidClick();
    void InterstitialAdDidClose();
    using ADContainer::HandleOnAdLeavingApplication;
    void HandleOnAdLeavingApplication(const std::any& sender, const std::string& args);

protected:
    bool HasAdObject() const override { return mInterstitialAd != nullptr; }

private:
    std::unique_ptr<FacebookAD::FacebookInterstitial> mInterstitialAd;
    bool mIsShowing = false; // shown and not closed yet
};

class FbRewardView : public ADNetworkView, public ADGameObjEvent {
public:
    explicit FbRewardView(const std::string& adUnitId);

    void StartRequest() override;
    void ShowView() override;
    void Destroy() override;
    void OnPause(bool bPause) override;

    void RewardedVideoAdDidLoad();
    void RewardedVideoAdDidFailWithError(const std::string& errorMsg, int rawErrorCode);
    void RewardedVideoAdDidClick();
    void RewardedVideoAdDidClose();
    void RewardedVideoAdComplete();
    void RewardedVideoAdNotComplete();

protected:
    bool HasAdObject() const override { return mRewardViedoAd != nullptr; }

private:
    std::unique_ptr<FacebookAD::FacebookRewardVideo> mRewardViedoAd;
    bool mIsShowing = false; // shown and not closed yet
};

}
