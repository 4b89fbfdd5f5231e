/*
 * Collects steps, runs them as a routine on the host and clears the task for reuse. Execute goes
 * to the manager, which fills in a missing host, lists the task and calls back into
 * ExecuteInternal; that starts Run, which walks the steps and ends in Finish. A step can recycle
 * the task while Run is still inside it, so Run holds the alive flag of this use and checks it
 * before it touches members again.
 */
#include "foundation/CoroutineTask.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/CoroutineTaskManager.h"

namespace BaseFramework {

CoroutineTask* CoroutineTask::SetBehaviour(engine::Component* host)
{
    _behaviour = host;
    return this;
}

CoroutineTask* CoroutineTask::SetMin(float seconds)
{
    _min = seconds;
    return this;
}

CoroutineTask* CoroutineTask::Delay() { return AddWait(RunAll({})); }

CoroutineTask* CoroutineTask::Delay(std::function<bool()> condition)
{
    return AddWait(PollCondition(std::move(condition)));
}

CoroutineTask* CoroutineTask::Next(std::function<void()> action)
{
    streams.push_back(CoroutineTaskStream::Create()->Set(std::move(action)));
    return this;
}

CoroutineTask* CoroutineTask::AddWait(engine::Routine routine)
{
    streams.push_back(CoroutineTaskStream::Create()->Set(std::move(routine)));
    return this;
}

CoroutineTask* CoroutineTask::Execute()
{
    CoroutineTaskManager::Instance()->Execute(this);
    return this;
}

bool CoroutineTask::ShouldRecycle() const
{
    auto* host = _behaviour.Get();
    return !host || !host->GetGameObject()->IsActiveInHierarchy();
}

void CoroutineTask::ExecuteInternal()
{
    // A second Execute on a running or finished task does nothing, so the steps can't be started
    // twice.
    if (GetStatus() != TaskStatus::Unexecuted)
        return;
    Start();
    auto* host = _behaviour.Get();
    if (!host || !host->IsActiveAndEnabled())
        return; // stays executing until the manager recycles it
    // The routine may finish the task, and so recycle or even delete it, before StartRoutine returns.
    auto use = GetAliveToken().Flag();
    // Run can reach its first wait, or its end, inside this call. The handle is stored only if the
    // task is still in the same use; otherwise it would land in a recycled task.
    auto routine = engine::StartRoutine(host, Run(use));
    if (use->alive.load())
        _coroutine = routine;
}

engine::Routine CoroutineTask::Run(std::shared_ptr<engine::AliveFlag> use)
{
    // `use` turns false when the task is recycled (finished, cancelled or by the manager) under
    // the routine's feet; from then on the task may belong to someone else.
    const float start = engine::Time::GetRealtimeSinceStartup();
    if (streams.empty()) {
        if (_min != 0)
            co_await engine::WaitForSeconds { _min };
        else
            co_await engine::NextFrame {};
    } else {
        for (size_t i = 0; i < streams.size(); ++i) {
            auto* step = streams[i];
            if (step->streamType == CoroutineTaskStream::StreamType::Wait && step->enumerator.IsValid()) {
                // Moved out first, because recycling disposes the step and resets its enumerator,
                // which would destroy the routine being awaited.
                auto wait = std::move(step->enumerator);
                co_await std::move(wait);
            } else if (step->streamType == CoroutineTaskStream::StreamType::Action && step->action) {
                // Copied, because the action may recycle the task and so clear the very function
                // that is running.
                auto action = step->action;
                action();
            }
            // Must come before the loop reads streams again, which may by now be empty or hold
            // another use's steps.
            if (!use->alive.load())
                co_return;
        }
        // Fills up the least run time: with _min at 2 and steps that took 0.5 s, frames pass for
        // about 1.5 s more.
        while (engine::Time::GetRealtimeSinceStartup() - start < _min) {
            co_await engine::NextFrame {};
            if (!use->alive.load())
                co_return;
        }
    }
    // The branch without steps has no check of its own after its wait, so this one covers it.
    if (use->alive.load())
        Finish();
}

void CoroutineTask::OnRecycle()
{
    Task::OnRecycle();
    // The handle is still empty when the task ended in its first run, and a host that is gone
    // leaves nothing to stop.
    if (_coroutine && _behaviour)
        engine::StopRoutine(_coroutine);
    _behaviour.Reset();
    _coroutine = {};
    // The list is detached before the steps are disposed, so the task holds no pointers to steps
    // already back in their pool.
    auto steps = std::move(streams);
    streams.clear();
    for (auto* step : steps)
        step->Dispose();
    _min = 0;
    if (auto* manager = CoroutineTaskManager::Instance())
        manager->Forget(this);
}

// Static, with its argument by value: the routines live in this routine's own frame and don't
// depend on the task's members.
engine::Routine CoroutineTask::RunAll(std::vector<engine::Routine> routines)
{
    if (routines.empty())
        co_await engine::NextFrame {};
    for (auto& routine : routines) {
        if (routine.IsValid())
            co_await std::move(routine);
        else
            co_await engine::NextFrame {};
    }
}

engine::Routine CoroutineTask::WaitSeconds(std::vector<float> seconds)
{
    if (seconds.empty())
        co_await engine::NextFrame {};
    for (float s : seconds) {
        if (s > 0)
            co_await engine::WaitForSeconds { s };
        else
            co_await engine::NextFrame {};
    }
}

engine::Routine CoroutineTask::PollCondition(std::function<bool()> condition)
{
    if (!condition) {
        co_await engine::NextFrame {};
        co_return;
    }
    // Tested before the first wait, so a condition that is already true costs no frame.
    while (!condition())
        co_await engine::NextFrame {};
}

}
