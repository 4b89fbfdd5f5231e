/*
 * Runs an ad unit's requests and shows over two view slots and passes the views' reports on to the
 * owning group. doRequest takes a free slot, marks its bit and starts the view; the view later
 * calls back through the HandleOn methods, which send the fill events and settle the slot. The bit
 * also tells current reports from late ones: once it is cleared, a load or failure from that view
 * is logged and counted but no longer changes the task. The slot number travels in the view's tag,
 * so tag and position in mViews must agree.
 */
#include "ads/core/ADCacheTask.h"

#include "ads/core/ADGroup.h"
#include "ads/core/ADSDKLog.h"
#include "ads/core/IADManagerServices.h"

namespace ADSDK {

ADCacheTask::~ADCacheTask()
{
    // A view that someone still holds must not report to a task that is gone.
    for (auto& view : mViews)
        if (view)
            view->SetADTask(nullptr);
}

void ADCacheTask::EnsureViews()
{
    if (mViews.empty())
        mViews.resize(BufferView_Count);
}

ADContainer* ADCacheTask::ViewAt(int index) const
{
    // mViews is empty before first use and after doUnInit, and the index may be -1, so both cases
    // end here as null.
    if (index < 0 || index >= static_cast<int>(mViews.size()))
        return nullptr;
    return mViews[index].get();
}

ADContainer* ADCacheTask::getLastRequestView() { return ViewAt(mRequestViewIndex); }

void ADCacheTask::setUseView(int index, bool used)
{
    if (index < 0 || index >= BufferView_Count)
        return;
    if (used)
        mUseVewFlag |= 1 << index;
    else
        mUseVewFlag &= ~(1 << index);
}

bool ADCacheTask::isUseView(int index) const
{
    return index >= 0 && index < BufferView_Count && (mUseVewFlag & (1 << index)) != 0;
}

std::string ADCacheTask::getADViewName(ADContainer& view)
{
    return view.GetName() + "[" + std::to_string(view.GetTag()) + "]";
}

void ADCacheTask::LogView(ADContainer& view, const std::string& text)
{
    ADSDKLog::Log(LOG_FORAMT_SPAN + getADViewName(view) + text);
}

ADContainer* ADCacheTask::CreateAvailableAdView(int index)
{
    EnsureViews();
    if (index < 0 || index >= BufferView_Count)
        return nullptr;
    auto view = createAdView();
    if (!view)
        return nullptr;
    // Reports are matched to a slot by this tag alone. When createAdView gives nothing, the slot
    // keeps what it held.
    view->SetTag(index);
    view->SetADTask(this);
    mViews[index] = std::move(view);
    return mViews[index].get();
}

ADContainer* ADCacheTask::GetAvailableView(bool& isNew)
{
    EnsureViews();
    isNew = false;
    // With two slots the full mask is binary 11. A flag of 01 leaves slot 1 free, while 00 gives
    // slot 0 since the lower index is tried first.
    const int allSlots = (1 << BufferView_Count) - 1;
    if ((mUseVewFlag & allSlots) == allSlots)
        return nullptr;
    for (int i = 0; i < BufferView_Count; ++i) {
        if (isUseView(i))
            continue;
        if (!mViews[i]) {
            isNew = true;
            return CreateAvailableAdView(i);
        }
        return mViews[i].get();
    }
    return nullptr;
}

void ADCacheTask::SetLastError(ErrorCode error)
{
    if (auto* view = getLastRequestView())
        view->SetLastError(error);
}

ErrorCode ADCacheTask::GetLastError()
{
    auto* view = getLastRequestView();
    return view ? view->GetLastError() : ErrorCode::None;
}

void ADCacheTask::SetState(ADTask_State state)
{
    // Going back to None frees both slots but keeps the views, so GetAvailableView can hand them
    // out again.
    mState = state;
    if (state == ADTask_State::None)
        mUseVewFlag = 0;
}

bool ADCacheTask::FailRequest(const std::string& msg)
{
    OnAdLoadedFailed(msg);
    return false;
}

bool ADCacheTask::doRequest(bool isRetry)
{
    auto fields = GetUnitEventFields();
    fields["retry"] = isRetry ? "yes" : "no";
    IADManagerServices::Get().SendSampleEvent("adsdk_req", fields);
    setRetryCount(isRetry);
    SetLastError(ErrorCode::None);

    bool isNew = false;
    // A retry stays on the view that failed; a fresh request takes a free slot. An index of -1
    // makes getLastRequestView return null, which in turn makes IsCanRetry refuse.
    auto* view = isRetry ? getLastRequestView() : GetAvailableView(isNew);
    if (!view) {
        mRequestViewIndex = -1;
        return FailRequest("no avaiable view found!");
    }
    int slot = view->GetTag();
    // A reused view has already made a request, so networks that allow one request per instance
    // get a new view in the same slot. A view still marked in use is not destroyed, because it may
    // hold a loaded ad.
    if (!isNew && isAlwaysCreateIntance()) {
        if (isUseView(slot))
            return FailRequest("Need recreate instance but only used view found!");
        Log(" Need recreate instance");
        view->Destroy();
        view = CreateAvailableAdView(slot);
        if (!view) {
            mRequestViewIndex = -1;
            return FailRequest("no avaiable view found!");
        }
    }
    // Index and bit are set before StartRequest, since a report that arrives during that call is
    // dropped unless the slot is marked.
    mRequestViewIndex = slot;
    setUseView(slot, true);
    if (view->IsAutoShowByPlatform())
        view->HideView();

    // Results 0 to 3 simulate a failure without calling StartRequest; any other value sends the
    // real request. The simulated error is written through SetLastError, which needs
    // mRequestViewIndex to point at this view already.
    switch (getImateResult(mTotalRequestCnt - 1)) {
    case 0:
        Log(" 模拟请求: 失败");
        break;
    case 1:
        SetLastError(ErrorCode::NotFill);
        Log(" 模拟请求: No Fill");
        break;
    case 2:
        SetLastError(ErrorCode::Frenquent);
        Log(" 模拟请求: Too Frenquent");
        break;
    case 3:
        SetLastError(ErrorCode::ServerError);
        Log(" 模拟请求: Server Error");
        break;
    default:
        view->StartRequest();
        return true;
    }
    // The simulated failure bypasses HandleOnAdLoadFailed, so the slot has to be freed here.
    setUseView(slot, false);
    return FailRequest("test imate result return false");
}

std::string ADCacheTask::RetryField() const
{
    if (!IsRetry || _lastError == ErrorCode::None)
        return "no";
    return _lastError == ErrorCode::NotFill ? "no_fill" : "error";
}

void ADCacheTask::HandleOnAdLoaded(ADContainer& view, const std::string&)
{
    auto fields = GetUnitEventFields();
    fields["fill_status"] = "success";
    fields["retry"] = RetryField();
    IADManagerServices::Get().SendSampleEvent("adsdk_fill", fields);
    ADSDKLog::Log(LOG_FORAMT_SPAN + mId + ": " + getADViewName(view) + " HandleOnAdLoaded" + InvalidMark(view));
    // A load after a timeout or a replaced request: the task has moved on.
    if (isUseView(view))
        OnAdLoaded();
}

void ADCacheTask::HandleOnAdLoadFailed(ADContainer& view, const std::string& msg, int rawErrorCode)
{
    auto fields = GetUnitEventFields();
    auto error = view.GetLastError();
    if (error == ErrorCode::TimerOutNotRetry)
        fields["fill_status"] = "timeout";
    else if (error == ErrorCode::NotFill)
        fields["fill_status"] = "no_fill";
    else
        fields["fill_status"] = "error_" + std::to_string(rawErrorCode) + "_" + msg;
    // RetryField reads the error of the previous failure, so it must run before _lastError takes
    // the new one.
    fields["retry"] = RetryField();
    _lastError = error;
    IADManagerServices::Get().SendSampleEvent("adsdk_fill", fields);
    LogView(view, " HandleOnAdLoadFailed : " + msg + InvalidMark(view));
    // The fill event has gone out by now even for a late report; only the task's own state is
    // shielded from it.
    if (!isUseView(view))
        return;
    // Freed before the failure is passed on, because a retry on a network that needs a new
    // instance is refused while the bit is set.
    setUseView(view, false);
    if (rawErrorCode == RawError::None)
        OnAdLoadedFailed(msg);
    else
        OnAdLoadedFailed(msg, rawErrorCode);
}

void ADCacheTask::HandleOnAdClicked(ADContainer& view)
{
    LogView(view, " HandleOnAdClicked" + InvalidMark(view));
    if (mParent)
        mParent->OnAdClicked(*this);
}

void ADCacheTask::HandleOnAdShow(ADContainer& view)
{
    LogView(view, " HandleOnAdShow" + InvalidMark(view));
    if (mParent)
        mParent->OnAdShow(*this);
}

void ADCacheTask::HandleOnAdClosed(ADContainer& view, const std::string& msg)
{
    // Read before the bit is cleared, as it decides whether the group hears of the close. A view
    // no longer in use is just destroyed.
    bool inUse = isUseView(view);
    LogView(view, " HandleOnAdClosed : " + msg + InvalidMark(view));
    setUseView(view, false);
    if (!inUse) {
        view.Destroy();
        return;
    }
    if (mParent)
        mParent->OnAdClosed(*this);
}

void ADCacheTask::HandleOnAdLeavingApplication(ADContainer& view, const std::string& msg)
{
    LogView(view, " HandleOnAdLeavingApplication : " + msg + InvalidMark(view));
    if (mParent)
        mParent->OnAdLeavingApplication(*this);
}

void ADCacheTask::HandleOnRewarded(ADContainer& view, const std::any& data, const std::string& dataClazz)
{
    LogView(view, " HandleOnRewarded : data type " + dataClazz + InvalidMark(view));
    if (mParent)
        mParent->OnRewarded(*this, data, dataClazz);
}

void ADCacheTask::HandleOnNotRewarded(ADContainer&, const std::any& data, const std::string& dataClazz)
{
    if (mParent)
        mParent->OnNotRewarded(*this, data, dataClazz);
}

bool ADCacheTask::IsCanRetry(const RawError&)
{
    Log(" 已经重试次数: " + std::to_string(mRetryCount) + "/" + std::to_string(mMaxRetryCount));
    // With a maximum of 1 the first request runs at count 0 and may be retried; the retry raises
    // the count to 1 and its failure ends here.
    if (mRetryCount >= mMaxRetryCount) {
        Log(" 超出重试次数, 终止重试!");
        return false;
    }
    auto* view = getLastRequestView();
    if (!view) {
        Log(" 未知错误, 终止重试!");
        return false;
    }
    auto error = view->GetLastError();
    if (error == ErrorCode::TimerOutNotRetry || (error == ErrorCode::NotFill && mIsStopWhenNoFill)) {
        Log(" 由于" + IADManagerServices::Get().GetMsgFromMsg(error) + ", 终止重试!");
        return false;
    }
    return true;
}

void ADCacheTask::OnMonitorTimeout()
{
    Log("OnMonitorTimeout setLastError TimerOutNotRetry");
    // The error goes in first because IsCanRetry reads it and refuses to retry after a timeout.
    // Freeing the slot makes a report that still arrives from this view count as late.
    SetLastError(ErrorCode::TimerOutNotRetry);
    auto* view = getLastRequestView();
    if (!view)
        return;
    setUseView(*view, false);
    OnAdLoadedFailed("MonitorTimeout");
}

void ADCacheTask::doShow()
{
    EnsureViews();
    // A loaded ad wins over an expired one, which is shown only when no slot is in state S_OK.
    // With neither, mShowViewIndex stays and the view already there is shown again.
    int chosen = -1;
    for (int i = 0; i < BufferView_Count && chosen == -1; ++i)
        if (mViews[i] && mViews[i]->GetState() == ADTask_State::S_OK)
            chosen = i;
    if (chosen == -1)
        for (int i = 0; i < BufferView_Count; ++i)
            if (mViews[i] && mViews[i]->GetState() == ADTask_State::Expire)
                chosen = i;
    int previous = mShowViewIndex;
    if (chosen != -1)
        mShowViewIndex = chosen;
    // Switching from slot 0 to slot 1 releases slot 0 completely, so the next request can build a
    // new view there while slot 1 is on screen.
    if (previous != -1 && previous != mShowViewIndex && mViews[previous]) {
        setUseView(previous, false);
        mViews[previous]->HideView();
        mViews[previous]->Destroy();
        mViews[previous].reset();
    }
    if (auto* view = ViewAt(mShowViewIndex))
        view->ShowView();
}

void ADCacheTask::doClose()
{
    if (ViewAt(mShowViewIndex)) {
        // The bit is cleared along with the view; otherwise the emptied slot would still count as
        // taken.
        setUseView(mShowViewIndex, false);
        mViews[mShowViewIndex]->Destroy();
        mViews[mShowViewIndex].reset();
    }
    mShowViewIndex = -1;
}

void ADCacheTask::doUnInit()
{
    for (auto& view : mViews)
        if (view)
            view->Destroy();
    mViews.clear();
    mUseVewFlag = 0;
    mShowViewIndex = -1;
}

}
