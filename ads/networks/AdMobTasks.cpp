/*
 * Makes the AdMob tasks and, when a task asks for one, the view that talks to the plugin. The
 * creator picks the task class by ad format, and each class picks its view in createAdView.
 * Interstitial and rewarded views also receive a test device id, looked up anew for each view.
 */
#include "ads/networks/AdMobTasks.h"

#include "ads/core/ADManagerImpl.h"
#include "ads/core/ADSDKLog.h"
#include "ads/core/ADSDKSetting.h"
#include "ads/networks/AdMobViews.h"

namespace ADSDK {

namespace {

// Test devices are registered outside release mode only.
std::string TestDeviceID()
{
    if (ADSDKSetting::IsReleaseMode())
        return {};
    auto* setting = ADManagerImpl::Instance()->GetPlatformSetting(ADPlatform::AdMob, true);
    // Without AdMob settings the id is empty, and the views then register no test device.
    return setting ? setting->GetTestDeviceID() : std::string();
}

}

std::shared_ptr<ADContainer> BannerAdMobTask::createAdView() { return std::make_shared<AdMobBannerView>(mId); }

std::shared_ptr<ADContainer> InterstitialAdMobTask::createAdView()
{
    return std::make_shared<AdMobInterstitalView>(mId, TestDeviceID());
}

std::shared_ptr<ADContainer> RewardAdMobTask::createAdView()
{
    auto deviceID = TestDeviceID();
    if (!ADSDKSetting::IsReleaseMode())
        ADSDKLog::Log("admob device id: " + deviceID);
    return std::make_shared<AdMobRewardView>(mId, deviceID);
}

void RewardAdMobTask::CheckAndResetTaskState(ADGroup_Status adGroupState)
{
    ADCacheTask::CheckAndResetTaskState(adGroupState);
    // Read after the base has done its own reset. GetState also notices an expired ad, so only a
    // load that still counts as good is dropped here.
    if (adGroupState == ADGroup_Status::S_FALSE && GetState() == ADTask_State::S_OK) {
        ADSDKLog::Log(GetADTaskDescribe() + " 由于AdMob Reward视频的单例性质, 重置状态S_OK-->None");
        SetState(ADTask_State::None);
    }
}

std::unique_ptr<ADTask> AdMobTaskCreator::CreateADTaskInstance(ADGroup* parent, ADType adType, const std::string& adID)
{
    switch (adType) {
    case ADType::Banner:
        return std::make_unique<BannerAdMobTask>(parent, ADPlatform::AdMob, adID);
    case ADType::Interstitial:
        return std::make_unique<InterstitialAdMobTask>(parent, ADPlatform::AdMob, adID);
    case ADType::Reward:
        return std::make_unique<RewardAdMobTask>(parent, ADPlatform::AdMob, adID);
    default:
        return nullptr;
    }
}

}
