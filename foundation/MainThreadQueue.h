#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <string_view>
#include <vector>

namespace BaseFramework {

// The two lists a dispatcher drains once per frame on the main thread: actions for the next
// frame, and actions due at a game time. Any thread may add; each list has its own lock, held
// only to append or to take the due items, never while an action runs.
class MainThreadQueue {
public:
    using Action = std::function<void()>;

    void Add(Action action);
    // Due `seconds` of game time from now. A worker thread cannot read the game clock, so its
    // items count from the start of the next pass.
    void AddDelayed(Action action, float seconds);
    // Runs this frame's actions, then the delayed ones that are due at `now` (game seconds).
    // An action that throws is logged under `owner` and the rest still run. Actions queued
    // while the pass runs wait for the next frame.
    void RunPass(float now, std::string_view owner);
    void Clear();

private:
    struct DelayedQueueItem {
        float Time = 0; // game seconds at which it is due
        Action action;
        bool timed = false; // false until the main thread fixes Time from `seconds`
        float seconds = 0;
    };

    static void RunGuarded(const Action& action, std::string_view owner);

    std::mutex _actionsMutex;
    std::vector<Action> _actions;
    std::vector<Action> _currentActions; // main thread only
    std::mutex _delayedMutex;
    std::vector<DelayedQueueItem> _delayed;
    std::vector<DelayedQueueItem> _currentDelayed; // main thread only
};

// Runs work on a pool thread while at most `limit` run at once; the caller sleeps in 1 ms
// steps while the limit is reached. The count is given back however the work ends.
void RunCapped(std::atomic<int>& running, const std::atomic<int>& limit, std::function<void()> work,
    std::function<void(const std::exception&)> onError);

}
