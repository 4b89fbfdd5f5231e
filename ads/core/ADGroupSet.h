#pragma once
#include "ads/core/ADEnums.h"
#include "ads/core/ADGroup.h"
#include "ads/core/ADWeightDecision.h"
#include "ads/core/IADGroupSet.h"
#include "ads/core/ITimer.h"

#include <nlohmann/json_fwd.hpp>

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace ADSDK {

// A placement: groups requested in parallel, each a waterfall, and one verdict per request
// cycle for the game, early when the placement's best unit has loaded. Showing picks the best
// loaded unit by the dynamic weights; a consumed ad is refilled without telling the game, and a
// shown banner is replaced by the best loaded one every 30 seconds.
class ADGroupSet : public IADGroupSet, public ITimer {
public:
    explicit ADGroupSet(std::string placementId);
    ~ADGroupSet() override;

    void StartRequest() override;
    bool IsRequestFinish() override { return mState != ADGroupSet_State::Requesting; }
    bool IsShowing() override { return mIsShowing; }
    void SetNotify(IADGroupSetNotify* notify) override { mNotify = notify; }
    bool IsCanShowAD() override;
    void ShowAD() override;
    void RefreshAD() override { StartRequest(); }
    void CloseAD() override;
    void SetAutoDisplay(bool autoDisplay) override { mIsAutoDisplay = autoDisplay; }
    bool IsAutoDisplay() override { return mIsAutoDisplay; }
    void SetAutoRequestWhenConsume(bool autoRequest) override { mIsAutoRequestWhenConsume = autoRequest; }
    bool IsAutoRequestWhenConsume() override { return mIsAutoRequestWhenConsume; }
    IADTask* GetADTaskByTaskID(const std::string& taskID) override { return _getADTaskByTaskID(taskID); }

    // The banner refresh timer.
    void OnTimer(const std::string& timerID) override;
    const engine::AliveToken& GetAliveToken() const override { return _aliveToken; }

    const std::string& GetID() const { return mId; }
    ADType GetADType() const { return mADType; }
    ADGroupSet_State GetState() const { return mState; }
    ADWeightDecision& GetADWeightDecision() { return mADWeightDecision; }
    bool IsAutoRefresh() const { return mIsAutoRefresh; }

    // The placement of a configuration's placement object; null when it is disabled or lacks its
    // id, a known format or "optionAdUnits". Its groups are best first; a banner keeps only the
    // best group, while the weight table covers the units of every parsed group.
    static std::unique_ptr<ADGroupSet> ParseFromJsonObject(const nlohmann::ordered_json& placement);
    // Groups by their first unit's priority, highest first; a group without units counts as -1.
    static bool GroupComparer(const ADGroup* a, const ADGroup* b);

    // Built by the configuration parser: the format, the banner refresh switch, the unit ids in
    // configuration order and the groups, best first.
    void SetADType(ADType type) { mADType = type; }
    void SetAutoRefresh(bool autoRefresh) { mIsAutoRefresh = autoRefresh; }
    void recordTaskOriOrders(const nlohmann::json& optionAdUnits);
    void AddADGroup(std::unique_ptr<ADGroup> group);
    std::vector<ADGroup*> GetADGroups() const;

    ADGroup* GetADGroupByTaskID(const std::string& taskID);
    ADTask* _getADTaskByTaskID(const std::string& taskID);
    // All networks for None.
    void GetAllTaskIDs(ADPlatform platform, std::vector<std::string>& list);

    void StartRequestWithSerial(const std::string& serial);
    std::string createSerial();
    // A refill: its load is not reported to the game, its failure is.
    void requestADToBuffer(const std::string& reason);
    void OnAdGroupRequestFinish(ADGroup& group, ADGroup_Status state);
    void OnAllGroupsRequestFinish();
    // The groups of every loaded or expired unit, best unit first; returns their number.
    int GetSuccessADGroup(std::vector<ADGroup*>& list);
    // The units that can be shown now, one per group, and the best of them.
    int GetAvailableADTask(bool sort, ADTask*& best);
    bool HasSucceedMaxWeightTask();
    void _showAD(ADTask& task);
    void ShowAD(ADTask* task);
    void startRefreshTimer();
    void stopRefreshTimer();
    void UnInit();
    int GetWaitGroupEventCount() const;

    void Fire_OnAdLoad(ADGroup& group);
    void Fire_OnAdLoadFailed();
    void Fire_OnAdClick(ADTask& task);
    void Fire_OnAdShow(ADTask& task);
    void Fire_OnAdClosed(ADTask& task);
    void Fire_OnAdLeavingApplication(ADTask& task);
    void Fire_OnRewarded(ADTask& task, const std::any& data, const std::string& dataClazz);
    void Fire_OnNotRewarded(ADTask& task, const std::any& data, const std::string& dataClazz);

    // Debug dumps, written only outside release mode.
    void DumpADStatus();
    void dumpADTaskWeightInfo(const std::vector<ADTask*>& tasks);

    // One request serial counter for every placement of the process.
    static inline int serialNum = 0;

private:
    void SendNoShowEvent();

    std::vector<std::unique_ptr<ADGroup>> mADGroups;
    std::vector<std::string> mJTasks;
    ADType mADType = ADType::None;
    int mEventCount = 0;
    bool mHasNotify = false;
    IADGroupSetNotify* mNotify = nullptr;
    ADGroupSet_State mState = ADGroupSet_State::None;
    std::string mId;
    bool mIsAutoDisplay = false;
    bool mIsAutoRequestWhenConsume = true;
    bool mIsAutoRefresh = false;
    bool mIsRefreshShow = false;
    std::string mRequsetSerial;
    std::string mBufferSerial;
    std::string mShowingID;
    bool mIsShowing = false;
    ADWeightDecision mADWeightDecision;
    engine::AliveToken _aliveToken;
};

}
