/*
 * Declares a task for each BuAd format. The classes add only createAdView, the hook that supplies
 * the view for their format; everything else, constructors included, is inherited from
 * ADCacheTask, directly or through PolledStateTask.
 */
#pragma once
#include "ads/networks/NetworkTaskRules.h"

#include <memory>
#include <string>

namespace ADSDK {

class BannerBuAdTask : public ADCacheTask {
public:
    using ADCacheTask::ADCacheTask;

protected:
    std::shared_ptr<ADContainer> createAdView() override;
};

class InterstitialBuAdTask : public PolledStateTask<ADCacheTask> {
public:
    using PolledStateTask::PolledStateTask;

protected:
    std::shared_ptr<ADContainer> createAdView() override;
};

// Derives from the interstitial task to share its polled state handling; only the view differs.
class RewardBuAdTask : public InterstitialBuAdTask {
public:
    using InterstitialBuAdTask::InterstitialBuAdTask;

protected:
    std::shared_ptr<ADContainer> createAdView() override;
};

class SplashBuAdTask : public PolledStateTask<ADCacheTask> {
public:
    using PolledStateTask::PolledStateTask;

protected:
    std::shared_ptr<ADContainer> createAdView() override;
};

// Turns a configured BuAd unit into its task: banner, interstitial, rewarded video or splash.
class BuAdTaskCreator {
public:
    // Null for any other format.
    static std::unique_ptr<ADTask> CreateADTaskInstance(ADGroup* parent, ADType adType, const std::string& adID);
};

}
