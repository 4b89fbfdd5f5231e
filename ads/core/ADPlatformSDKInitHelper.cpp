/*
 * Guards a network start that completes later, and passes its outcome to the waiting listeners.
 * StartInit claims the start, and OnInit stores the result and empties the list. The listeners are
 * not owned, so each must stay alive until it has been told or removed.
 */
#include "ads/core/ADPlatformSDKInitHelper.h"

#include <algorithm>

namespace ADSDK {

bool ADPlatformSDKInitHelper::StartInit()
{
    if (mInitState == ADPlatformSDKInitState::Initializing || mInitState == ADPlatformSDKInitState::Success)
        return false;
    mInitState = ADPlatformSDKInitState::Initializing;
    return true;
}

void ADPlatformSDKInitHelper::OnInit(bool success)
{
    mInitState = success ? ADPlatformSDKInitState::Success : ADPlatformSDKInitState::Failure;
    // A copy, so a listener may add or remove listeners while it is told.
    auto notifys = mNotifys;
    // Emptied before the calls, so a listener added from inside onSDKInit stays queued for the
    // next outcome.
    mNotifys.clear();
    for (auto* notify : notifys)
        notify->onSDKInit(success);
}

void ADPlatformSDKInitHelper::addInitEventNotify(InitEventNotify* notify)
{
    if (notify)
        mNotifys.push_back(notify);
}

void ADPlatformSDKInitHelper::removeInitEventNotify(InitEventNotify* notify)
{
    // Takes out every entry of the pointer, since adding does not check for duplicates.
    mNotifys.erase(std::remove(mNotifys.begin(), mNotifys.end(), notify), mNotifys.end());
}

}
