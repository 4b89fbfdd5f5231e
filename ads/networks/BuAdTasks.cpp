/*
 * Builds the BuAd tasks and the views they work with. CreateADTaskInstance picks the task class
 * from the ad format, and each task makes its matching view in createAdView from its own mId.
 */
#include "ads/networks/BuAdTasks.h"

#include "ads/networks/BuAdViews.h"

namespace ADSDK {

std::shared_ptr<ADContainer> BannerBuAdTask::createAdView() { return std::make_shared<BuAdBannerView>(mId); }

std::shared_ptr<ADContainer> InterstitialBuAdTask::createAdView() { return std::make_shared<BuInterstitialView>(mId); }

std::shared_ptr<ADContainer> RewardBuAdTask::createAdView() { return std::make_shared<BuRewardView>(mId); }

std::shared_ptr<ADContainer> SplashBuAdTask::createAdView() { return std::make_shared<BuSplashView>(mId); }

// The caller becomes the sole owner of the task and must test for null before using it, as a
// format outside these four yields no task.
std::unique_ptr<ADTask> BuAdTaskCreator::CreateADTaskInstance(ADGroup* parent, ADType adType, const std::string& adID)
{
    switch (adType) {
    case ADType::Banner:
        return std::make_unique<BannerBuAdTask>(parent, ADPlatform::BUAD, adID);
    case ADType::Interstitial:
        return std::make_unique<InterstitialBuAdTask>(parent, ADPlatform::BUAD, adID);
    case ADType::Reward:
        return std::make_unique<RewardBuAdTask>(parent, ADPlatform::BUAD, adID);
    case ADType::Splash:
        return std::make_unique<SplashBuAdTask>(parent, ADPlatform::BUAD, adID);
    default:
        return nullptr;
    }
}

}
