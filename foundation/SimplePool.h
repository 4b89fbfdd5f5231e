#pragma once
#include "foundation/Pool.h"
#include "foundation/Singleton.h"

namespace BaseFramework {

// The process-wide pool of plain objects of T, made on first access from any thread.
template <typename T> class SimplePool : public Pool<T>, public Singleton<SimplePool<T>> {
public:
    // Null once disposed.
    static SimplePool* instance() { return Singleton<SimplePool<T>>::Instance(); }

    void OnSingletonInit() override { }
    void OnSingletonDestroy() override { }
    // Empties the pool, then the pool is gone for the rest of the run.
    void Dispose() override
    {
        Pool<T>::Dispose();
        Singleton<SimplePool<T>>::Dispose();
    }

private:
    friend class Singleton<SimplePool<T>>;
    SimplePool() = default;
};

}
