/*
 * Passes recycling requests on to the CoroutineTaskManager; while there is none, nothing is
 * recycled and the single-task form returns false.
 */
#include "foundation/TaskHelper.h"

#include "foundation/CoroutineTaskManager.h"

namespace BaseFramework {

void TaskHelper::CheckAndRecycle()
{
    if (auto* manager = CoroutineTaskManager::Instance())
        manager->CheckAndRecycleTask();
}

bool TaskHelper::CheckAndRecycle(CoroutineTask* task)
{
    auto* manager = CoroutineTaskManager::Instance();
    return manager && manager->CheckAndRecycleTask(task);
}

}
