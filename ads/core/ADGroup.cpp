/*
 * Runs one waterfall: Request asks the units in list order, and each failure moves NextTaskRequest
 * on until a unit loads or the list ends. mCurTaskIndex is both the position and the mark of a
 * running request, so it must be back at -1 when a run ends. OnFinish does that and reports mState
 * to the placement, which may start a new request from inside the report. Click, show, close and
 * reward reports go straight through to the placement and leave the group's state alone.
 */
#include "ads/core/ADGroup.h"

#include "ads/core/ADConfigUtils.h"
#include "ads/core/ADGroupSet.h"
#include "ads/core/ADSDKLog.h"

#include <algorithm>

namespace ADSDK {

const std::string ADGroup::LOG_FORAMT_SPAN = "\t";

ADGroup::ADGroup(ADGroupSet* parent, std::string id, bool isPassiveMode)
    : mID(std::move(id))
    , mParent(parent)
    , mIsPassiveMode(isPassiveMode)
{ }

ADGroup::~ADGroup() = default;

void ADGroup::Log(const std::string& text) const { ADSDKLog::Log(LOG_FORAMT_SPAN + text); }

void ADGroup::AddADTask(std::unique_ptr<ADTask> task)
{
    // A null task is dropped, so the loops over mADTasks can dereference without a check.
    if (task)
        mADTasks.push_back(std::move(task));
}

ADGroup_Status ADGroup::GetState()
{
    // The placement's summary of a passive group comes from the unit itself, so it stays right
    // when the unit expires or is consumed without a new request.
    if (!mIsPassiveMode)
        return mState;
    bool loaded = !mADTasks.empty() && mADTasks.front()->GetState() == ADTask_State::S_OK;
    return loaded ? ADGroup_Status::S_OK : ADGroup_Status::E_FAIL;
}

void ADGroup::CheckAndResetTaskState()
{
    // Kept because the tasks are given the state from before this reset, not the new one.
    auto old = mState;
    // After S_FALSE the next run starts at the top again: with unit 0 failed and unit 1 loaded,
    // unit 0 is asked once more, and if it fails, unit 1 is reused if still loaded.
    if (old == ADGroup_Status::S_FALSE || old == ADGroup_Status::E_FAIL) {
        mState = ADGroup_Status::None;
    } else if (old == ADGroup_Status::S_OK) {
        // S_OK means the best unit is loaded; once it is not, the group asks again.
        auto first = mADTasks.empty() ? ADTask_State::None : mADTasks.front()->GetState();
        if (!GetTaskByState(ADTask_State::S_OK) || first == ADTask_State::E_FAIL || first == ADTask_State::Dirty
            || first == ADTask_State::Expire)
            mState = ADGroup_Status::None;
    }
    for (auto& task : mADTasks)
        task->CheckAndResetTaskState(old);
}

void ADGroup::Request()
{
    // Has to come first: without it a group that ended in S_OK would refuse new requests even
    // after its best unit was shown or expired.
    CheckAndResetTaskState();
    if (mState != ADGroup_Status::Requesting && mState != ADGroup_Status::S_OK) {
        mState = ADGroup_Status::Requesting;
        NextTaskRequest(true, ADTask_State::None);
        return;
    }
    Log("重置状态后, ADGroup " + mID + " 状态为" + ADSDK::GetStateDescribe(mState) + ", 该请求被抛弃!");
    // A running waterfall reports when it ends; a loaded best unit reports now.
    if (mState == ADGroup_Status::S_OK)
        OnFinish(ADTask_State::S_OK);
}

void ADGroup::NextTaskRequest(bool isBegin, ADTask_State adTaskState)
{
    // The group is idle, so this is a late report of a run that has already ended; going on would
    // restart the waterfall unasked.
    if (mCurTaskIndex == -1 && !isBegin)
        return;
    if (mCurTaskIndex + 1 < static_cast<int>(mADTasks.size())) {
        // Another group may have loaded the top-weighted unit meanwhile. mState is still
        // Requesting here, which OnFinish turns into E_FAIL, so the placement gets its report and
        // stops waiting for this group.
        if (mParent && mParent->HasSucceedMaxWeightTask()) {
            Log("由于ADGroupSet已获取到最优广告, ADGroup " + mID + "停止请求下一个任务");
            OnFinish(adTaskState);
            return;
        }
        // Advanced before the request, so that a report arriving while Request is still running
        // already finds this unit as the current one.
        ++mCurTaskIndex;
        auto& task = *mADTasks[mCurTaskIndex];
        if (task.GetState() != ADTask_State::S_OK) {
            task.Request();
            return;
        }
        Log("ADGroup " + mID + " AdTask[" + std::to_string(mCurTaskIndex) + "]" + task.GetID()
            + " 上次Load成功, 该请求被抛弃");
        // The position decides the grade: unit 0 gives S_OK, unit 1 or later gives S_FALSE.
        mState = mCurTaskIndex > 0 ? ADGroup_Status::S_FALSE : ADGroup_Status::S_OK;
        OnFinish(ADTask_State::S_OK);
        return;
    }
    // The list is used up. A group without units arrives here with None, keeps Requesting and is
    // reported as E_FAIL by OnFinish.
    if (adTaskState == ADTask_State::E_FAIL)
        mState = ADGroup_Status::E_FAIL;
    else if (adTaskState == ADTask_State::S_OK)
        mState = ADGroup_Status::S_OK;
    OnFinish(adTaskState);
}

// The outcome is read from mState alone; the argument is not used.
void ADGroup::OnFinish(ADTask_State)
{
    // Reset before the placement is told, because its handler may call Request on this group again
    // and that run must begin at unit 0.
    mCurTaskIndex = -1;
    switch (mState) {
    case ADGroup_Status::S_OK:
    case ADGroup_Status::S_FALSE:
        break;
    case ADGroup_Status::Requesting:
        mState = ADGroup_Status::E_FAIL;
        break;
    case ADGroup_Status::E_FAIL:
        break;
    // A group in state None has no run to report, and a report would lower the placement's count
    // of awaited groups.
    default:
        return;
    }
    if (mParent)
        mParent->OnAdGroupRequestFinish(*this, mState);
}

void ADGroup::OnAdTaskLoaded(ADTask&, bool bSendNotify)
{
    // Must be read before the index is reset below, or a later unit would be graded S_OK.
    mState = mCurTaskIndex > 0 ? ADGroup_Status::S_FALSE : ADGroup_Status::S_OK;
    if (bSendNotify)
        OnFinish(ADTask_State::S_OK);
    else
        mCurTaskIndex = -1;
}

// Asks the next unit, or ends the run with E_FAIL after the last; ignored while the group is idle.
void ADGroup::OnAdTaskLoadedFailed(ADTask&) { NextTaskRequest(false, ADTask_State::E_FAIL); }

ADTask* ADGroup::GetTaskByState(ADTask_State state)
{
    for (auto& task : mADTasks)
        if (task->GetState() == state)
            return task.get();
    return nullptr;
}

ADTask* ADGroup::GetLoadADTask(bool bAllowExpire)
{
    if (auto* loaded = GetTaskByState(ADTask_State::S_OK))
        return loaded;
    return bAllowExpire ? GetTaskByState(ADTask_State::Expire) : nullptr;
}

void ADGroup::GetAllTasks(ADPlatform platform, std::vector<ADTask*>& list)
{
    for (auto& task : mADTasks)
        if (platform == ADPlatform::None || task->GetADPlatform() == platform)
            list.push_back(task.get());
}

void ADGroup::GetAllSuccessTasks(std::vector<ADTask*>& list, bool bIncludeExpire)
{
    // Appends without clearing, so the placement can gather the units of several groups in one
    // list.
    for (auto& task : mADTasks) {
        auto state = task->GetState();
        if (state == ADTask_State::S_OK || (bIncludeExpire && state == ADTask_State::Expire))
            list.push_back(task.get());
    }
}

ADTask* ADGroup::GetADTaskByTaskID(const std::string& taskID)
{
    for (auto& task : mADTasks)
        if (task->GetID() == taskID)
            return task.get();
    return nullptr;
}

std::vector<ADTask*> ADGroup::GetADTask() const
{
    std::vector<ADTask*> tasks;
    for (const auto& task : mADTasks)
        tasks.push_back(task.get());
    return tasks;
}

void ADGroup::GetSendEventDictionary(std::map<std::string, std::string>& dictionary)
{
    // Units with the same network and priority share a key, and the later one's text stays.
    for (auto& task : mADTasks)
        dictionary[ADConfigUtils::GetADPlatformString(task->GetADPlatform()) + "_"
            + std::to_string(task->GetPriority())]
            = task->GetSendEventValue();
}

void ADGroup::AdjustTaskSequence()
{
    if (!mParent)
        return;
    // The sort works on plain pointers; ownership is then moved over in the sorted order, leaving
    // a null in each emptied slot. mCurTaskIndex is a position and is not adjusted here.
    auto sorted = mParent->GetADWeightDecision().SortAD(GetADTask());
    std::vector<std::unique_ptr<ADTask>> reordered;
    for (auto* task : sorted) {
        auto it
            = std::find_if(mADTasks.begin(), mADTasks.end(), [&](const auto& owned) { return owned.get() == task; });
        if (it != mADTasks.end())
            reordered.push_back(std::move(*it));
    }
    // A unit the weight table does not know keeps its place after the sorted ones.
    for (auto& task : mADTasks)
        if (task)
            reordered.push_back(std::move(task));
    mADTasks = std::move(reordered);
    mParent->dumpADTaskWeightInfo(GetADTask());
}

void ADGroup::UnInit()
{
    // The units stay owned by the group and are destroyed with it.
    for (auto& task : mADTasks)
        task->UnInit();
}

void ADGroup::OnAdClicked(ADTask& task)
{
    if (mParent)
        mParent->Fire_OnAdClick(task);
}

void ADGroup::OnAdShow(ADTask& task)
{
    if (mParent)
        mParent->Fire_OnAdShow(task);
}

void ADGroup::OnAdClosed(ADTask& task)
{
    if (mParent)
        mParent->Fire_OnAdClosed(task);
}

void ADGroup::OnAdLeavingApplication(ADTask& task)
{
    if (mParent)
        mParent->Fire_OnAdLeavingApplication(task);
}

void ADGroup::OnRewarded(ADTask& task, const std::any& data, const std::string& dataClazz)
{
    if (mParent)
        mParent->Fire_OnRewarded(task, data, dataClazz);
}

void ADGroup::OnNotRewarded(ADTask& task, const std::any& data, const std::string& dataClazz)
{
    if (mParent)
        mParent->Fire_OnNotRewarded(task, data, dataClazz);
}

}
