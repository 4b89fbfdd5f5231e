#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

#include <functional>

namespace engine {

namespace tween_detail {
inline float Blend(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 Blend(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
inline Vector3 Blend(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
inline Color Blend(Color a, Color b, float t)
{
    return { Blend(a.r, b.r, t), Blend(a.g, b.g, t), Blend(a.b, b.b, t), Blend(a.a, b.a, t) };
}
}

// Changes one value of type T (float, Vector2, Vector3, Color) from what the getter reads when
// the tween starts to `end`. The getter and setter are only called while the target lives.
template <typename T> class Tweener final : public Tween {
public:
    Tweener(std::function<T()> getter, std::function<void(T)> setter, T end, float duration)
        : _getter(std::move(getter))
        , _setter(std::move(setter))
        , _end(end)
        , _duration(duration > 0 ? duration : 0)
    { }

    float GetLoopDuration() const override { return _duration; }
    T GetEndValue() const { return _end; }

protected:
    void Startup() override { _start = _getter(); }
    void Render(float loopTime, int) override
    {
        float t = _duration > 0 ? loopTime / _duration : 1.0f;
        _setter(tween_detail::Blend(_start, _end, Evaluate(_ease, t)));
    }

private:
    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _start {};
    T _end;
    float _duration;
};

}
