#pragma once
#include "ads/core/Forward.h"

#include <any>
#include <string>

namespace ADSDK {

// The game's listener of one placement.
class IADGroupSetNotify {
public:
    virtual ~IADGroupSetNotify() = default;

    virtual void OnAdLoad(ADTask& task) = 0;
    virtual void OnAdLoadFailed() = 0;
    virtual void OnAdClicked(ADTask& task) = 0;
    virtual void OnAdShow(ADTask& task) = 0;
    virtual void OnAdClosed(ADTask& task) = 0;
    virtual void OnAdLeavingApplication(ADTask& task) = 0;
    // A group's first, preferred unit loaded.
    virtual void OnAdGroupLoad(ADTask& task) = 0;
};

// A listener that also hears the rewards of rewarded placements.
class IADRewardNotify : public IADGroupSetNotify {
public:
    virtual void OnRewarded(ADTask& task, const std::any& data, const std::string& dataClazz) = 0;
    virtual void OnNotRewarded(ADTask& task, const std::any& data, const std::string& dataClazz) = 0;
};

}
