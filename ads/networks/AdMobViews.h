#pragma once
#include "ads/networks/ADBannerView.h"
#include "ads/networks/AdmobAds.h"

namespace ADSDK {

class AdMobBannerView : public ADBannerView<AdmobAD::AdmobBanner> {
public:
    explicit AdMobBannerView(const std::string& adUnitId);

    // The banner stays until the core destroys it.
    void OnAdClosed();
    void OnAdLeavingApplication();
};

class AdMobInterstitalView : public ADNetworkView {
public:
    AdMobInterstitalView(const std::string& adUnitId, const std::string& strTestDeviceID);

    void StartRequest() override;
    void ShowView() override;
    void HideView() override { ADContainer::HideView(); }
    void Destroy() override;

    void OnAdLoaded();
    void OnAdFailedToLoad(const std::string& errorMsg, int rawErrorCode);
    void OnAdClick();
    void OnAdClosed();
    // Leaving the app counts as a click too.
    void OnAdLeavingApplication();

protected:
    bool HasAdObject() const override { return mInterstitialAd != nullptr; }

private:
    std::unique_ptr<AdmobAD::AdmobInterstitial> mInterstitialAd;
    std::string mStrTestDeviceID; // empty in release mode
};

class AdMobRewardView : public ADNetworkView {
public:
    AdMobRewardView(const std::string& adUnitId, const std::string& strTestDeviceID);

    void StartRequest() override;
    void ShowView() override;
    // The plugin keeps its rewarded video: only the view lets go.
    void Destroy() override;

    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& errorMsg, int rawErrorCode);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();
    void HandleRewardBasedVideoRewarded();
    void HandleRewardBasedVideoNotRewarded();

protected:
    bool HasAdObject() const override { return mRewardViedoAd != nullptr; }

private:
    std::unique_ptr<AdmobAD::AdmobRewardVideo> mRewardViedoAd;
    std::string mStrTestDeviceID; // empty in release mode
};

}
