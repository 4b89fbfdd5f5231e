#pragma once
#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "foundation/CoroutineTaskStream.h"
#include "foundation/Task.h"

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace BaseFramework {

template <typename W>
concept EngineWait = std::same_as<W, engine::NextFrame> || std::same_as<W, engine::EndOfFrame> || std::same_as<W,
    engine::WaitForSeconds> || std::same_as<W, engine::WaitForSecondsRealtime> || std::same_as<W,
    engine::WaitUntil> || std::same_as<W, engine::WaitWhile> || std::same_as<W,
    std::shared_ptr<engine::AsyncOperation>>;

// An ordered list of wait steps and action steps, run as one routine on a host component:
//
//     TaskHelper::Create<CoroutineTask>()->SetBehaviour(this)
//         ->Delay(0.5f)->Next([=] { Show(); })
//         ->Delay([=] { return IsLoaded(); })->Do([=] { Fade(); })
//         ->Execute();
//
// Consecutive action steps run in one frame, and the first run reaches the first wait inside
// Execute, so a task of actions only has finished when Execute returns. Seconds count game time;
// `min` (the least run time) counts real time. A task whose host goes inactive or away stops with
// it and goes back to its pool at the next scene unload, without finishing.
// Steps are added before Execute; the list does not change while the task runs.
class CoroutineTask : public Task<CoroutineTask> {
public:
    CoroutineTask() = default;
    explicit CoroutineTask(engine::Component* host)
        : _behaviour(host)
    { }

    engine::Component* GetBehaviour() const { return _behaviour.Get(); }
    CoroutineTask* SetBehaviour(engine::Component* host);
    float GetMin() const { return _min; }
    CoroutineTask* SetMin(float seconds);

    // One wait step of one frame.
    CoroutineTask* Delay();
    // One wait step that runs each routine to its end in turn (an empty one counts one frame).
    template <typename... Routines>
    requires(sizeof...(Routines) > 0 && (std::same_as<std::remove_cvref_t<Routines>, engine::Routine> && ...))
        CoroutineTask* Delay(Routines&&... routines)
    {
        std::vector<engine::Routine> list;
        (list.push_back(std::move(routines)), ...);
        return AddWait(RunAll(std::move(list)));
    }
    // One wait step that waits each engine wait in turn (a null operation counts one frame).
    template <EngineWait... Waits>
    requires(sizeof...(Waits) > 0) CoroutineTask* Delay(Waits... waits)
    {
        return AddWait(AwaitAll(std::move(waits)...));
    }
    // One wait step of each duration in turn, in game seconds (0 or less: one frame).
    template <typename... Seconds>
    requires(sizeof...(Seconds) > 0 && (std::is_arithmetic_v<Seconds> && ...)) CoroutineTask* Delay(Seconds... seconds)
    {
        return AddWait(WaitSeconds({ static_cast<float>(seconds)... }));
    }
    // One wait step that ends in the first frame, this one included, in which `condition` is true.
    CoroutineTask* Delay(std::function<bool()> condition);
    template <typename... Args> CoroutineTask* Wait(Args&&... args) { return Delay(std::forward<Args>(args)...); }

    CoroutineTask* Next(std::function<void()> action);
    // One action step per action, in order.
    template <typename... Actions> CoroutineTask* Do(Actions&&... actions)
    {
        (Next(std::forward<Actions>(actions)), ...);
        return this;
    }

    // Hands the task to the CoroutineTaskManager, which hosts it on the executor when it has no host.
    CoroutineTask* Execute() override;
    void RealExecute() { ExecuteInternal(); }
    // True when the host is gone or its object is not active in the hierarchy.
    bool ShouldRecycle() const;
    void CleanTask() { }

    int StepCount() const { return static_cast<int>(streams.size()); }

    void OnRecycle() override;

protected:
    void ExecuteInternal() override;

private:
    CoroutineTask* AddWait(engine::Routine routine);
    engine::Routine Run(std::shared_ptr<engine::AliveFlag> use);

    static engine::Routine RunAll(std::vector<engine::Routine> routines);
    static engine::Routine WaitSeconds(std::vector<float> seconds);
    static engine::Routine PollCondition(std::function<bool()> condition);
    template <typename W> static engine::Routine AwaitOne(W wait)
    {
        if constexpr (std::same_as<W, std::shared_ptr<engine::AsyncOperation>>) {
            if (!wait) {
                co_await engine::NextFrame {};
                co_return;
            }
        }
        co_await wait;
    }
    template <typename... Waits> static engine::Routine AwaitAll(Waits... waits)
    {
        (co_await AwaitOne(std::move(waits)), ...);
    }

    engine::Handle<engine::Component> _behaviour;
    engine::RoutineHandle _coroutine;
    std::vector<CoroutineTaskStream*> streams;
    float _min = 0;
};

}
