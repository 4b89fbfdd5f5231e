#pragma once
#include "engine/core/Forward.h"
#include "foundation/Singleton.h"

#include <vector>

namespace BaseFramework {

class CoroutineTask;

// Keeps the executed tasks, and at every scene unload recycles those whose host has gone away
// or is inactive (they do not finish). Main thread only.
class CoroutineTaskManager : public Singleton<CoroutineTaskManager> {
public:
    // Hosts a task without a live host on the CoroutineTaskExecutor, lists it and starts it.
    CoroutineTask* Execute(CoroutineTask* task);
    void CheckAndRecycleTask();
    // Whether the task was recycled and left the list.
    bool CheckAndRecycleTask(CoroutineTask* task);
    bool CheckTask(const CoroutineTask* task) const;
    bool RecycleTask(CoroutineTask* task);
    void OnSceneUnloaded(engine::Scene& scene);

    // A recycled task leaves the list, whatever recycled it.
    void Forget(const CoroutineTask* task);
    int TaskCount() const { return static_cast<int>(_tasks.size()); }

    void OnSingletonInit() override;
    void OnSingletonDestroy() override;

private:
    friend class Singleton<CoroutineTaskManager>;
    CoroutineTaskManager() = default;
    static void ListenToSceneUnloads();

    std::vector<CoroutineTask*> _tasks;
};

}
