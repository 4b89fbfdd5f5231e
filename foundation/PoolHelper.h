#pragma once
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "foundation/Log.h"
#include "foundation/MonoPool.h"
#include "foundation/SimplePool.h"

#include <functional>
#include <string>
#include <type_traits>

namespace BaseFramework {

// The front of the pools: plain objects come from SimplePool<T>, components from MonoPool<T>.
// The first Create of a T fixes its pool's creator and sizes for good.
class PoolHelper {
public:
    static constexpr int DEFAULT_INIT_POOL_SIZE = 10;
    static constexpr int DEFAULT_MAX_POOL_SIZE = 50;

    template <typename T> static T* Create(std::function<T*()> createFunc, int initPoolSize, int maxPoolSize)
    {
        auto* pool = SimplePool<T>::instance();
        if (!pool)
            return createFunc ? createFunc() : nullptr;
        return pool->Init(std::move(createFunc), initPoolSize, maxPoolSize)->Create();
    }
    template <typename T> static T* Create(int initPoolSize, int maxPoolSize)
    {
        return Create<T>([] { return new T(); }, initPoolSize, maxPoolSize);
    }
    // A component of T from a copy of the template named `templateName` (the engine's
    // registered templates); the first template given for a T serves every later call.
    template <typename T> static T* Create(const std::string& templateName)
    {
        auto* pool = MonoPool<T>::instance();
        if (!pool)
            return nullptr;
        auto create = [templateName]() -> T* {
            auto* object = engine::Engine::Current().Instantiate(templateName);
            if (!object)
                return nullptr;
            if (auto* component = object->GetComponentInChildren<T>(true))
                return component;
            Log::E(typeid(PoolHelper), "template {0} has no {1}", templateName, TypeExtension::GetTypeName<T>());
            engine::Object::Destroy(object);
            return nullptr;
        };
        return pool->Init(create, DEFAULT_INIT_POOL_SIZE, DEFAULT_MAX_POOL_SIZE)->Create();
    }

    template <typename T> static bool Recycle(T* item)
    {
        if constexpr (std::is_base_of_v<engine::Component, T>) {
            auto* pool = MonoPool<T>::instance();
            return pool && pool->Recycle(item);
        } else {
            auto* pool = SimplePool<T>::instance();
            return pool && pool->Recycle(item);
        }
    }
};

}
