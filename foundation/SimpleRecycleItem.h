#pragma once
#include "foundation/IRecycleable.h"
#include "foundation/PoolHelper.h"

namespace BaseFramework {

// Base of pooled plain objects: Dispose gives the object back to SimplePool<T>.
template <typename T> class SimpleRecycleItem : public IRecycleable {
public:
    bool IsRecycled() const override { return _isRecycled; }
    void SetRecycled(bool recycled) override { _isRecycled = recycled; }
    void OnCreate() override { }
    void OnRecycle() override { }
    void OnReset() override { }
    void Dispose() override { PoolHelper::Recycle<T>(static_cast<T*>(this)); }

private:
    bool _isRecycled = false;
};

}
