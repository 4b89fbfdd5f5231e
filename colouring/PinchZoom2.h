#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
}

namespace Logic::ColorLib {

// A plainer picture controller: one finger drags, two fingers zoom (s, s) about their centre
// and pan with it. No latch, no taps, no labels.
class PinchZoom2 : public engine::Component {
public:
    float MaxScale = 6;
    float MinScale = 0.6f;

protected:
    void Start() override;
    void Update() override;

private:
    void Drag();
    void Pinch();
    engine::Vector2 LocalPoint(const engine::RectTransform& rect, engine::Vector2 screen) const;

    engine::RectTransform* _rect = nullptr;
    engine::RectTransform* _parent = nullptr;
    int _priorCount = 0;
    engine::Vector2 _grab {}; // finger minus anchored position, in the parent's space
    float _startScale = 1;
    float _startLength = 1;
    engine::Vector2 _previousMid {};
};

}
