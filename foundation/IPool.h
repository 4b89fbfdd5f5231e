#pragma once

namespace BaseFramework {

template <typename T> class IPool {
public:
    virtual ~IPool() = default;
    virtual T* Create() = 0;
    // Takes the item back; false when it is refused (null, already back, or the pool is full).
    virtual bool Recycle(T* item) = 0;
    virtual void Dispose() = 0;
};

}
