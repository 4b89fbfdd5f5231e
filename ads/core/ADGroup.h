#pragma once
#include "ads/core/ADTask.h"
#include "ads/core/IADGroup.h"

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
