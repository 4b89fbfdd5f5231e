/*
 * Runs a rewarded video from request to close on top of AdPlacement, adding analytics and a show
 * count. The verdict travels through isReward: OnRewarded or OnNotRewarded sets it and OnAdClosed
 * hands it to the screen, so the notification has to arrive before the close.
 */
#include "ads/placements/RewardPlacement.h"

#include "ads/core/ADTask.h"
#include "ads/core/IADGroupSet.h"
#include "ads/placements/GameAdManager.h"
#include "foundation/Log.h"
#include "services/ADInfo.h"
#include "services/Analyze.h"

using BaseFramework::Log;
using Logic::Base::Analyze;

RewardPlacement::RewardPlacement(std::string placementId)
    : AdPlacement(std::move(placementId))
{
    _adType = "reward";
    // The next video is asked for at the close, once the verdict is known.
    if (auto* groupSet = GameAdManager::GetGroupSet(placementID))
        groupSet->SetAutoRequestWhenConsume(false);
}

bool RewardPlacement::ShowAD()
{
    Log::I("ShowAD type = reward, id = " + placementID);
    // Counted before the base class tries to show, so attempts that fail are included.
    Analyze::TrackEvent("AD", "request", placementID);
    return AdPlacement::ShowAD();
}

void RewardPlacement::OnAdShow(ADSDK::ADTask& task)
{
    Log::I("[adui] placement = " + placementID + " OnAdShow!");
    AdPlacement::OnAdShow(task);
    auto& info = ADInfo::Instance();
    // Counts videos reported as shown, not calls of ShowAD.
    info.SetRewardVideoCount(info.rewardVideoCount() + 1);
    Analyze::TrackEvent("AD", "show", placementID);
}

void RewardPlacement::OnAdClosed(ADSDK::ADTask& task)
{
    if (onAdRewarded)
        onAdRewarded(task.GetID(), isReward);
    AdPlacement::OnAdClosed(task);
    Log::I("[adui] placement = " + placementID + " OnAdClosed finished!");
    // The constructor turned the automatic request off, so this call fetches the next video.
    GameAdManager::StartRequest(placementID);
    ADInfo::Instance().SetIsInterstitialReady(false);
}

void RewardPlacement::OnRewarded(ADSDK::ADTask& task, const std::any&, const std::string&)
{
    Report(ADLogEventType::OnADRewarded, task.GetID());
    isReward = true;
}

void RewardPlacement::OnNotRewarded(ADSDK::ADTask&, const std::any&, const std::string&) { isReward = false; }

// The origin and the ad-call flag are ignored here.
bool RewardPlacement::IsCanShowAD(const std::string& placementId, const std::string&, bool bRequestIfFail, bool)
{
    return IsReadyOrRequest(placementId, bRequestIfFail);
}
