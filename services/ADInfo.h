#pragma once
#include "engine/core/Forward.h"

#include <functional>

// The player's stored ad state and the pause between interstitials. Lives as long as the engine.
class ADInfo {
public:
    static constexpr const char* IS_REMOVE_ADS = "IsRemoveAds";
    static constexpr const char* REWARD_VIDEO_COUNT = "rewardVideoCount";
    static constexpr const char* INTERSTITIAL_COUNT = "interstitialCOUNT";
    static constexpr const char* INTERSTITIAL_SHOW = "interstitialShow";

    explicit ADInfo(engine::Engine& engine);
    static ADInfo& Instance();

    bool isRemoveAds() const { return _isRemoveAds; }
    void SetIsRemoveAds(bool value);
    int rewardVideoCount() const { return _rewardVideoCount; }
    void SetRewardVideoCount(int value);
    int interstitialCount() const { return _interstitialCount; }
    void SetInterstitialCount(int value);
    bool interstitialShow() const { return _interstitialShow; }
    void SetInterstitialShow(bool value);

    // True once StatusInfo::InterstitialTime seconds of real time passed since the last close.
    bool isInterstitialReady() const;
    // False stamps the close time; true does nothing.
    void SetIsInterstitialReady(bool value);

    // Set by the game's ad layer: closes the banner when ads are removed.
    static inline std::function<void()> onAdsRemoved;

private:
    engine::Engine& _engine;
    bool _isRemoveAds = false;
    int _rewardVideoCount = 0;
    int _interstitialCount = 0;
    bool _interstitialShow = false;
    float _interstitialTime = 0;
};
