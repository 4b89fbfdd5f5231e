#pragma once
#include "ads/core/ADCacheTask.h"
#include "ads/core/ADGroup.h"
#include "ads/core/ADSDKLog.h"

namespace ADSDK {

// For networks whose view knows best whether its ad is ready: the task answers the state of its
// last requested view (E_FAIL without one), so the core's expiry check does not run through it,
// and a request whose view turns ready counts as loaded at that read, load event or not.
template <class Base> class PolledStateTask : public Base {
public:
    using Base::Base;

    ADTask_State GetState() override
    {
        auto* view = this->getLastRequestView();
        if (!view)
            return ADTask_State::E_FAIL;
        auto viewState = view->GetState();
        // Worded now: finishing the group below may end with the view destroyed.
        auto line = view->GetName() + "状态：" + ADTask::GetStateDesc(viewState);
        if (viewState == ADTask_State::S_OK && this->GetStateWithoutCheck() == ADTask_State::Requesting) {
            this->SetState(ADTask_State::S_OK);
            // A load found by polling is a load: without its time the task's own expiry check
            // would read the fresh ad as expired.
            this->mLoadTime = ADTask::Now();
            if (auto* group = this->GetADGroup())
                group->OnAdTaskLoaded(*this, true);
        }
        ADSDKLog::Log(line);
        return viewState;
    }
};

// Seconds a Huawei unit must wait after a failure with this error before it is requested again;
// 0 for no minimum.
int HwAdMinRetryIntervalTime(ErrorCode lastError);

// Huawei's minimum retry interval, by the error of the task's last requested view.
template <class Base> class HwAdRetryIntervalTask : public Base {
public:
    using Base::Base;

    int GetMinRetryIntervalTime(const RawError&) override { return HwAdMinRetryIntervalTime(this->GetLastError()); }
};

}
