/*
 * Turns a value and a size, both 0..1, into the handle's anchors, and turns drags back into a
 * value. Setters store their field and then call UpdateVisuals, so handle and state agree.
 * Dragging works in fractions of the track: OnBeginDrag records the grab point, and OnDrag uses it
 * to reach a value that goes through SetValue and so notifies listeners.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>

namespace engine::ui {

void Scrollbar::SetValue(float value) { Set(value, true); }

void Scrollbar::SetValueWithoutNotify(float value) { Set(value, false); }

void Scrollbar::SetSize(float size)
{
    _size = Mathf::Clamp01(size);
    UpdateVisuals();
}

void Scrollbar::SetDirection(Scrollbar::Direction direction)
{
    _direction = direction;
    UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* handle)
{
    _handleRect = handle;
    UpdateVisuals();
}

void Scrollbar::Set(float value, bool notify)
{
    value = Mathf::Clamp01(value);
    bool changed = value != _value;
    _value = value;
    UpdateVisuals();
    // Listeners run after the value is stored and the handle moved, so they see the new state.
    if (changed && notify)
        onValueChanged.Invoke(_value);
}

void Scrollbar::UpdateVisuals()
{
    auto* handle = _handleRect.Get();
    if (!handle)
        return;
    int axis = IsVertical() ? 1 : 0;
    bool reversed = _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
    // The handle's start only has the track left over by its size to travel in. Value 0.5 with
    // size 0.2 starts at 0.4 and ends at 0.6; reversed, value 0 starts at 0.8.
    float start = _value * (1 - _size);
    if (reversed)
        start = 1 - start - _size;
    Vector2 min = handle->GetAnchorMin(), max = handle->GetAnchorMax();
    (axis == 0 ? min.x : min.y) = start;
    (axis == 0 ? max.x : max.y) = start + _size;
    handle->SetAnchorMin(min);
    handle->SetAnchorMax(max);
}

RectTransform* Scrollbar::Track() const
{
    // Anchors are fractions of the parent's rectangle, so pointer positions must be measured
    // against that same rectangle.
    if (auto* handle = _handleRect.Get(); handle && handle->GetParent())
        return dynamic_cast<RectTransform*>(handle->GetParent());
    return GetRectTransform();
}

float Scrollbar::PointerAlongTrack(Vector2 screenPoint, const Camera* camera) const
{
    auto* track = Track();
    if (!track)
        return 0;
    Vector2 local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, screenPoint, camera);
    Rect r = track->GetRect();
    float size = IsVertical() ? r.height : r.width;
    // Not clamped: a pointer beyond the track gives a result below 0 or above 1.
    return size > 0 ? (IsVertical() ? local.y - r.y : local.x - r.x) / size : 0;
}

void Scrollbar::OnBeginDrag(PointerEventData& data)
{
    if (data.button != PointerButton::Left || !IsInteractable())
        return;
    // Keep the handle under the finger where it was taken, instead of jumping its centre there.
    bool reversed = _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
    float start = _value * (1 - _size);
    if (reversed)
        start = 1 - start - _size;
    float at = PointerAlongTrack(data.pressPosition, data.pressEventCamera.Get());
    // Measured from the handle's centre: a press at 0.45 on a handle spanning 0.4 to 0.6 gives
    // -0.05. A press outside the handle gives 0, so its centre goes to the pointer.
    _grabOffset = (at >= start && at <= start + _size) ? at - (start + _size / 2) : 0;
}

void Scrollbar::OnDrag(PointerEventData& data)
{
    // A handle that fills the track has nowhere to go, and 1 - _size would be a zero divisor
    // below.
    if (data.button != PointerButton::Left || !IsInteractable() || _size >= 1)
        return;
    float centre = PointerAlongTrack(data.position, data.pressEventCamera.Get()) - _grabOffset;
    float start = centre - _size / 2;
    // Reverses the sum in UpdateVisuals: centre 0.6 with size 0.2 starts at 0.5, giving 0.5 / 0.8
    // = 0.625. SetValue clamps what falls outside.
    float value = start / (1 - _size);
    bool reversed = _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
    SetValue(reversed ? 1 - value : value);
}

}
