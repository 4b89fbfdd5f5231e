#pragma once
#include "ads/core/ADCacheTask.h"

#include <memory>
#include <string>

namespace ADSDK {

class BannerAdMobTask : public ADCacheTask {
public:
    using ADCacheTask::ADCacheTask;

protected:
    std::shared_ptr<ADContainer> createAdView() override;
};

// AdMob cannot load twice on one interstitial instance, so every request gets a new view.
class InterstitialAdMobTask : public ADCacheTask {
public:
    using ADCacheTask::ADCacheTask;

protected:
    std::shared_ptr<ADContainer> createAdView() override;
    bool isAlwaysCreateIntance() override { return true; }
};

// AdMob holds one rewarded video per app: once a later unit of the group has loaded, a loaded
// video of this unit may already have been replaced, so it is let go at the next request.
class RewardAdMobTask : public ADCacheTask {
public:
    using ADCacheTask::ADCacheTask;

    void CheckAndResetTaskState(ADGroup_Status adGroupState) override;

protected:
    std::shared_ptr<ADContainer> createAdView() override;
};

// Turns a configured AdMob unit into its task: banner, interstitial or rewarded video.
class AdMobTaskCreator {
public:
    // Null for any other format.
    static std::unique_ptr<ADTask> CreateADTaskInstance(ADGroup* parent, ADType adType, const std::string& adID);
};

}
