#pragma once
#include "ads/networks/ADNetworkView.h"
#include "ads/networks/VireoAdsAds.h"

#include <memory>
#include <string>

namespace ADSDK {

// Vireo loads by itself once started and reports neither failures nor clicks: a view is ready
// whenever the network says it has an ad, and a load that never comes ends in the core's
// request timeout.
class VireoInterstitialView : public ADNetworkView {
public:
    explicit VireoInterstitialView(const std::string& adId);

    // S_OK whenever the network has an ad ready, in any state.
    ADTask_State GetState() override;
    void StartRequest() override;
    void ShowView() override;
    void Destroy() override;

    bool IsReady();
    void OnAdLoaded();
    void OnAdClosed();

protected:
    bool HasAdObject() const override { return mInterstitialAd != nullptr; }

private:
    std::unique_ptr<VireoAdsAD::VireoAdsInterstitial> mInterstitialAd;
    std::string mADId;
};

class VireoRewardView : public ADNetworkView {
public:
    explicit VireoRewardView(const std::string& adId);

    ADTask_State GetState() override;
    void StartRequest() override;
    void ShowView() override;
    void Destroy() override;

    bool IsReady();
    void OnAdLoaded();
    void OnAdClosed();
    void OnAdReward();
    void OnAdNotReward();

protected:
    bool HasAdObject() const override { return mRewardAd != nullptr; }

private:
    std::unique_ptr<VireoAdsAD::VireoAdsRewardVideo> mRewardAd;
    std::string mADId;
};

}
