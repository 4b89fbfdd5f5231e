#pragma once

namespace BaseFramework {

// An object that a pool hands out and takes back. Taking it calls OnReset (only when reused)
// then OnCreate; returning it calls OnRecycle. Dispose gives it back to its pool.
class IRecycleable {
public:
    virtual ~IRecycleable() = default;
    virtual bool IsRecycled() const = 0;
    virtual void SetRecycled(bool recycled) = 0;
    virtual void OnCreate() = 0;
    virtual void OnReset() = 0;
    virtual void OnRecycle() = 0;
    virtual void Dispose() = 0;
};

}
