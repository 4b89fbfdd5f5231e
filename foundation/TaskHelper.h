/*
 * Applies the default pool sizes to task creation, so callers give only the type and, if needed, a
 * function that builds a task.
 */
#pragma once
#include "foundation/PoolHelper.h"

#include <functional>

namespace BaseFramework {

// A forward declaration is enough, as only a pointer is passed here.
class CoroutineTask;

// Takes tasks from their pools (10 and 50).
class TaskHelper {
public:
    template <typename T> static T* Create()
    {
        return PoolHelper::Create<T>(PoolHelper::DEFAULT_INIT_POOL_SIZE, PoolHelper::DEFAULT_MAX_POOL_SIZE);
    }
    template <typename T> static T* Create(std::function<T*()> createFunc)
    {
        return PoolHelper::Create<T>(
            std::move(createFunc), PoolHelper::DEFAULT_INIT_POOL_SIZE, PoolHelper::DEFAULT_MAX_POOL_SIZE);
    }
    static void CheckAndRecycle();
    static bool CheckAndRecycle(CoroutineTask* task);
};

}
