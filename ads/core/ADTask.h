#pragma once
#include "ads/core/ADEnums.h"
#include "ads/core/Forward.h"
#include "ads/core/IADTask.h"
#include "ads/core/ITimer.h"
#include "ads/core/RawError.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ADSDK {

// One configured ad unit of one network in one group of a placement. On its group's turn it
// asks its network whether the request may go ahead, starts the network once, requests under a
// timeout, retries, records the load or the failure, judges expiry, shows and closes the ad, and
// reports every outcome to its group. Network tasks fill the do* operations.
class ADTask : public IADTask, public ITimer {
public:
    static const std::string LOG_FORAMT_SPAN; // "\t\t"

    ADTask(ADGroup* parent, ADPlatform platform, std::string adID);
    ~ADTask() override;

    std::string GetID() const override { return mId; }
    // With the expiry check.
    ADTask_State GetState() override;
    std::string GetStateDescribe() override { return GetStateDesc(GetState()); }
    ADType GetADType() const override { return mADType; }
    ADPlatform GetADPlatform() const override { return mADPlatform; }

    // The request monitor fired.
    void OnTimer(const std::string& timerID) override;
    const engine::AliveToken& GetAliveToken() const override { return _aliveToken; }

    // Placement id / network name / unit id.
    virtual std::string GetADTaskDescribe() { return mFriendName; }
    // Starts the network once; false when that failed.
    virtual bool Init();
    // False stops the request before it reaches the network.
    virtual bool InterceptRequest(int requestCount);
    // Seconds a new request must wait after a failure like this one; 0 for none.
    virtual int GetMinRetryIntervalTime(const RawError& rawError);
    virtual void OnMonitorTimeout() { }
    virtual void SetLastError(ErrorCode error) = 0;
    virtual ErrorCode GetLastError() = 0;
    virtual bool IsCanRetry(const RawError& rawError);
    virtual bool IsExpire();
    virtual void SetState(ADTask_State state) { mState = state; }
    virtual void Show();
    // At the start of each group request: an expired ad is let go.
    virtual void CheckAndResetTaskState(ADGroup_Status adGroupState);

    // The group's turn.
    void Request();
    void OnAdLoaded();
    void OnAdLoadedFailed(const std::string& strMsg);
    void OnAdLoadedFailed(const std::string& strMsg, int rawErrorCode);
    void _OnAdLoadedFailed(const std::string& strMsg, bool isCanRetry, bool bUpdateFailTime);

    ADTask_State CheckState();
    ADTask_State GetStateWithoutCheck() const { return mState; }
    // How a unit that is not ready shows in analytics: "expire", "requesting", "no_fill" or
    // "error_<raw code>_<raw message>".
    std::string GetSendEventValue();
    void UnInit();
    void CloseAD();

    ADGroup* GetADGroup() const { return mParent; }
    int GetWeight() const { return mWeight; }
    int GetPriority() const { return mPriority; }
    int GetMaxRetryCount() const { return mMaxRetryCount; }
    bool IsStopWhenNoFill() const { return mIsStopWhenNoFill; }
    int GetTimeout() const { return mTimeout; }
    int GetExpireTime() const { return mExpireTime; }
    const RawError& GetLastRawError() const { return mLastRawError; }
    int GetTotalRequestCnt() const { return mTotalRequestCnt; }
    // "placement", "platform" and "unit_priority", the fields every unit event starts with.
    std::map<std::string, std::string> GetUnitEventFields() const;
    static std::string GetStateDesc(ADTask_State state);

    // The task of a unit object of the configuration, made by its network's task creator; null
    // for an unknown or disabled network, a disabled unit, a missing id, a unit the vendor filter
    // drops on this device, or a format the network has no task for.
    static std::unique_ptr<ADTask> ParseFromJsonObject(ADGroup* group, const nlohmann::ordered_json& unit);

    // The configuration, set by the parser right after the task is made.
    void SetADType(ADType type) { mADType = type; }
    void SetMaxRetryCount(int count) { mMaxRetryCount = count; }
    void SetTimeout(int seconds) { mTimeout = seconds; }
    void SetExpireTime(int seconds) { mExpireTime = seconds; }
    void SetPriority(int priority) { mPriority = priority; }
    void SetWeight(int weight) { mWeight = weight; }
    void SetStopWhenNoFill(bool stop) { mIsStopWhenNoFill = stop; }
    // Simulated results by request number: 0 fails, 1 no fill, 2 too frequent, 3 server error,
    // anything else a real request.
    void setImateResult(const nlohmann::json& array);
    int getImateResult(int index) const;

protected:
    virtual bool doRequest(bool isRetry) = 0;
    virtual void doShow() = 0;
    virtual void doClose() = 0;
    virtual void doUnInit() = 0;

    void _request(bool bRetry);
    std::string MonitorTimerID() const { return "task_monitor" + mId; }
    void StopMonitor();
    // Writes "\t\t" + the friend name + text to the SDK log.
    void Log(const std::string& text) const;
    static int64_t Now(); // Unix seconds

    ADTask_State mState = ADTask_State::None;
    ADPlatform mADPlatform;
    std::string mId;
    std::string mFriendName;
    ADType mADType = ADType::None;
    ADGroup* mParent;
    int64_t mBeginLoadTime = 0;
    int64_t mLoadTime = 0;
    int64_t mLoadFailTime = 0; // 0: no failure pending
    int mMaxRetryCount = 1;
    int mTimeout = 120;
    int mExpireTime = 3600;
    bool IsRetry = false;
    int mPriority = 0;
    int mWeight = 0;
    bool mIsStopWhenNoFill = true;
    RawError mLastRawError;
    int mTotalRequestCnt = 0;
    std::optional<std::vector<int>> mImateResult;

private:
    engine::AliveToken _aliveToken;
};

}
