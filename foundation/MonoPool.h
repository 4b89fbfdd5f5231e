#pragma once
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "foundation/ISingleton.h"
#include "foundation/MonoPoolManager.h"
#include "foundation/Pool.h"

#include <memory>

namespace BaseFramework {

// The pool of components of T for one run of the engine (main thread only). Cached components
// wait, inactive, under a hidden object named "MonoPool<T>_Singleton" below the MonoPoolManager.
// A cached component whose object was destroyed meanwhile is skipped when taken.
template <typename T> class MonoPool : public Pool<T>, public ISingleton {
public:
    // Null outside a running engine, and once disposed in this run.
    static MonoPool* instance()
    {
        if (!engine::Engine::Exists())
            return nullptr;
        auto& holder = engine::Engine::Current().GetService<Holder>();
        if (!holder.pool && !holder.disposed) {
            holder.pool.reset(new MonoPool());
            holder.pool->OnSingletonInit();
        }
        return holder.pool.get();
    }

    void OnSingletonInit() override
    {
        auto* root = engine::GameObject::Create(TypeExtension::ReadableName<MonoPool>() + "_Singleton");
        root->SetActive(false);
        if (auto* manager = MonoPoolManager::Instance())
            root->SetParent(manager->GetGameObject(), false);
        _poolRootObj = root;
    }
    void OnSingletonDestroy() override
    {
        if (auto* root = _poolRootObj.Get())
            engine::Object::Destroy(root);
        _poolRootObj.Reset();
        auto& holder = engine::Engine::Current().GetService<Holder>();
        holder.disposed = true;
        // Deleting the pool is left to the holder: this may be running inside the pool.
        holder.retired = std::move(holder.pool);
    }
    // Empties the pool and removes its hidden object; the pool is gone for the rest of the run.
    void Dispose() override
    {
        Pool<T>::Dispose();
        OnSingletonDestroy();
    }

    engine::GameObject* GetPoolRoot() const { return _poolRootObj.Get(); }

protected:
    bool CheckUseful(T* item) override { return item && !item->IsDestroyRequested(); }
    void OnItemRecycle(T* item) override
    {
        auto* object = item->GetGameObject();
        object->SetActive(false);
        object->SetParent(_poolRootObj.Get(), false);
    }
    void DropItem(T* item) override { engine::Object::Destroy(item->GetGameObject()); }

private:
    struct Holder {
        explicit Holder(engine::Engine&) { }
        std::unique_ptr<MonoPool> pool;
        std::unique_ptr<MonoPool> retired;
        bool disposed = false;
    };

    MonoPool() = default;

    engine::Handle<engine::GameObject> _poolRootObj;
};

}
