#pragma once
#include "ads/core/ADEnums.h"

#include <vector>

namespace ADSDK {

// Told once when a network's start has finished.
class InitEventNotify {
public:
    virtual ~InitEventNotify() = default;
    virtual void onSDKInit(bool bSuccess) = 0;
};

// The state of a network start that completes later, with the listeners waiting for it.
class ADPlatformSDKInitHelper {
public:
    ADPlatformSDKInitState getInitState() const { return mInitState; }
    void SetInitState(ADPlatformSDKInitState state) { mInitState = state; }
    // False while a start runs or after one succeeded; otherwise marks the start begun.
    bool StartInit();
    // Records the outcome and tells every listener once.
    void OnInit(bool success);
    void addInitEventNotify(InitEventNotify* notify);
    void removeInitEventNotify(InitEventNotify* notify);

private:
    ADPlatformSDKInitState mInitState = ADPlatformSDKInitState::None;
    std::vector<InitEventNotify*> mNotifys;
};

}
