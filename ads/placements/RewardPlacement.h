#pragma once
#include "ads/placements/AdPlacement.h"

#include <any>

// A rewarded video. The screen hears the verdict through onAdRewarded, before the generic close
// callback; each close also restarts the pause before the next interstitial.
//
// It hears the SDK's reward notifications with the same operations as ADSDK::IADRewardNotify;
// it does not derive from that interface, which would give it a second IADGroupSetNotify base.
class RewardPlacement : public AdPlacement {
public:
    explicit RewardPlacement(std::string placementId);

    bool ShowAD() override;
    void OnAdShow(ADSDK::ADTask& task) override;
    void OnAdClosed(ADSDK::ADTask& task) override;
    virtual void OnRewarded(ADSDK::ADTask& task, const std::any& data, const std::string& dataClazz);
    virtual void OnNotRewarded(ADSDK::ADTask& task, const std::any& data, const std::string& dataClazz);

    void SetFrom(std::string from) { _from = std::move(from); }

    // As InterstitialPlacement::IsCanShowAD.
    static bool IsCanShowAD(
        const std::string& placementId, const std::string& adFrom, bool bRequestIfFail, bool bSendAdCall);

    // Called at the close with the task id and whether the video rewarded.
    std::function<void(const std::string& taskId, bool rewarded)> onAdRewarded;
    bool isReward = false;

private:
    std::string _from;
};
