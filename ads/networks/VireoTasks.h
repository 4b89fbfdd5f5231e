#pragma once
#include "ads/networks/NetworkTaskRules.h"

#include <memory>
#include <string>

namespace ADSDK {

// Vireo loads on its own once started; the task learns of an ad by asking its view.
class InterstitialVireoTask : public PolledStateTask<ADCacheTask> {
public:
    using PolledStateTask::PolledStateTask;

protected:
    std::shared_ptr<ADContainer> createAdView() override;
};

class RewardVireoTask : public InterstitialVireoTask {
public:
    using InterstitialVireoTask::InterstitialVireoTask;

protected:
    std::shared_ptr<ADContainer> createAdView() override;
};

// Turns a configured Vireo unit into its task: interstitial or rewarded video.
class VireoTaskCreator {
public:
    // Null for any other format.
    static std::unique_ptr<ADTask> CreateADTaskInstance(ADGroup* parent, ADType adType, const std::string& adID);
};

}
