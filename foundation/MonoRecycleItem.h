#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "foundation/IRecycleable.h"
#include "foundation/PoolHelper.h"

namespace BaseFramework {

// Base of pooled components: recycling hides the object; Dispose gives it back to MonoPool<T>.
template <typename T> class MonoRecycleItem : public engine::Component, public IRecycleable {
public:
    bool IsRecycled() const override { return _isRecycled; }
    void SetRecycled(bool recycled) override { _isRecycled = recycled; }
    void OnCreate() override { }
    void OnReset() override { }
    void OnRecycle() override { GetGameObject()->SetActive(false); }
    void Dispose() override { PoolHelper::Recycle<T>(static_cast<T*>(this)); }

private:
    bool _isRecycled = false;
};

}
