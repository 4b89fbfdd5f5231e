#pragma once
#include "engine/routine/Routine.h"
#include "foundation/MonoSingleton.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

// One shared tick, once a second of game time while any counter is registered, that drives
// keyed repeating counters: each fires its action every `intervalSecond` ticks.
class CountdownCounter : public BaseFramework::MonoSingleton<CountdownCounter> {
public:
    CountdownCounter() = default;

    // With `force`, an existing counter of the key is replaced (and restarts); otherwise kept.
    void RegisterCounter(const std::string& key, int intervalSecond, std::function<void()> counterAction, bool force);
    void UnRegisterCounter(const std::string& key);
    void StopCountDown();

    bool IsTiming() const { return _timing; }
    bool HasCounter(const std::string& key) const { return _counters.contains(key); }

    void OnSingletonInit() override;

    float intervalSeconds = 1;

private:
    class Counter {
    public:
        Counter(int interval, std::function<void()> action)
            : _counterAction(std::move(action))
            , _intervalSeconds(interval)
        { }
        int _counter = 0;
        std::function<void()> _counterAction;
        int _intervalSeconds;
    };

    void StartTick();
    engine::Routine Tick(std::shared_ptr<bool> stopped);
    void DeliverTick();
    void Idle();

    std::map<std::string, std::shared_ptr<Counter>> _counters;
    std::shared_ptr<bool> _runStopped; // the stop flag of the running tick routine
    bool _stopCountDown = false;
    int _counterTotal = 0;
    bool _timing = false;
};
