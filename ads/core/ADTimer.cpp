/*
 * Keeps a list of repeating timers and fires the due ones on Loom's tick. The constructor hooks
 * the tick; OnTimerTrigger copies the due entries and passes them in turn to TriggerTimer, which
 * stamps the live entry and then calls its callback.
 */
#include "ads/core/ADTimer.h"

#include "engine/core/Engine.h"
#include "foundation/Loom.h"

#include <algorithm>
#include <cmath>

namespace ADSDK {

ADTimer::ADTimer(engine::Engine&)
{
    Loom::SetTimerHook([] {
        if (engine::Engine::Exists())
            Instance().OnTimerTrigger();
    });
}

// One table per run: a new engine starts with no timers.
ADTimer& ADTimer::Instance() { return engine::Engine::Current().GetService<ADTimer>(); }

void ADTimer::SetTimer(int seconds, const std::string& timerID, ITimer* callback)
{
    // Removing first keeps ids unique; a timer set again moves to the end and waits a full period
    // from now.
    StopTimer(timerID);
    auto now = NowSeconds();
    mTimers.push_back({ timerID, now, seconds, engine::Handle<ITimer>(callback), now });
}

void ADTimer::StopTimer(const std::string& timerID)
{
    std::erase_if(mTimers, [&](const TimerInfo& info) { return info.timerID == timerID; });
}

const TimerInfo* ADTimer::getTimerInfoByTimerID(const std::string& timerID) const
{
    auto it
        = std::find_if(mTimers.begin(), mTimers.end(), [&](const TimerInfo& info) { return info.timerID == timerID; });
    return it == mTimers.end() ? nullptr : &*it;
}

void ADTimer::OnTimerTrigger()
{
    if (mTimers.empty())
        return;
    auto now = NowSeconds();
    // Copies, because a callback may set or stop timers and so change mTimers while the due ones
    // are being fired.
    std::vector<TimerInfo> due;
    for (const auto& info : mTimers)
        if (info.timerCallback && now - info.lastTriggerTime >= info.timeEclapseSecond)
            due.push_back(info);
    for (const auto& info : due)
        TriggerTimer(info, now);
}

void ADTimer::TriggerTimer(const TimerInfo& info, int64_t now)
{
    // Matching the callback too leaves alone a timer that an earlier callback set again for
    // another listener. A late tick fires once, with no catching up.
    for (auto& entry : mTimers)
        if (entry.timerID == info.timerID && entry.timerCallback == info.timerCallback)
            entry.lastTriggerTime = now;
    // The callback may have gone with an earlier callback of this tick.
    if (auto* callback = info.timerCallback.Get())
        callback->OnTimer(info.timerID);
}

int64_t ADTimer::GetTimeStamp()
{
    using namespace std::chrono;
    auto sinceEpoch = duration<double, std::milli>(Clock().time_since_epoch()).count();
    return static_cast<int64_t>(std::llround(sinceEpoch));
}

}
