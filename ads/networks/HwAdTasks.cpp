/*
 * Picks the Huawei classes for an ad format: the creator makes the task for the ADType, and the
 * task's createAdView makes the view for its unit id, mId.
 */
#include "ads/networks/HwAdTasks.h"

#include "ads/networks/HwAdViews.h"

namespace ADSDK {

std::shared_ptr<ADContainer> BannerHwAdTask::createAdView() { return std::make_shared<HwAdBannerView>(mId); }

std::shared_ptr<ADContainer> InterstitialHwAdTask::createAdView() { return std::make_shared<HwInterstitialView>(mId); }

// This task derives from the interstitial one, so it keeps that task's refusal of the first
// request and replaces just the view.
std::shared_ptr<ADContainer> RewardHwAdTask::createAdView() { return std::make_shared<HwRewardView>(mId); }

std::shared_ptr<ADContainer> SplashHwAdTask::createAdView() { return std::make_shared<HwSplashView>(mId); }

std::unique_ptr<ADTask> HwAdTaskCreator::CreateADTaskInstance(ADGroup* parent, ADType adType, const std::string& adID)
{
    switch (adType) {
    case ADType::Banner:
        return std::make_unique<BannerHwAdTask>(parent, ADPlatform::Huawei, adID);
    case ADType::Interstitial:
        return std::make_unique<InterstitialHwAdTask>(parent, ADPlatform::Huawei, adID);
    case ADType::Reward:
        return std::make_unique<RewardHwAdTask>(parent, ADPlatform::Huawei, adID);
    // The splash task does not override InterceptRequest, so the first-request refusal of the
    // other formats is not added here.
    case ADType::Splash:
        return std::make_unique<SplashHwAdTask>(parent, ADPlatform::Huawei, adID);
    // Any other format gives null, which the caller must handle.
    default:
        return nullptr;
    }
}

}
