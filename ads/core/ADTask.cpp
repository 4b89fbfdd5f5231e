/*
 * Runs one ad unit through its life: request, load or failure, expiry, show and close. Request
 * passes the intercept check and the network start, then _request applies the wait after a
 * failure, arms the timeout and calls the network's doRequest. The outcome comes back through
 * OnAdLoaded or OnAdLoadedFailed, which stop the timeout, set the state and hand control to the
 * parent group. Times are whole Unix seconds, and mLoadFailTime and mLastRawError carry a failure
 * over to the next attempt.
 */
#include "ads/core/ADTask.h"

#include "ads/core/ADConfigUtils.h"
#include "ads/core/ADGroup.h"
#include "ads/core/ADGroupSet.h"
#include "ads/core/ADSDKLog.h"
#include "ads/core/ADTimer.h"
#include "ads/core/IADManagerServices.h"
#include "services/JsonExtension.h"

#include <nlohmann/json.hpp>

namespace ADSDK {

const std::string ADTask::LOG_FORAMT_SPAN = "\t\t";

ADTask::ADTask(ADGroup* parent, ADPlatform platform, std::string adID)
    : mADPlatform(platform)
    , mId(std::move(adID))
    , mParent(parent)
{
    // Without a parent or group set the placement part is empty, so the name starts with "/".
    auto* groupSet = parent ? parent->GetADGroupSet() : nullptr;
    mFriendName = (groupSet ? groupSet->GetID() : std::string()) + "/" + ADConfigUtils::GetADPlatformString(platform)
        + "/" + mId;
}

ADTask::~ADTask() = default;

int64_t ADTask::Now() { return ADTimer::GetTimeStamp() / 1000; }

void ADTask::Log(const std::string& text) const { ADSDKLog::Log(LOG_FORAMT_SPAN + mFriendName + text); }

void ADTask::StopMonitor() { ADTimer::Instance().StopTimer(MonitorTimerID()); }

ADTask_State ADTask::GetState() { return CheckState(); }

bool ADTask::Init() { return IADManagerServices::Get().InitPlatformSetting(mADPlatform); }

bool ADTask::InterceptRequest(int) { return true; }

int ADTask::GetMinRetryIntervalTime(const RawError&) { return 0; }

bool ADTask::IsCanRetry(const RawError&) { return false; }

void ADTask::Request()
{
    // The count passed is that of earlier requests, so the first call gets 0. A stopped request
    // still counts, which moves the next call on to 1.
    if (!InterceptRequest(mTotalRequestCnt)) {
        mTotalRequestCnt += 1;
        Log(" 请求被拦截了！！！");
        _OnAdLoadedFailed("请求被拦截了", false, true);
        return;
    }
    Log(" 开始请求......");
    if (!Init()) {
        Log(" 平台初始化失败");
        _OnAdLoadedFailed("平台初始化失败", false, true);
        return;
    }
    mBeginLoadTime = Now();
    _request(false);
}

void ADTask::_request(bool bRetry)
{
    IsRetry = bRetry;
    SetState(ADTask_State::Requesting);
    // With a 30 s minimum and a failure at 1000, a request at 1010 has elapsed 10 and fails at
    // once, while one at 1030 goes through. An immediate retry meets the same check, because the
    // failure time was set just before it.
    if (mLoadFailTime > 0) {
        int minInterval = GetMinRetryIntervalTime(mLastRawError);
        auto elapsed = Now() - mLoadFailTime;
        if (minInterval > 0 && elapsed < minInterval) {
            Log(" (" + IADManagerServices::Get().GetMsgFromMsg(GetLastError())
                + ")最小重试时间间隔: " + std::to_string(minInterval) + "s (当前: " + std::to_string(elapsed) + "s)");
            // The failure time stays, so the interval counts from the failure that set it.
            _OnAdLoadedFailed("最小重试时间间隔", false, false);
            return;
        }
    }
    mLoadFailTime = 0;
    mTotalRequestCnt += 1;
    // Armed before doRequest, so an outcome reported from inside that call finds the timer and
    // stops it.
    if (mTimeout > 0 && mParent && !mParent->IsPassiveMode()) {
        Log(" 启用超时监测: 时间" + std::to_string(mTimeout) + "s totalRequest:" + std::to_string(mTotalRequestCnt));
        ADTimer::Instance().SetTimer(mTimeout, MonitorTimerID(), this);
    }
    doRequest(bRetry);
}

void ADTask::OnAdLoaded()
{
    StopMonitor();
    SetState(ADTask_State::S_OK);
    mLoadTime = Now();
    if (!mParent)
        return;
    // S_FALSE tells the group that a unit after its first one supplied the ad.
    mParent->SetState(mParent->GetCurTaskIndex() > 0 ? ADGroup_Status::S_FALSE : ADGroup_Status::S_OK);
    mParent->OnFinish(ADTask_State::S_OK);
}

void ADTask::OnAdLoadedFailed(const std::string& strMsg)
{
    // Stored before the retry decision, since _request reads it again to find the minimum
    // interval.
    mLastRawError = RawError { false, 0, strMsg };
    _OnAdLoadedFailed(strMsg, IsCanRetry(mLastRawError), true);
}

void ADTask::OnAdLoadedFailed(const std::string& strMsg, int rawErrorCode)
{
    mLastRawError = RawError { true, rawErrorCode, strMsg };
    _OnAdLoadedFailed(strMsg, IsCanRetry(mLastRawError), true);
}

// A retry re-enters _request without telling the group. The group moves on to its next unit once
// IsCanRetry, false by default, refuses another attempt.
void ADTask::_OnAdLoadedFailed(const std::string&, bool isCanRetry, bool bUpdateFailTime)
{
    if (bUpdateFailTime)
        mLoadFailTime = Now();
    StopMonitor();
    if (isCanRetry) {
        Log(" 开始重试......");
        mBeginLoadTime = Now();
        _request(true);
        return;
    }
    SetState(ADTask_State::E_FAIL);
    if (mParent)
        mParent->NextTaskRequest(false, ADTask_State::E_FAIL);
}

void ADTask::OnTimer(const std::string&)
{
    Log("任务超时...............");
    // Timers repeat until stopped, so this one is stopped even when the request has already ended.
    StopMonitor();
    if (GetState() == ADTask_State::Requesting)
        OnMonitorTimeout();
}

bool ADTask::IsExpire()
{
    // Zero or less means the ad never expires. With 3600, an ad aged 3600 s is still good and one
    // aged 3601 s is expired.
    if (mExpireTime <= 0)
        return false;
    auto elapsed = Now() - mLoadTime;
    if (elapsed <= mExpireTime)
        return false;
    Log(" 已过期, 距加载时间：" + std::to_string(elapsed) + " seconds!");
    return true;
}

ADTask_State ADTask::CheckState()
{
    // Expiry is found lazily, when the state is read, and applies just to a loaded ad.
    if (mState == ADTask_State::S_OK && IsExpire())
        mState = ADTask_State::Expire;
    return mState;
}

void ADTask::CheckAndResetTaskState(ADGroup_Status)
{
    if (GetState() == ADTask_State::Expire)
        SetState(ADTask_State::None);
}

void ADTask::Show()
{
    auto state = GetState();
    if (state == ADTask_State::S_OK)
        Log(" 广告显示, 状态修改 S_OK-->Dirty");
    else if (state == ADTask_State::Expire)
        Log(" 广告显示, 状态修改 Expire-->Dirty");
    else
        return;
    // Set before doShow, so a second Show during or after that call finds neither S_OK nor Expire
    // and returns.
    SetState(ADTask_State::Dirty);
    doShow();
}

std::string ADTask::GetSendEventValue()
{
    auto state = GetState();
    if (state == ADTask_State::Expire)
        return "expire";
    if (state == ADTask_State::Requesting)
        return "requesting";
    if (GetLastError() == ErrorCode::NotFill)
        return "no_fill";
    // Code 3 with message "timeout" gives "error_3_timeout"; a failure reported without a code
    // gives 0 there.
    return "error_" + std::to_string(mLastRawError.rawErrorCode) + "_" + mLastRawError.rawErrorMessage.value_or("");
}

std::map<std::string, std::string> ADTask::GetUnitEventFields() const
{
    auto* groupSet = mParent ? mParent->GetADGroupSet() : nullptr;
    return {
        { "placement", groupSet ? groupSet->GetID() : std::string() },
        { "platform", ADConfigUtils::GetADPlatformString(mADPlatform) },
        { "unit_priority", std::to_string(mPriority) },
    };
}

void ADTask::UnInit()
{
    // Stopped first, so the monitor cannot fire on a unit being torn down.
    StopMonitor();
    doUnInit();
}

void ADTask::CloseAD()
{
    StopMonitor();
    doClose();
}

std::string ADTask::GetStateDesc(ADTask_State state) { return ADSDK::GetStateDescribe(state); }

void ADTask::setImateResult(const nlohmann::json& array)
{
    if (!array.is_array()) {
        mImateResult.reset();
        return;
    }
    std::vector<int> results;
    // A non-number becomes -1 instead of being skipped, which keeps later entries at their request
    // number: [1, "x", 2] gives 1, -1, 2.
    for (const auto& value : array)
        // Read through double and saturated: a configuration may hold any number here.
        results.push_back(value.is_number() ? ABTest::JsonExtension::SaturateInt(value.get<double>()) : -1);
    mImateResult = std::move(results);
}

int ADTask::getImateResult(int index) const
{
    // With no list, or an index past its end, the answer is -1, which stands for a real request.
    if (!mImateResult || index < 0 || index >= static_cast<int>(mImateResult->size()))
        return -1;
    return (*mImateResult)[index];
}

}
