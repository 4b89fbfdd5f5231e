#pragma once
#include "foundation/CoroutineTask.h"
#include "foundation/TaskHelper.h"

#include <cstddef>
#include <functional>
#include <utility>

namespace BaseFramework {

// Tasks hosted by a component, built and executed in one call:
//
//     CoroutineTaskExtension::Delay(this, 0.5f, [self = engine::Handle(this)] { self->SlideIn(); });
//
// They stop with their host. The task returned is live until it finishes; keep an
// engine::Handle<CoroutineTask> to it for anything later.
namespace CoroutineTaskExtension {

template <typename... Actions>
CoroutineTask* ExecuteTask(engine::Component* host, engine::Routine routine, Actions&&... actions)
{
    auto* task = TaskHelper::Create<CoroutineTask>()->SetBehaviour(host);
    task->Delay(std::move(routine))->Do(std::forward<Actions>(actions)...);
    return task->Execute();
}
template <EngineWait Wait, typename... Actions>
CoroutineTask* ExecuteTask(engine::Component* host, Wait wait, Actions&&... actions)
{
    auto* task = TaskHelper::Create<CoroutineTask>()->SetBehaviour(host);
    task->Delay(std::move(wait))->Do(std::forward<Actions>(actions)...);
    return task->Execute();
}
// No wait object: one frame.
template <typename... Actions> CoroutineTask* ExecuteTask(engine::Component* host, std::nullptr_t, Actions&&... actions)
{
    return ExecuteTask(host, engine::NextFrame {}, std::forward<Actions>(actions)...);
}

// The actions after `seconds` of game time (0 or less: in the next frame). The task is named
// "<host object>-delay-<seconds>" for the logs.
template <typename... Actions> CoroutineTask* Delay(engine::Component* host, float seconds, Actions&&... actions)
{
    auto* task = TaskHelper::Create<CoroutineTask>()->SetBehaviour(host);
    if (seconds > 0)
        task->Delay(engine::WaitForSeconds { seconds });
    else
        task->Delay(engine::NextFrame {});
    task->Do(std::forward<Actions>(actions)...);
    task->Name(StringExtension::Format("{0}-delay-{1}", host ? host->GetGameObject()->GetName() : "null", seconds));
    return task->Execute();
}
// The actions in the first frame, this one included, in which `condition` is true.
template <typename... Actions>
CoroutineTask* Delay(engine::Component* host, std::function<bool()> condition, Actions&&... actions)
{
    auto* task = TaskHelper::Create<CoroutineTask>()->SetBehaviour(host);
    task->Delay(std::move(condition))->Do(std::forward<Actions>(actions)...);
    return task->Execute();
}

}

}
