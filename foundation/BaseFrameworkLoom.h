#pragma once
#include "foundation/MainThreadQueue.h"
#include "foundation/MonoSingleton.h"

#include <atomic>
#include <functional>

namespace BaseFramework {

// The foundation's dispatcher: runs actions on the main thread in the next frame or after a
// delay, and runs work on pool threads, at most MaxThreads at once. Start-up creates it; the
// queues live for the process, so worker threads may queue before or without touching it.
//
//     Loom::RunAsync([=] {
//         auto bytes = Encode(pixels);
//         Loom::QueueOnMainThread([self, bytes] { if (self) self->Show(bytes); });
//     });
class Loom : public MonoSingleton<Loom> {
public:
    static inline std::atomic<int> MaxThreads { 8 };

    // Any thread. |seconds| <= 0.001 runs in the next frame; otherwise after that much game time.
    static void QueueOnMainThread(std::function<void()> action, float seconds = 0);
    // Runs `action` on a pool thread; waits while MaxThreads are running. An exception the
    // action lets out is written to the engine console.
    static void RunAsync(std::function<void()> action);
    // Creates the dispatcher (through Instance) on the main thread.
    void Init() { }

    static int RunningThreads() { return _numThreads.load(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    static MainThreadQueue& Queue();
    static inline std::atomic<int> _numThreads { 0 };
};

}
