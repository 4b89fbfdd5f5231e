#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Forward.h"

namespace engine::ui {

// Something drawn in a canvas: a rectangle of its object's RectTransform with a colour. Pointer
// events find their target by hitting graphics whose `raycastTarget` is on.
class Graphic : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float GetAlpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }
    bool IsRaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    // The nearest enabled canvas above (or on) this object; null outside any canvas.
    Canvas* GetCanvas() const;
    // Colour alpha times the alpha of every canvas group above, as it is drawn.
    float GetDrawnAlpha() const;
    // True when a screen point lands on this graphic (its rectangle, not clipped away).
    virtual bool Raycast(Vector2 screenPoint) const;

protected:
    Graphic() = default;

private:
    Color _color = Color::White();
    bool _raycastTarget = true;
};

}
