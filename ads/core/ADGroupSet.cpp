/*
 * Runs a placement's request cycles and its shows. A request hands a serial to
 * StartRequestWithSerial, the groups answer through OnAdGroupRequestFinish, and the verdict leaves
 * through Fire_OnAdLoad or Fire_OnAdLoadFailed. A show picks a unit, goes through _showAD to the
 * task, and the reports that come back as Fire_ calls drive the refill and the banner timer.
 * mShowingID ties these together: it names the unit to close and is also the timer's key. Many of
 * these calls can nest, so flags and ids are set before calling out.
 */
#include "ads/core/ADGroupSet.h"

#include "ads/core/ADSDKLog.h"
#include "ads/core/ADSDKSetting.h"
#include "ads/core/ADTimer.h"
#include "ads/core/IADGroupSetNotify.h"
#include "ads/core/IADManagerServices.h"
#include "ads/core/JsonUtils.h"

#include <nlohmann/json.hpp>

namespace ADSDK {

namespace {

constexpr int kRefreshSeconds = 30;
const char* const kConsumed = "广告被消费";

}

ADGroupSet::ADGroupSet(std::string placementId)
    : mId(std::move(placementId))
{ }

ADGroupSet::~ADGroupSet() = default;

// The list is emptied first, so a second call replaces it, and a value that is not an array leaves
// it empty. Only DumpADStatus reads it.
void ADGroupSet::recordTaskOriOrders(const nlohmann::json& optionAdUnits)
{
    mJTasks.clear();
    if (!optionAdUnits.is_array())
        return;
    for (const auto& unit : optionAdUnits)
        mJTasks.push_back(JsonUtils::getString(unit, "adUnitId", ""));
}

// Null groups are dropped here, which lets the loops over mADGroups dereference without checking.
void ADGroupSet::AddADGroup(std::unique_ptr<ADGroup> group)
{
    if (group)
        mADGroups.push_back(std::move(group));
}

// The pointers are borrowed: the placement keeps ownership, and they dangle after UnInit.
std::vector<ADGroup*> ADGroupSet::GetADGroups() const
{
    std::vector<ADGroup*> groups;
    for (const auto& group : mADGroups)
        groups.push_back(group.get());
    return groups;
}

ADGroup* ADGroupSet::GetADGroupByTaskID(const std::string& taskID)
{
    for (auto& group : mADGroups)
        if (group->GetADTaskByTaskID(taskID))
            return group.get();
    return nullptr;
}

ADTask* ADGroupSet::_getADTaskByTaskID(const std::string& taskID)
{
    for (auto& group : mADGroups)
        if (auto* task = group->GetADTaskByTaskID(taskID))
            return task;
    return nullptr;
}

// Appends to the list without clearing it, so a caller can collect the ids of several placements.
void ADGroupSet::GetAllTaskIDs(ADPlatform platform, std::vector<std::string>& list)
{
    for (auto& group : mADGroups) {
        std::vector<ADTask*> tasks;
        group->GetAllTasks(platform, tasks);
        for (auto* task : tasks)
            list.push_back(task->GetID());
    }
}

// Two waterfalls and one passive group give 2: the cycle ends after two reports, whatever the
// passive unit does.
int ADGroupSet::GetWaitGroupEventCount() const
{
    int count = 0;
    for (const auto& group : mADGroups)
        if (!group->IsPassiveMode())
            ++count;
    return count;
}

void ADGroupSet::StartRequest()
{
    IADManagerServices::Get().SendSampleEvent("adsdk_try_to_load", { { "placement", mId } });
    IADManagerServices::Get().OnADGroupSetStartRequest(*this);
    StartRequestWithSerial(createSerial());
}

// Because the counter is shared, no two requests get the same number: with serialNum at 6,
// placement "p" gets "p_7" and the next placement to ask gets a serial ending in 8.
std::string ADGroupSet::createSerial()
{
    serialNum += 1;
    return mId + "_" + std::to_string(serialNum);
}

// The serial, state, flag and count must be in place before the first group is asked, since a
// report arriving inside the loop already uses them. A placement without groups fails at once,
// before this call returns.
void ADGroupSet::StartRequestWithSerial(const std::string& serial)
{
    ADSDKLog::Log("ADGroupSet startRequest.......流水号" + serial);
    mRequsetSerial = serial;
    mState = ADGroupSet_State::Requesting;
    mHasNotify = false;
    mEventCount = GetWaitGroupEventCount();
    if (mADGroups.empty()) {
        Fire_OnAdLoadFailed();
        return;
    }
    // A group that is already loaded reports inside this loop.
    for (size_t i = 0; i < mADGroups.size(); ++i)
        mADGroups[i]->Request();
}

void ADGroupSet::requestADToBuffer(const std::string& reason)
{
    auto serial = createSerial();
    // Stored before the request starts, because a load reported during the call is compared with
    // it in Fire_OnAdLoad. A later StartRequest takes a new serial, so its load no longer matches
    // and is reported.
    mBufferSerial = serial;
    ADSDKLog::Log(reason + ", 自动请求补充, 流水号" + serial);
    StartRequestWithSerial(serial);
}

// With three waiting groups, suppose the second loads the top-weight unit: the count goes 3, 2, 1
// and the verdict is given at 1. The third report brings it to 0, and OnAllGroupsRequestFinish
// then stays quiet because mHasNotify is set. A passive group leaves the count alone but can still
// trigger the early verdict. S_FALSE skips the early check and waits for the end of the cycle.
void ADGroupSet::OnAdGroupRequestFinish(ADGroup& group, ADGroup_Status state)
{
    if (!group.IsPassiveMode())
        mEventCount -= 1;
    if (state == ADGroup_Status::S_OK) {
        auto* loaded = group.GetLoadADTask(false);
        if (loaded && mNotify)
            mNotify->OnAdGroupLoad(*loaded);
        if (HasSucceedMaxWeightTask() && !mHasNotify) {
            // Set before firing: the load may be shown at once and start a refill, which resets
            // this flag for its own cycle. Setting it afterwards would silence that cycle's
            // verdict.
            mHasNotify = true;
            Fire_OnAdLoad(group);
        }
    }
    if (mEventCount <= 0)
        OnAllGroupsRequestFinish();
}

void ADGroupSet::OnAllGroupsRequestFinish()
{
    std::vector<ADGroup*> list;
    int count = GetSuccessADGroup(list);
    if (!ADSDKSetting::IsReleaseMode()) {
        std::string result = "失败";
        if (count > 0) {
            result = "成功: ";
            for (size_t i = 0; i < list.size(); ++i)
                result += (i > 0 ? "/" : "") + list[i]->GetID();
        }
        ADSDKLog::Log("AdGroupSet: " + mId + " 所有请求完毕(" + result + ")!");
    }
    // None comes first because the Fire_ calls below replace it with S_OK or E_FAIL. After an
    // early verdict it stays None, which IsRequestFinish also counts as finished.
    mState = ADGroupSet_State::None;
    mEventCount = 0;
    if (mHasNotify)
        return;
    mHasNotify = true;
    if (count < 1)
        Fire_OnAdLoadFailed();
    else
        Fire_OnAdLoad(*list[0]);
}

// Groups follow the order of their best unit. If the sorted units belong to groups A, B, A, the
// list becomes A, B. The result is the size of the list, so the caller passes an empty one.
// Expired units count as successes here.
int ADGroupSet::GetSuccessADGroup(std::vector<ADGroup*>& list)
{
    std::vector<ADTask*> tasks;
    for (auto& group : mADGroups)
        group->GetAllSuccessTasks(tasks, true);
    if (tasks.empty())
        return static_cast<int>(list.size());
    ADSDKLog::Log(mId + "发现" + std::to_string(tasks.size()) + "个广告加载成功, 按策略排序.....");
    auto sorted = mADWeightDecision.SortAD(tasks, mADWeightDecision.IsUseWeight());
    if (!sorted.empty())
        ADSDKLog::Log("选择结果: " + sorted.front()->GetADTaskDescribe());
    for (auto* task : sorted) {
        auto* group = task->GetADGroup();
        if (group && std::find(list.begin(), list.end(), group) == list.end())
            list.push_back(group);
    }
    return static_cast<int>(list.size());
}

// Expired units are considered only when no group has a fresh one: a fresh unit in one group and
// an expired one in another give a count of 1. Without sort, best is simply the first hit in group
// order, which is enough for IsCanShowAD, as it uses only the count.
int ADGroupSet::GetAvailableADTask(bool sort, ADTask*& best)
{
    std::vector<ADTask*> found;
    auto pass = [&](bool allowExpire) {
        for (auto& group : mADGroups)
            if (auto* task = group->GetLoadADTask(allowExpire))
                found.push_back(task);
    };
    pass(false);
    // A rewarded video is worth showing even when it is older than its network likes.
    if (found.empty() && (mADType == ADType::Reward || mADType == ADType::None))
        pass(true);
    int count = static_cast<int>(found.size());
    if (sort && count > 1) {
        ADSDKLog::Log("有" + std::to_string(count) + "个ADTask成功返回广告, 进行优先级排序....");
        found = mADWeightDecision.SortAD(found);
        if (!found.empty())
            ADSDKLog::Log("选择结果: " + found.front()->GetADTaskDescribe());
    }
    best = found.empty() ? nullptr : found.front();
    return count;
}

// Gate for the early verdict. Expired units are left out, so an old ad cannot end the wait for a
// fresh one.
bool ADGroupSet::HasSucceedMaxWeightTask()
{
    std::vector<ADTask*> loaded;
    for (auto& group : mADGroups)
        if (auto* task = group->GetLoadADTask(false))
            loaded.push_back(task);
    return !loaded.empty() && mADWeightDecision.HasMaxWeightAD(loaded) != nullptr;
}

// Asking is not free of effects: each call sends a readiness event, including the call made by
// OnTimer. The negative event also carries the status of the groups' units.
bool ADGroupSet::IsCanShowAD()
{
    ADTask* best = nullptr;
    int count = GetAvailableADTask(false, best);
    if (count > 0) {
        ADSDKLog::Log(mId + "发现" + std::to_string(count) + "个可用AD");
        if (!ADSDKSetting::IsReleaseMode())
            DumpADStatus();
        IADManagerServices::Get().SendSampleEvent(
            "adsdk_is_ready", { { "placement", mId }, { "ready_status", "ready" } });
        return true;
    }
    ADSDKLog::Log(mId + "未发现可用AD!");
    ADEventFields fields { { "placement", mId }, { "ready_status", "not_ready" } };
    for (auto& group : mADGroups)
        group->GetSendEventDictionary(fields);
    IADManagerServices::Get().SendSampleEvent("adsdk_is_ready", fields);
    return false;
}

void ADGroupSet::SendNoShowEvent()
{
    ADEventFields fields;
    for (auto& group : mADGroups)
        group->GetSendEventDictionary(fields);
    fields["placement"] = mId;
    IADManagerServices::Get().SendSampleEvent("adsdk_no_show", fields);
}

// With nothing to show, only the no-show event is sent; the listener is not called.
void ADGroupSet::ShowAD()
{
    IADManagerServices::Get().SendSampleEvent("adsdk_try_to_show", { { "placement", mId } });
    ADTask* best = nullptr;
    GetAvailableADTask(true, best);
    if (!best) {
        SendNoShowEvent();
        return;
    }
    auto* group = best->GetADGroup();
    ADSDKLog::Log(std::string(mIsRefreshShow ? "自动刷新调用ShowAD : ADGroup " : "App调用ShowAD : ADGroup ")
        + (group ? group->GetID() : std::string()) + ", ADTask: " + best->GetID());
    _showAD(*best);
}

// Shows the unit the caller chose, without ranking. An expired unit passes only in a rewarded
// placement, and a null task ends quietly after the attempt event.
void ADGroupSet::ShowAD(ADTask* task)
{
    IADManagerServices::Get().SendSampleEvent("adsdk_try_to_show", { { "placement", mId } });
    if (!task)
        return;
    auto state = task->GetState();
    if (state == ADTask_State::S_OK || (state == ADTask_State::Expire && mADType == ADType::Reward))
        _showAD(*task);
    else
        SendNoShowEvent();
}

void ADGroupSet::_showAD(ADTask& task)
{
    IADManagerServices::Get().SendSampleEvent("adsdk_show", task.GetUnitEventFields());
    // The previous ad is closed while mShowingID still names it, since CloseAD looks the task up
    // by that id.
    if (!mShowingID.empty()) {
        ADSDKLog::Log("closead for _showad!!!!");
        CloseAD();
    }
    if (mIsAutoRefresh)
        stopRefreshTimer();
    // The weight goes down when the show starts, whether or not the network then shows it.
    mADWeightDecision.OnUseDecisionAD(task.GetID());
    // Must precede Show: if the show is reported during that call, startRefreshTimer already needs
    // the id as its key.
    mShowingID = task.GetID();
    task.Show();
}

void ADGroupSet::CloseAD()
{
    if (!mShowingID.empty()) {
        // The timer has to stop before the id is cleared below, because the id is what identifies
        // it.
        stopRefreshTimer();
        if (auto* task = _getADTaskByTaskID(mShowingID))
            task->CloseAD();
    }
    mShowingID.clear();
    // Banners send no close report of their own: without this, a placement closed by the game
    // would count as showing for good and never display its next load by itself.
    mIsShowing = false;
}

void ADGroupSet::startRefreshTimer()
{
    // With refill on consumption switched on, Fire_OnAdShow has just requested the next banner, so
    // a second request here would be redundant.
    if (!mIsAutoRequestWhenConsume)
        requestADToBuffer("30s需要刷新");
    ADTimer::Instance().SetTimer(kRefreshSeconds, mShowingID, this);
}

// Also ends a pending refresh. When _showAD replaces a banner through CloseAD, the cleared flag
// makes the new banner count as an ordinary show, so Fire_OnAdShow starts the next 30 seconds.
void ADGroupSet::stopRefreshTimer()
{
    if (!mIsAutoRefresh)
        return;
    ADSDKLog::Log("30s刷新停止计时");
    mIsRefreshShow = false;
    if (!mShowingID.empty())
        ADTimer::Instance().StopTimer(mShowingID);
}

// Banner A goes up and its refill B loads after 12 seconds. At 30 seconds B is found ready, and
// ShowAD closes A and shows B. Had B not arrived, A would stay on screen.
void ADGroupSet::OnTimer(const std::string& timerID)
{
    ADSDKLog::Log("30s刷新时间到, 停止计时");
    ADTimer::Instance().StopTimer(timerID);
    // A timer left from a unit that is no longer the shown one must not replace the current ad.
    if (timerID != mShowingID)
        return;
    // Stays set when nothing is ready, so that Fire_OnAdLoad shows the next load as soon as it
    // comes.
    mIsRefreshShow = true;
    if (IsCanShowAD())
        ShowAD();
    else
        ADSDKLog::Log("需要等待OnLoad完成再继续显示.....");
}

void ADGroupSet::UnInit()
{
    for (auto& group : mADGroups)
        group->UnInit();
    mADGroups.clear();
}

void ADGroupSet::Fire_OnAdLoad(ADGroup& group)
{
    ADSDKLog::Log("ADGroupSet " + mId + " Fire_OnAdLoad.......流水号" + mRequsetSerial);
    // Set before the listener is called, so that a request started from the callback keeps its
    // Requesting state.
    mState = ADGroupSet_State::S_OK;
    // Only the notification is withheld for a refill; the automatic display below still applies to
    // it.
    if (mRequsetSerial == mBufferSerial) {
        ADSDKLog::Log(mRequsetSerial + "此请求为自动补充, 不对外发通知!");
    } else if (auto* task = group.GetLoadADTask(false); task && mNotify) {
        mNotify->OnAdLoad(*task);
    }
    // A due refresh ignores mIsShowing, because the banner it replaces is still on screen. Plain
    // automatic display waits until nothing is showing.
    if (mIsRefreshShow) {
        ADSDKLog::Log("ADGroupSet mIsRefreshShow == true, 自动显示!");
        ShowAD();
    } else if (mIsAutoDisplay && !mIsShowing) {
        ADSDKLog::Log("ADGroupSet IsAutoDisplay == true, 自动显示!");
        ShowAD();
    }
}

// A pending refresh survives the failure: mIsRefreshShow is untouched, so a later load is still
// shown by itself.
void ADGroupSet::Fire_OnAdLoadFailed()
{
    ADSDKLog::Log("ADGroupSet " + mId + " Fire_OnAdLoadFailed.......流水号" + mRequsetSerial);
    mState = ADGroupSet_State::E_FAIL;
    if (mNotify)
        mNotify->OnAdLoadFailed();
}

void ADGroupSet::Fire_OnAdClick(ADTask& task)
{
    IADManagerServices::Get().SendEvent("adsdk_click", task.GetUnitEventFields());
    ADSDKLog::Log("ADGroupSet " + mId + " Fire_OnAdClick.......");
    if (mNotify)
        mNotify->OnAdClicked(task);
}

void ADGroupSet::Fire_OnAdShow(ADTask& task)
{
    ADSDKLog::Log("ADGroupSet " + mId + " Fire_OnAdShow.......");
    // Set before the listener and the refill, so that a refill loading at once is not
    // auto-displayed over this ad.
    mIsShowing = true;
    if (mNotify)
        mNotify->OnAdShow(task);
    if (mADType != ADType::Banner)
        return;
    // The next banner loads into the other view slot while this one is on screen.
    if (mIsAutoRequestWhenConsume)
        requestADToBuffer(kConsumed);
    if (mIsAutoRefresh && !mIsRefreshShow) {
        ADSDKLog::Log(task.GetADTaskDescribe() + " 30s刷新计时开始 mIsAutoRefresh：True");
        startRefreshTimer();
    }
}

// The placement is already closed when the listener hears of it, so the callback sees IsShowing as
// false. The refill comes last; banners are not refilled here because Fire_OnAdShow did that.
void ADGroupSet::Fire_OnAdClosed(ADTask& task)
{
    ADSDKLog::Log("ADGroupSet " + mId + " Fire_OnAdClosed.......");
    mIsShowing = false;
    CloseAD();
    if (mNotify)
        mNotify->OnAdClosed(task);
    if ((mADType == ADType::Interstitial || mADType == ADType::Reward) && mIsAutoRequestWhenConsume)
        requestADToBuffer(kConsumed);
}

void ADGroupSet::Fire_OnAdLeavingApplication(ADTask& task)
{
    ADSDKLog::Log("ADGroupSet " + mId + " Fire_OnAdLeavingApplication.......");
    if (mNotify)
        mNotify->OnAdLeavingApplication(task);
}

void ADGroupSet::Fire_OnRewarded(ADTask& task, const std::any& data, const std::string& dataClazz)
{
    ADSDKLog::Log("ADGroupSet " + mId + " Fire_OnRewarded.......");
    // The cast yields null both for a missing listener and for one that does not implement
    // IADRewardNotify, so neither hears of rewards.
    if (auto* notify = dynamic_cast<IADRewardNotify*>(mNotify))
        notify->OnRewarded(task, data, dataClazz);
}

void ADGroupSet::Fire_OnNotRewarded(ADTask& task, const std::any& data, const std::string& dataClazz)
{
    ADSDKLog::Log("ADGroupSet " + mId + " Fire_OnNotRewarded.......");
    if (auto* notify = dynamic_cast<IADRewardNotify*>(mNotify))
        notify->OnNotRewarded(task, data, dataClazz);
}

// A loaded, an expired and a failed unit, in that order, print as "1 1(过期) 0 ". Ids that no group
// holds are logged separately and take no place in the line.
void ADGroupSet::DumpADStatus()
{
    if (ADSDKSetting::IsReleaseMode())
        return;
    std::string line = mId + " All AD Status : ";
    for (const auto& id : mJTasks) {
        auto* task = _getADTaskByTaskID(id);
        if (!task) {
            ADSDKLog::Log(mId + " DumpADStatus skip AD : " + id);
            continue;
        }
        auto state = task->GetState();
        line += state == ADTask_State::S_OK ? "1 " : state == ADTask_State::Expire ? "1(过期) " : "0 ";
    }
    ADSDKLog::Log(line + " (注意: 此为json文件中的task顺序, 而非权重顺序!)");
}

void ADGroupSet::dumpADTaskWeightInfo(const std::vector<ADTask*>& tasks)
{
    mADWeightDecision.DumpADTaskWeightInfo(mId + " ", tasks);
}

}
