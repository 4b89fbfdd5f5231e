#pragma once
#include "engine/core/Component.h"
#include "foundation/MainThreadQueue.h"

#include <atomic>
#include <functional>

// The game's and the ad SDK's dispatcher, on the object "Loom_For_ADSDK": actions for the main
// thread (next frame, or after game seconds), capped pool work, and a one-second tick that
// drives the ad SDK's timers. Made on first use; UnInit ends it and a later use makes a fresh
// one. The queues live for the process, so any thread may queue; the scene object is only ever
// made on the main thread. The ad SDK, which shares the dispatcher with downloads, colouring and
// HTTP replies, stops only the tick (StopTick); the next Initialize starts it again.
class Loom : public engine::Component {
public:
    static inline std::atomic<int> maxThreads { 8 };

    static void Initialize();
    static void UnInit();
    // Ends the one-second tick and keeps the dispatcher with everything queued on it.
    static void StopTick();
    // The live dispatcher, made when missing; null when it was disabled, or off the main thread
    // before the main thread has made it.
    static Loom* Current();

    // Any thread. Exactly 0 runs in the next frame; any other value (negative too) is a delayed
    // item due that many game seconds from now. Dropped when there is no live dispatcher.
    static void QueueOnMainThread(std::function<void()> action);
    static void QueueOnMainThread(std::function<void()> action, float seconds);
    // Runs `action` on a pool thread; waits while maxThreads are running.
    static void RunAsync(std::function<void()> action);

    // What the one-second tick calls: the ad SDK sets its timer trigger here.
    static void SetTimerHook(std::function<void()> hook);
    void OnTimer();

    static int RunningThreads() { return numThreads.load(); }

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct State;
    static State& RunState();
    static BaseFramework::MainThreadQueue& Queue();
    static void Enqueue(std::function<void()> action, float seconds);
    static void StartTick(Loom& loom);

    static inline std::atomic<int> numThreads { 0 };
    static inline std::atomic<Loom*> _current { nullptr };
};
