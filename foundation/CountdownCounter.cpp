/*
 * Drives the registered counters from one shared routine and calls a counter's action when its
 * count of ticks reaches its limit. Registering starts the routine if none runs; removing the last
 * counter or calling StopCountDown ends it through that run's own stop flag.
 */
#include "foundation/CountdownCounter.h"

void CountdownCounter::OnSingletonInit()
{
    MonoSingleton::OnSingletonInit();
    _counters.clear();
}

void CountdownCounter::RegisterCounter(
    const std::string& key, int intervalSecond, std::function<void()> counterAction, bool force)
{
    if (!counterAction || key.empty())
        return;
    auto counter = std::make_shared<Counter>(intervalSecond, std::move(counterAction));
    auto it = _counters.find(key);
    if (it == _counters.end())
        _counters.emplace(key, std::move(counter));
    else if (force)
        it->second = std::move(counter);
    // Reached even when an existing key was kept, so any valid registration restarts a stopped
    // countdown.
    StartTick();
}

void CountdownCounter::UnRegisterCounter(const std::string& key)
{
    _counters.erase(key);
    if (_counters.empty())
        Idle();
}

// Counters stay registered and keep their counts for the next run.
void CountdownCounter::StopCountDown() { Idle(); }

void CountdownCounter::Idle()
{
    _timing = false;
    _stopCountDown = true;
    _counterTotal = 0;
    // Only the routine that was running sees this flag; a run started later has its own.
    if (_runStopped)
        *_runStopped = true;
}

void CountdownCounter::StartTick()
{
    if (_timing || _counters.empty())
        return;
    _counterTotal = 0;
    _stopCountDown = false;
    _runStopped = std::make_shared<bool>(false);
    engine::StartRoutine(this, Tick(_runStopped));
}

engine::Routine CountdownCounter::Tick(std::shared_ptr<bool> stopped)
{
    _timing = true;
    for (;;) {
        if (*stopped)
            co_return;
        DeliverTick();
        // An action may have stopped this run during delivery; leaving here avoids one more wait.
        if (*stopped)
            co_return;
        co_await engine::WaitForSeconds { intervalSeconds };
    }
}

void CountdownCounter::DeliverTick()
{
    if (_counterTotal++ == 0)
        return; // the run's first tick comes at its start: counters see theirs a tick later
    if (!_counters.empty()) {
        auto snapshot = _counters; // actions may register and unregister, also themselves
        for (auto& [key, counter] : snapshot) {
            // Counts ticks, not measured time: after a call the count returns to 0, so a limit of
            // 3 calls on every third tick. A limit of 0 or 1 calls on each tick.
            if (++counter->_counter >= counter->_intervalSeconds) {
                counter->_counterAction();
                counter->_counter = 0;
            }
        }
    }
    // Checked after the actions, since they may have removed the last counter.
    if (_counters.empty())
        Idle();
}
