/*
 * Chooses the Vireo task for an ad format, and lets each task make the view that matches it. The
 * reward task differs from the interstitial one only in that view.
 */
#include "ads/networks/VireoTasks.h"

#include "ads/networks/VireoViews.h"

namespace ADSDK {

std::shared_ptr<ADContainer> InterstitialVireoTask::createAdView()
{
    return std::make_shared<VireoInterstitialView>(mId);
}

std::shared_ptr<ADContainer> RewardVireoTask::createAdView() { return std::make_shared<VireoRewardView>(mId); }

std::unique_ptr<ADTask> VireoTaskCreator::CreateADTaskInstance(ADGroup* parent, ADType adType, const std::string& adID)
{
    switch (adType) {
    case ADType::Interstitial:
        return std::make_unique<InterstitialVireoTask>(parent, ADPlatform::Vireo, adID);
    case ADType::Reward:
        return std::make_unique<RewardVireoTask>(parent, ADPlatform::Vireo, adID);
    default:
        // The caller must check for null: a format such as a banner has no Vireo task.
        return nullptr;
    }
}

}
