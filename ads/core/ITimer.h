#pragma once
#include "engine/core/Handle.h"

#include <string>

namespace ADSDK {

// Called by ADTimer when a timer set with this callback is due. Timers keep their callbacks by
// handle, so one destroyed while its timer is still set is skipped instead of called.
class ITimer {
public:
    virtual void OnTimer(const std::string& timerID) = 0;
    virtual const engine::AliveToken& GetAliveToken() const = 0;

protected:
    ~ITimer() = default;
};

}
