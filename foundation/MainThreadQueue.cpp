/*
 * Holds work until the main thread can run it, and starts capped background work. Add and
 * AddDelayed append under a list's lock; RunPass takes what is ready under the same lock, releases
 * it, then runs the batch through RunGuarded. That lets a running action queue more work without
 * deadlocking on a mutex its own thread holds.
 */
#include "foundation/MainThreadQueue.h"

#include "engine/core/Engine.h"
#include "foundation/Log.h"

#include <chrono>
#include <exception>
#include <stdexcept>
#include <thread>
#include <utility>

namespace BaseFramework {

void MainThreadQueue::Add(Action action)
{
    std::lock_guard lock(_actionsMutex);
    _actions.push_back(std::move(action));
}

void MainThreadQueue::AddDelayed(Action action, float seconds)
{
    DelayedQueueItem item;
    item.action = std::move(action);
    item.seconds = seconds;
    // Time is fixed here only when the clock can be read; otherwise timed stays false and RunPass
    // fixes it.
    if (engine::Engine::Exists() && engine::Engine::Current().IsMainThread()) {
        item.Time = engine::Engine::Current().GetTime() + seconds;
        item.timed = true;
    }
    std::lock_guard lock(_delayedMutex);
    _delayed.push_back(std::move(item));
}

void MainThreadQueue::RunPass(float now, std::string_view owner)
{
    {
        std::lock_guard lock(_actionsMutex);
        _currentActions.clear();
        // The swap leaves _actions empty, so whatever Add appends during the loop below cannot
        // alter the vector being iterated.
        _currentActions.swap(_actions);
    }
    for (const auto& action : _currentActions)
        RunGuarded(action, owner);
    // Destroys the captures now instead of keeping them alive until the next pass.
    _currentActions.clear();

    {
        std::lock_guard lock(_delayedMutex);
        _currentDelayed.clear();
        // Taken by position, keeping the order of the rest.
        size_t kept = 0;
        for (auto& item : _delayed) {
            // An item of 2 seconds first seen at now = 10 becomes due at 12; one of -1 gets 9 and
            // runs in this same pass.
            if (!item.timed) {
                item.Time = now + item.seconds;
                item.timed = true;
            }
            if (item.Time <= now)
                _currentDelayed.push_back(std::move(item));
            else
                _delayed[kept++] = std::move(item);
        }
        _delayed.resize(kept);
    }
    for (const auto& item : _currentDelayed)
        RunGuarded(item.action, owner);
    _currentDelayed.clear();
}

// Leaves the batch a pass has already taken alone, so an action may call this while that batch is
// iterated.
void MainThreadQueue::Clear()
{
    {
        std::lock_guard lock(_actionsMutex);
        _actions.clear();
    }
    std::lock_guard lock(_delayedMutex);
    _delayed.clear();
}

void MainThreadQueue::RunGuarded(const Action& action, std::string_view owner)
{
    // A failing action must not cost the rest of the frame's batch.
    try {
        if (action)
            action();
    } catch (const std::exception& error) {
        Log::E(LogTag::Named { owner }, "queued action failed: {0}", error.what());
    } catch (...) {
        Log::E(LogTag::Named { owner }, "queued action failed");
    }
}

void RunCapped(std::atomic<int>& running, const std::atomic<int>& limit, std::function<void()> work,
    std::function<void(const std::exception&)> onError)
{
    // The limit is read again on each turn, so raising it releases a waiting caller.
    while (running.load() >= limit.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Counted before the thread exists, so one that has not begun its work already takes a place.
    ++running;
    // The detached thread refers to the counter, which must outlive it. onError runs on that
    // thread and must not throw.
    std::thread([&running, work = std::move(work), onError = std::move(onError)] {
        try {
            work();
        } catch (const std::exception& error) {
            if (onError)
                onError(error);
        } catch (...) {
            if (onError)
                onError(std::runtime_error("unknown exception"));
        }
        --running;
    }).detach();
}

}
