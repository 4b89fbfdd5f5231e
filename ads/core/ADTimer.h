#pragma once
#include "ads/core/ITimer.h"
#include "engine/core/Forward.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ADSDK {

struct TimerInfo {
    std::string timerID;
    int64_t startTime = 0; // Unix seconds
    int timeEclapseSecond = 0; // period
    engine::Handle<ITimer> timerCallback;
    int64_t lastTriggerTime = 0; // Unix seconds
};

// Second-resolution repeating timers of the ad SDK (request timeouts, banner refresh), keyed by
// ids that are shared by every placement. Loom's one-second tick drives them; a timer repeats
// until it is stopped, and every user stops its timer when it fires.
class ADTimer {
public:
    explicit ADTimer(engine::Engine& engine);
    static ADTimer& Instance();

    // Replaces a timer of the same id.
    void SetTimer(int seconds, const std::string& timerID, ITimer* callback);
    void StopTimer(const std::string& timerID);
    // Null when no timer has that id.
    const TimerInfo* getTimerInfoByTimerID(const std::string& timerID) const;

    // The tick: fires every timer whose period has passed since it last fired, in the order
    // they were set. A timer found due is fired in this tick even when an earlier callback of
    // the same tick stopped it.
    void OnTimerTrigger();
    void TriggerTimer(const TimerInfo& info, int64_t now);

    // Milliseconds since 1970-01-01 UTC, from Clock.
    static int64_t GetTimeStamp();
    // The device clock the timers and the tasks read; tests replace it.
    static inline std::function<std::chrono::system_clock::time_point()> Clock
        = [] { return std::chrono::system_clock::now(); };

private:
    static int64_t NowSeconds() { return GetTimeStamp() / 1000; }

    std::vector<TimerInfo> mTimers; // in the order they were set
};

}
