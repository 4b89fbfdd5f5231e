/*
 * Lists executed tasks by plain pointer and recycles those whose host no longer runs them. Execute
 * provides a host, lists the task and starts it; a scene unload triggers the sweep. A task being
 * recycled calls Forget, which changes the list, so loops that dispose tasks work on a copy.
 */
#include "foundation/CoroutineTaskManager.h"

#include "engine/core/Engine.h"
#include "foundation/CoroutineTask.h"
#include "foundation/CoroutineTaskExecutor.h"
#include "foundation/Log.h"

#include <algorithm>

namespace BaseFramework {

namespace {
// One subscription per engine: the manager lives for the process, engines come and go.
struct SceneUnloadSubscription {
    explicit SceneUnloadSubscription(engine::Engine& engine)
    {
        engine.AddSceneUnloadedListener([](engine::Scene& scene) {
            if (auto* manager = CoroutineTaskManager::Instance())
                manager->OnSceneUnloaded(scene);
        });
    }
};
}

void CoroutineTaskManager::ListenToSceneUnloads()
{
    if (engine::Engine::Exists())
        engine::Engine::Current().GetService<SceneUnloadSubscription>();
}

void CoroutineTaskManager::OnSingletonInit()
{
    Singleton::OnSingletonInit();
    _tasks.clear();
}

void CoroutineTaskManager::OnSingletonDestroy()
{
    Singleton::OnSingletonDestroy();
    // Copied because disposing a task can erase it from _tasks through Forget, which would break a
    // loop over the member itself.
    auto tasks = _tasks;
    for (auto* task : tasks)
        task->Dispose();
    _tasks.clear();
}

CoroutineTask* CoroutineTaskManager::Execute(CoroutineTask* task)
{
    if (!task)
        return nullptr;
    // Repeated at each Execute, since a new engine may have replaced the one subscribed to
    // earlier.
    ListenToSceneUnloads();
    if (!task->GetBehaviour())
        task->SetBehaviour(CoroutineTaskExecutor::Instance());
    // Listed before it starts: a short task may finish inside RealExecute and remove itself, and
    // adding it afterwards would leave a recycled task in the list. The search keeps a task from
    // being listed twice.
    if (std::find(_tasks.begin(), _tasks.end(), task) == _tasks.end())
        _tasks.push_back(task);
    task->RealExecute();
    return task;
}

void CoroutineTaskManager::CheckAndRecycleTask()
{
    std::vector<CoroutineTask*> matches;
    for (auto* task : _tasks)
        if (CheckTask(task))
            matches.push_back(task);
    for (auto* task : matches)
        RecycleTask(task);
}

bool CoroutineTaskManager::CheckAndRecycleTask(CoroutineTask* task) { return CheckTask(task) && RecycleTask(task); }

bool CoroutineTaskManager::CheckTask(const CoroutineTask* task) const
{
    // A recycled task has lost its host and would pass ShouldRecycle, so IsRecycled keeps it from
    // being disposed again.
    return task && task->ShouldRecycle() && !task->IsRecycled();
}

bool CoroutineTaskManager::RecycleTask(CoroutineTask* task)
{
    if (!task)
        return false;
    // Read before Dispose, which may already take the task off the list.
    const bool listed = std::find(_tasks.begin(), _tasks.end(), task) != _tasks.end();
    Log::I("Recycle coroutine task [{0}]", task->GetName());
    task->Dispose();
    Forget(task);
    return listed;
}

void CoroutineTaskManager::OnSceneUnloaded(engine::Scene&) { CheckAndRecycleTask(); }

void CoroutineTaskManager::Forget(const CoroutineTask* task) { std::erase(_tasks, task); }

}
