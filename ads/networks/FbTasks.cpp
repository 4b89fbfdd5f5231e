/*
 * Picks the Facebook classes for an ad format in two steps. The creator turns the ADType into a
 * task bound to its group and unit id; the task's createAdView then makes the matching view for
 * that id, mId.
 */
#include "ads/networks/FbTasks.h"

#include "ads/networks/FbViews.h"

namespace ADSDK {

std::shared_ptr<ADContainer> BannerFbTask::createAdView() { return std::make_shared<FbBannerView>(mId); }

std::shared_ptr<ADContainer> InterstitialFbTask::createAdView() { return std::make_shared<FbInterstitalView>(mId); }

std::shared_ptr<ADContainer> RewardFbTask::createAdView() { return std::make_shared<FbRewardView>(mId); }

std::unique_ptr<ADTask> FaceBookTaskCreator::CreateADTaskInstance(
    ADGroup* parent, ADType adType, const std::string& adID)
{
    switch (adType) {
    case ADType::Banner:
        return std::make_unique<BannerFbTask>(parent, ADPlatform::FaceBook, adID);
    case ADType::Interstitial:
        return std::make_unique<InterstitialFbTask>(parent, ADPlatform::FaceBook, adID);
    case ADType::Reward:
        return std::make_unique<RewardFbTask>(parent, ADPlatform::FaceBook, adID);
    // Splash, for one, has no Facebook task and ends here, so the caller must expect null.
    default:
        return nullptr;
    }
}

}
