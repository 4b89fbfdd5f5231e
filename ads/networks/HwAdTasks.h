#pragma once
#include "ads/networks/NetworkTaskRules.h"

#include <memory>
#include <string>

namespace ADSDK {

// Huawei refuses the first request of a banner, interstitial or rewarded unit (once in the
// task's life; the group moves on) and waits after some failures before asking again.
class BannerHwAdTask : public HwAdRetryIntervalTask<ADCacheTask> {
public:
    using HwAdRetryIntervalTask::HwAdRetryIntervalTask;

    bool InterceptRequest(int requestCount) override { return requestCount > 0; }

protected:
    std::shared_ptr<ADContainer> createAdView() override;
};

class InterstitialHwAdTask : public HwAdRetryIntervalTask<PolledStateTask<ADCacheTask>> {
public:
    using HwAdRetryIntervalTask::HwAdRetryIntervalTask;

    bool InterceptRequest(int requestCount) override { return requestCount > 0; }

protected:
    std::shared_ptr<ADContainer> createAdView() override;
};

class RewardHwAdTask : public InterstitialHwAdTask {
public:
    using InterstitialHwAdTask::InterstitialHwAdTask;

protected:
    std::shared_ptr<ADContainer> createAdView() override;
};

// A failed splash is not retried at once: its moment has passed.
class SplashHwAdTask : public HwAdRetryIntervalTask<PolledStateTask<ADCacheTask>> {
public:
    using HwAdRetryIntervalTask::HwAdRetryIntervalTask;

    bool IsCanRetry(const RawError&) override { return false; }

protected:
    std::shared_ptr<ADContainer> createAdView() override;
};

// Turns a configured Huawei unit into its task: banner, interstitial, rewarded video or splash.
class HwAdTaskCreator {
public:
    // Null for any other format.
    static std::unique_ptr<ADTask> CreateADTaskInstance(ADGroup* parent, ADType adType, const std::string& adID);
};

}
