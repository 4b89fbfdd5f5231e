#pragma once
#include "ads/core/ADTask.h"
#include "ads/core/IADGroup.h"

#include <nlohmann/json_fwd.hpp>

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ADSDK {

// A waterfall of ad units, highest priority first: on a request the units are asked one after
// another until one loads, and the outcome goes to the placement. A passive group holds one unit
// that the placement does not wait for and that has no request timeout.
class ADGroup : public IADGroup {
public:
    static const std::string LOG_FORAMT_SPAN; // "\t"

    ADGroup(ADGroupSet* parent, std::string id, bool isPassiveMode = false);
    ~ADGroup() override;

    std::string GetID() const override { return mID; }
    // A passive group answers for its one unit: S_OK when it is loaded, else E_FAIL.
    ADGroup_Status GetState() override;
    std::string GetStateDescribe() override { return ADSDK::GetStateDescribe(GetState()); }
    void SetState(ADGroup_Status state) { mState = state; }
    // The unit being requested; -1 while the group is idle.
    int GetCurTaskIndex() const { return mCurTaskIndex; }

    // A group object of the configuration: its listed units, found in `units` (the placement's
    // "optionAdUnits") and ordered by priority. Null for a group without id or units, a passive
    // group listing more than one unit, or one whose units all fail to parse.
    static std::unique_ptr<ADGroup> ParseFromJsonObject(
        ADGroupSet* placement, const nlohmann::ordered_json& group, const nlohmann::ordered_json& units);
    // One group per network named in `units`, in order of first appearance; appends those with a
    // unit to `groups` and answers whether there was any.
    static bool CreateGroupsFromTasks(
        ADGroupSet* placement, const nlohmann::ordered_json& units, std::vector<std::unique_ptr<ADGroup>>& groups);
    // The group "<network>_group" of `units`, parsed in the given order.
    static std::unique_ptr<ADGroup> ParseFromPlatformTasks(
        ADGroupSet* placement, ADPlatform platform, const std::vector<nlohmann::ordered_json>& units);
    // Unit objects by "adUnitPriority", highest first.
    static bool JTaskComparer(const nlohmann::ordered_json& a, const nlohmann::ordered_json& b);

    // The parser appends the units in waterfall order.
    void AddADTask(std::unique_ptr<ADTask> task);

    void Request();
    void CheckAndResetTaskState();
    void NextTaskRequest(bool isBegin, ADTask_State adTaskState);
    void OnFinish(ADTask_State adTaskState);
    // For network tasks that find out about a load by polling their view.
    void OnAdTaskLoaded(ADTask& task, bool bSendNotify);
    void OnAdTaskLoadedFailed(ADTask& task);

    // The first loaded unit; with bAllowExpire, lacking one, the first expired one.
    ADTask* GetLoadADTask(bool bAllowExpire);
    ADTask* GetTaskByState(ADTask_State state);
    // All networks for None.
    void GetAllTasks(ADPlatform platform, std::vector<ADTask*>& list);
    void GetAllSuccessTasks(std::vector<ADTask*>& list, bool bIncludeExpire);
    ADTask* GetADTaskByTaskID(const std::string& taskID);
    std::vector<ADTask*> GetADTask() const;
    ADGroupSet* GetADGroupSet() const { return mParent; }
    bool IsPassiveMode() const { return mIsPassiveMode; }
    // network name + "_" + priority -> the unit's status text, for the "not ready" events.
    void GetSendEventDictionary(std::map<std::string, std::string>& dictionary);
    // Re-sorts the waterfall by the placement's weights.
    void AdjustTaskSequence();
    void UnInit();

    void OnAdClicked(ADTask& task);
    void OnAdShow(ADTask& task);
    void OnAdClosed(ADTask& task);
    void OnAdLeavingApplication(ADTask& task);
    void OnRewarded(ADTask& task, const std::any& data, const std::string& dataClazz);
    void OnNotRewarded(ADTask& task, const std::any& data, const std::string& dataClazz);

private:
    void Log(const std::string& text) const;

    std::vector<std::unique_ptr<ADTask>> mADTasks;
    ADGroup_Status mState = ADGroup_Status::None;
    std::string mID;
    ADGroupSet* mParent;
    bool mIsPassiveMode;
    int mCurTaskIndex = -1;
};

}
