/*
 * Relays the SDK's notifications to the game. Where a notification is logged, the registered
 * templates go out first through Report, then the game's callback runs, and a show or click ends
 * with an Analyze event carrying the ad type and network. Unset callbacks and a log processor that
 * was not registered are skipped, so a screen sets only what it needs. ShowAD goes the other way
 * and hands a shared pointer to this object to GameAdManager.
 */
#include "ads/placements/AdPlacement.h"

#include "ads/core/ADConfigUtils.h"
#include "ads/core/ADTask.h"
#include "ads/core/IADGroupSet.h"
#include "ads/placements/GameAdManager.h"
#include "foundation/Log.h"
#include "services/Analyze.h"

using BaseFramework::Log;
using Logic::Base::Analyze;

AdPlacement::AdPlacement(std::string placementId)
    : placementID(std::move(placementId))
{ }

void AdPlacement::OnAdLoad(ADSDK::ADTask& task)
{
    Report(ADLogEventType::OnAdLoad, task.GetID());
    Call(onAdLoad, task.GetID());
}

void AdPlacement::OnAdLoadFailed()
{
    Report(ADLogEventType::OnAdLoadFailed, "");
    if (onAdLoadFailed)
        onAdLoadFailed();
}

void AdPlacement::OnAdClicked(ADSDK::ADTask& task)
{
    Report(ADLogEventType::OnAdClicked, task.GetID());
    Call(onAdClicked, task.GetID());
    // Runs after the callback, so this object must outlive the game's code; the receiver in
    // GameAdManager.cpp holds it for the whole notification.
    Analyze::TrackEvent("clk_ads", _adType, ADSDK::ADConfigUtils::GetADPlatformString(task.GetADPlatform()));
}

void AdPlacement::OnAdShow(ADSDK::ADTask& task)
{
    Report(ADLogEventType::OnAdShow, task.GetID());
    Call(onAdShow, task.GetID());
    Analyze::TrackEvent("show_ads", _adType, ADSDK::ADConfigUtils::GetADPlatformString(task.GetADPlatform()));
}

void AdPlacement::OnAdClosed(ADSDK::ADTask& task)
{
    Report(ADLogEventType::OnAdClosed, task.GetID());
    Call(onAdClosed, task.GetID());
}

void AdPlacement::OnAdLeavingApplication(ADSDK::ADTask& task)
{
    Report(ADLogEventType::OnAdLeavingApplication, task.GetID());
    Call(onAdLeavingApplication, task.GetID());
}

void AdPlacement::OnAdGroupLoad(ADSDK::ADTask& task) { Call(onAdGroupLoad, task.GetID()); }

void AdPlacement::OnAdShowFailed()
{
    Report(ADLogEventType::OnAdShowFailed, "");
    if (onAdShowFailed)
        onAdShowFailed();
}

bool AdPlacement::ShowAD()
{
    Log::I("[adui] ShowAD type = " + _adType + ", id = " + placementID);
    Report(ADLogEventType::Start, "");
    // Gives null unless a shared_ptr owns this object, as for a placement on the stack. The Start
    // event has been reported by then.
    auto self = weak_from_this().lock();
    if (!self) {
        Log::E(this, "placement {0} is not shared: make it with std::make_shared", placementID);
        return false;
    }
    return GameAdManager::ShowAD(placementID, std::move(self));
}

ADPlacementLogProcessor& AdPlacement::RegisterLogEvent(const std::string& category)
{
    // Only the first call uses `category`; later calls return the same processor. The ad type is
    // copied here, so _adType must be set before, as the banner and interstitial constructors do.
    if (!placementLog) {
        placementLog.emplace(placementID, _adType, category);
        placementLog->AddDefaultLogEvent();
    }
    return *placementLog;
}

bool AdPlacement::IsShow() const { return GameAdManager::IsADShowing(placementID); }

bool AdPlacement::IsReadyOrRequest(const std::string& placementId, bool requestIfFail)
{
    auto* groupSet = GameAdManager::GetGroupSet(placementId);
    if (!groupSet)
        return false;
    // Read before a request is started, so a call that restarts loading still returns false. A
    // request in progress is left alone.
    bool ready = groupSet->IsCanShowAD();
    if (!ready && requestIfFail && groupSet->IsRequestFinish())
        groupSet->StartRequest();
    return ready;
}

void AdPlacement::Report(ADLogEventType type, const std::string& taskId)
{
    if (placementLog)
        placementLog->OnEvent(type, taskId);
}

void AdPlacement::Call(const TaskCallback& callback, const std::string& taskId)
{
    if (callback)
        callback(taskId);
}
