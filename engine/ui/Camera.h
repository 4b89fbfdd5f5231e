#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

// An orthographic camera looking down -z at the UI plane. `orthographicSize` is half the
// height of the view in world units; the width follows the screen's aspect.
class Camera : public Component {
public:
    // The camera tagged "MainCamera", else the first camera; null when there is none.
    static Camera* GetMain();

    float GetOrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size > 0 ? size : _orthographicSize; }
    Color GetBackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color color) { _backgroundColor = color; }

    // Screen pixels (origin bottom-left) to world and back; z is kept.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // World units per screen pixel.
    float GetWorldPerPixel() const;

private:
    float _orthographicSize = 5;
    Color _backgroundColor { 0.19f, 0.3f, 0.47f, 1 };
};

}
