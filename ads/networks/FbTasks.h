#pragma once
#include "ads/core/ADCacheTask.h"

#include <memory>
#include <string>

namespace ADSDK {

// The common base of the Facebook tasks; Facebook keeps the core's retry rules.
class FbADCacheTask : public ADCacheTask {
public:
    using ADCacheTask::ADCacheTask;
};

class BannerFbTask : public FbADCacheTask {
public:
    using FbADCacheTask::FbADCacheTask;

protected:
    std::shared_ptr<ADContainer> createAdView() override;
};

class InterstitialFbTask : public FbADCacheTask {
public:
    using FbADCacheTask::FbADCacheTask;

protected:
    std::shared_ptr<ADContainer> createAdView() override;
};

class RewardFbTask : public FbADCacheTask {
public:
    using FbADCacheTask::FbADCacheTask;

protected:
    std::shared_ptr<ADContainer> createAdView() override;
};

// Turns a configured Facebook unit into its task: banner, interstitial or rewarded video.
class FaceBookTaskCreator {
public:
    // Null for any other format.
    static std::unique_ptr<ADTask> CreateADTaskInstance(ADGroup* parent, ADType adType, const std::string& adID);
};

}
