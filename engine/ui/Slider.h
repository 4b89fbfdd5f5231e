#pragma once
#include "engine/core/Forward.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

// A value between a minimum and a maximum, shown by a fill and a handle and set by pressing or
// dragging along the slider.
class Slider : public Selectable,
               public IPointerDownHandler,
               public IDragHandler,
               public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UiEvent<float> onValueChanged;

    float GetValue() const { return _value; }
    // Clamped (and rounded for whole numbers); listeners hear of a change.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float GetMinValue() const { return _min; }
    float GetMaxValue() const { return _max; }
    void SetRange(float min, float max);
    bool GetWholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);
    float GetNormalizedValue() const;
    void SetNormalizedValue(float normalized) { SetValue(Mathf::LerpUnclamped(_min, _max, normalized)); }
    Direction GetDirection() const { return _direction; }
    void SetDirection(Direction direction);
    // The fill stretches from the start to the value; the handle stands at the value.
    void SetFillRect(RectTransform* fill);
    void SetHandleRect(RectTransform* handle);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override { data.useDragThreshold = false; }

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    void SetFromPointer(const PointerEventData& data);

    float _min = 0, _max = 1, _value = 0;
    bool _wholeNumbers = false;
    Direction _direction = Direction::LeftToRight;
    Handle<RectTransform> _fillRect, _handleRect;
};

}
