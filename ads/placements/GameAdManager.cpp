/*
 * Looks up the SDK's group sets by placement id and wraps their show, close, request and query
 * calls, which do nothing or answer false or empty for an unknown id. Notifications come back the
 * other way: a group set calls its Receiver, which passes the call to the placement attached by
 * the last ShowAD or SetNotify. Init has to come first; InitFinished sends the first requests, and
 * those need the placements of a loaded configuration.
 */
#include "ads/placements/GameAdManager.h"

#include "ads/core/ADConfigUtils.h"
#include "ads/core/ADManager.h"
#include "ads/core/IADGroupSet.h"
#include "ads/core/IADGroupSetNotify.h"
#include "ads/core/IADTask.h"
#include "ads/placements/AdAnalyze.h"
#include "ads/placements/AdPlacement.h"
#include "ads/placements/GameAdID.h"
#include "ads/placements/MyADLoadConfig.h"
#include "ads/placements/RewardPlacement.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "foundation/AppSetting.h"
#include "foundation/Log.h"
#include "foundation/LogTag.h"
#include "foundation/StringExtension.h"
#include "services/ADInfo.h"

#include <map>

using BaseFramework::Log;

namespace {

// What a group set calls: it forwards to the placement object that last asked for a show, and
// holds it for the length of each call, so a callback that shows the placement again (and so
// replaces the object) does not pull it away mid-call.
class Receiver final : public ADSDK::IADRewardNotify {
public:
    void OnAdLoad(ADSDK::ADTask& task) override
    {
        if (auto target = _target)
            target->OnAdLoad(task);
    }
    void OnAdLoadFailed() override
    {
        if (auto target = _target)
            target->OnAdLoadFailed();
    }
    void OnAdClicked(ADSDK::ADTask& task) override
    {
        if (auto target = _target)
            target->OnAdClicked(task);
    }
    void OnAdShow(ADSDK::ADTask& task) override
    {
        if (auto target = _target)
            target->OnAdShow(task);
    }
    void OnAdClosed(ADSDK::ADTask& task) override
    {
        if (auto target = _target)
            target->OnAdClosed(task);
    }
    void OnAdLeavingApplication(ADSDK::ADTask& task) override
    {
        if (auto target = _target)
            target->OnAdLeavingApplication(task);
    }
    void OnAdGroupLoad(ADSDK::ADTask& task) override
    {
        if (auto target = _target)
            target->OnAdGroupLoad(task);
    }
    void OnRewarded(ADSDK::ADTask& task, const std::any& data, const std::string& dataClazz) override
    {
        // A reward reaches only a RewardPlacement. For another placement type, or with no target,
        // the cast gives null and the notification is dropped.
        if (auto target = std::dynamic_pointer_cast<RewardPlacement>(_target))
            target->OnRewarded(task, data, dataClazz);
    }
    void OnNotRewarded(ADSDK::ADTask& task, const std::any& data, const std::string& dataClazz) override
    {
        if (auto target = std::dynamic_pointer_cast<RewardPlacement>(_target))
            target->OnNotRewarded(task, data, dataClazz);
    }

    void SetTarget(std::shared_ptr<AdPlacement> target) { _target = std::move(target); }

private:
    std::shared_ptr<AdPlacement> _target;
};

// One receiver per placement id for the life of the engine; the SDK's placements are dropped
// with the scenes, before the engine's services, so no group set outlives its receiver.
class Receivers {
public:
    explicit Receivers(engine::Engine&) { }

    static Receiver& For(const std::string& placementId)
    {
        // Entries are not erased, so the raw pointer given to a group set keeps pointing at the
        // same receiver. operator[] leaves a null entry for a new id, which is filled here on
        // first use.
        auto& receivers = engine::Engine::Current().GetService<Receivers>()._receivers;
        auto& receiver = receivers[placementId];
        if (!receiver)
            receiver = std::make_unique<Receiver>();
        return *receiver;
    }

private:
    std::map<std::string, std::unique_ptr<Receiver>> _receivers;
};

// Sets the target before the notify pointer, so a notification raised as soon as the receiver is
// connected already finds the new placement. The receiver gives up the previous placement, which
// is destroyed if nothing else holds it.
void Attach(ADSDK::IADGroupSet& groupSet, const std::string& placementId, std::shared_ptr<AdPlacement> placement)
{
    auto& receiver = Receivers::For(placementId);
    receiver.SetTarget(std::move(placement));
    groupSet.SetNotify(&receiver);
}

}

void GameAdManager::Awake() { DontDestroyOnLoad(this); }

