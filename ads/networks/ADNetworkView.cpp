/*
 * Holds the parts of the network views that need no template: thread ids, the state checks for
 * loads and failures, and the release of callbacks.
 */
#include "ads/networks/ADNetworkView.h"

#include "ads/core/ADSDKLog.h"

#include <atomic>

namespace ADSDK {

int ADNetworkView::CurrentThreadID()
{
    static std::atomic<int> next { 1 };
    // Initialised once per thread, so the counter moves only on a thread's first call: the first
    // thread gets 1, the next 2.
    thread_local const int id = next++;
    return id;
}

ADNetworkView::ADNetworkView()
    : mThreadID(CurrentThreadID())
{ }

void ADNetworkView::LogMove(const std::string& moveLine, int mainThreadID)
{
    ADSDKLog::Log(moveLine + std::to_string(CurrentThreadID()) + ", mainThreadID = " + std::to_string(mainThreadID));
}

void ADNetworkView::Warn(const char* text)
{
    ADSDKLog::Log("warning...." + GetName() + "[" + std::to_string(GetTag()) + text);
}

void ADNetworkView::AcceptLoad(const char* droppedText)
{
    if (mState == ADTask_State::Requesting) {
        HandleOnAdLoaded("");
        return;
    }
    if (droppedText)
        Warn(droppedText);
}

void ADNetworkView::AcceptFailure(
    const std::string& errorMsg, int rawErrorCode, ErrorCode error, const char* droppedText)
{
    if (mState == ADTask_State::E_FAIL) {
        Warn(droppedText);
        return;
    }
    // Stored before the report, so that whoever handles the failure can already read the code.
    SetLastError(error);
    HandleOnAdLoadFailed(errorMsg, rawErrorCode);
}

void ADNetworkView::ClearCallbacks(PluginAdEvent& ad)
{
    ad.onAdLoaded = nullptr;
    ad.onAdLoadFailed = nullptr;
    ad.onAdClick = nullptr;
    ad.onAdShow = nullptr;
    ad.onAdShowFailed = nullptr;
    ad.onAdClosed = nullptr;
    ad.onAdClickDislike = nullptr;
    ad.onAdLeavingApplication = nullptr;
    // Rewarded ads have two more callbacks; for other formats the cast gives null.
    if (auto* reward = dynamic_cast<PluginRewardAdEvent*>(&ad)) {
        reward->onAdReward = nullptr;
        reward->onAdNotReward = nullptr;
    }
}

}
