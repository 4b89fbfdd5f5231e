#pragma once
#include "foundation/ISingleton.h"

#include <atomic>
#include <mutex>

namespace BaseFramework {

// A plain service object made on the first access to Instance(), from any thread:
//
//     class EventManager : public Singleton<EventManager> { ... };
//     EventManager::Instance()->DispatchEvent(evt);
//
// Creation constructs T, stores it, then runs OnSingletonInit, exactly once per process even
// when threads race for the first access. Inside T's constructor Instance() is null; inside
// OnSingletonInit (on the creating thread) it is the new instance, while other threads wait
// until OnSingletonInit has returned. After Dispose, Instance() is null for the rest of the run.
template <typename T> class Singleton : public ISingleton {
public:
    static T* Instance()
    {
        if (T* ready = _ready.load(std::memory_order_acquire))
            return ready;
        std::lock_guard lock(_mutex); // recursive: OnSingletonInit may come back here
        if (_created)
            return _instance.load(std::memory_order_relaxed);
        _created = true;
        // Kept for the process: a disposed instance may still be referenced by its last callers.
        T* instance = new T();
        _instance.store(instance, std::memory_order_relaxed);
        _owned = instance;
        instance->OnSingletonInit();
        if (_instance.load(std::memory_order_relaxed) == instance)
            _ready.store(instance, std::memory_order_release);
        return _instance.load(std::memory_order_relaxed);
    }

    void OnSingletonInit() override { }
    void OnSingletonDestroy() override { }
    // Runs OnSingletonDestroy, then Instance() is null from here on; there is no re-creation.
    void Dispose() override
    {
        OnSingletonDestroy();
        std::lock_guard lock(_mutex);
        _created = true;
        _instance.store(nullptr, std::memory_order_relaxed);
        _ready.store(nullptr, std::memory_order_release);
    }

protected:
    Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

private:
    static inline std::recursive_mutex _mutex;
    static inline bool _created = false;
    static inline std::atomic<T*> _instance { nullptr }; // set before OnSingletonInit
    static inline std::atomic<T*> _ready { nullptr }; // set after it: the lock-free path
    static inline T* _owned = nullptr;
};

}