void GameAdManager::Init(bool debug, int abTestId, const std::string& mediaSource)
{
    // Removing ads also takes down a banner that is already up. The group set is looked up when
    // the hook runs, so the hook can be installed before the SDK starts.
    ADInfo::onAdsRemoved = [] { CloseAD(GameAdID::BannerGame); };
    const auto defaultConfigName
        = BaseFramework::StringExtension::Format("ad_{0}_{1}.json", "android", debug ? "debug" : "release");
    ADSDK::ADManager::GetInstance()->Init(engine::Application::GetIdentifier(), engine::Application::GetVersion(), "",
        "android", defaultConfigName, std::to_string(abTestId), mediaSource, std::make_shared<AdAnalyze>(),
        std::make_shared<MyADLoadConfig>(), !debug, true, true, true);
}

void GameAdManager::UnInit() { ADSDK::ADManager::GetInstance()->UnInit(); }

ADSDK::IADGroupSet* GameAdManager::GetGroupSet(const std::string& placementId)
{
    auto* manager = ADSDK::ADManager::GetInstance();
    return manager ? manager->GetGroupByID(placementId) : nullptr;
}

void GameAdManager::InitFinished()
{
    StartRequest(GameAdID::RewardGame);
    if (!ADInfo::Instance().isRemoveAds() || Base::AppSetting::AppSetting::instance().debug) {
        StartRequest(GameAdID::BannerGame);
        StartRequest(GameAdID::InterstitalLevel);
    }
    // Emptying onAdInited before the call lets the handler set a new one without it being wiped,
    // and keeps a later InitFinished from running this one again. On the first start isAdInited is
    // still false inside the handler.
    if (auto inited = std::exchange(onAdInited, nullptr))
        inited();
    isAdInited = true;
}

void GameAdManager::StartRequest(const std::string& placementId)
{
    if (auto* groupSet = GetGroupSet(placementId))
        groupSet->StartRequest();
}

bool GameAdManager::IsCanShowAD(const std::string& placementId)
{
    auto* groupSet = GetGroupSet(placementId);
    return groupSet && groupSet->IsCanShowAD();
}

void GameAdManager::SetNotify(std::shared_ptr<AdPlacement> placement)
{
    if (!placement)
        return;
    // Copied because the shared_ptr is moved in the call below, and an argument read through it
    // there could find it already empty.
    auto placementId = placement->placementID;
    if (auto* groupSet = GetGroupSet(placementId))
        Attach(*groupSet, placementId, std::move(placement));
}

void GameAdManager::RemoveNotify(const std::string& placementId)
{
    auto* groupSet = GetGroupSet(placementId);
    if (!groupSet)
        return;
    // The group set lets go of the receiver before the target is dropped. The receiver itself
    // stays in the map for the next Attach.
    groupSet->SetNotify(nullptr);
    Receivers::For(placementId).SetTarget(nullptr);
}

bool GameAdManager::ShowAD(const std::string& placementId, std::shared_ptr<AdPlacement> placement)
{
    auto* groupSet = GetGroupSet(placementId);
    // This refusal makes no OnAdShowFailed call, unlike the one for an ad that is not ready.
    if (!groupSet || !placement)
        return false;
    // Attached even when nothing is ready, so that the placement also hears how the request
    // started below turns out.
    Attach(*groupSet, placementId, placement);
    bool canShow = groupSet->IsCanShowAD();
    Log::I(BaseFramework::LogTag::Named { "ADSDK_android" },
        "id: " + placementId + " canShow:" + (canShow ? "True" : "False"));
    if (canShow) {
        groupSet->ShowAD();
        return true;
    }
    // Runs before this function returns, so a caller that handles both the callback and the false
    // result handles one failure twice. The `placement` parameter keeps the object alive even if
    // its callback attaches another.
    placement->OnAdShowFailed();
    if (groupSet->IsRequestFinish())
        groupSet->StartRequest();
    return false;
}

void GameAdManager::CloseAD(const std::string& placementId)
{
    if (auto* groupSet = GetGroupSet(placementId))
        groupSet->CloseAD();
}

bool GameAdManager::IsADShowing(const std::string& placementId)
{
    auto* groupSet = GetGroupSet(placementId);
    return groupSet && groupSet->IsShowing();
}

std::string GameAdManager::GetADPlatformByADTaskID(const std::string& placementId, const std::string& taskId)
{
    if (taskId.empty())
        return "";
    auto* groupSet = GetGroupSet(placementId);
    if (!groupSet)
        return "";
    auto* task = groupSet->GetADTaskByTaskID(taskId);
    return task ? ADSDK::ADConfigUtils::GetADPlatformString(task->GetADPlatform()) : "";
}
