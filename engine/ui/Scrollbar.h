#pragma once
#include "engine/core/Forward.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

// A bar whose handle shows which part of a scroll view's content is in view (`size`) and where
// (`value`, 0..1), and which the player can drag.
class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UiEvent<float> onValueChanged;

    float GetValue() const { return _value; }
    // Clamped to 0..1; listeners hear of a change.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float GetSize() const { return _size; }
    void SetSize(float size);
    Direction GetDirection() const { return _direction; }
    void SetDirection(Direction direction);
    void SetHandleRect(RectTransform* handle);
    bool IsVertical() const { return _direction == Direction::BottomToTop || _direction == Direction::TopToBottom; }

    void OnInitializePotentialDrag(PointerEventData& data) override { data.useDragThreshold = false; }
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    RectTransform* Track() const;
    float PointerAlongTrack(Vector2 screenPoint, const Camera* camera) const;

    float _value = 0, _size = 0.2f;
    Direction _direction = Direction::LeftToRight;
    Handle<RectTransform> _handleRect;
    float _grabOffset = 0; // where on the handle it was taken, in track fractions
};

}
