/*
 * Keeps a value within a range, shows it through the anchors of an optional fill and handle, and
 * lets the pointer set it. Set is where the value is clamped, rounded, stored, drawn and
 * announced; range and whole-number changes pass through it too. Presses and drags both convert
 * the pointer's place on the track to a fraction.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {
bool IsVertical(Slider::Direction d)
{
    return d == Slider::Direction::BottomToTop || d == Slider::Direction::TopToBottom;
}
bool IsReversed(Slider::Direction d)
{
    return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}
}

void Slider::SetValue(float value) { Set(value, true); }

void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::SetRange(float min, float max)
{
    _min = min;
    _max = max;
    // Fits the current value to the new limits: 8 becomes 5 when the range turns into 0..5, and
    // listeners hear of it.
    Set(_value, true);
}

void Slider::SetWholeNumbers(bool whole)
{
    _wholeNumbers = whole;
    Set(_value, true);
}

void Slider::SetDirection(Slider::Direction direction)
{
    _direction = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* fill)
{
    _fillRect = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle)
{
    _handleRect = handle;
    UpdateVisuals();
}

// A range of zero length has no fraction to compute, so it counts as 0.
float Slider::GetNormalizedValue() const { return _max == _min ? 0 : Mathf::InverseLerp(_min, _max, _value); }

void Slider::Set(float value, bool notify)
{
    // The limits may be given in either order, but std::clamp requires the lower one first.
    float low = std::min(_min, _max), high = std::max(_min, _max);
    value = std::clamp(value, low, high);
    if (_wholeNumbers)
        value = Mathf::Round(value);
    bool changed = value != _value;
    _value = value;
    UpdateVisuals();
    if (changed && notify)
        onValueChanged.Invoke(_value);
}

void Slider::UpdateVisuals()
{
    int axis = IsVertical(_direction) ? 1 : 0;
    float t = GetNormalizedValue();
    auto setAxis = [axis](Vector2 v, float value) {
        (axis == 0 ? v.x : v.y) = value;
        return v;
    };
    if (auto* fill = _fillRect.Get()) {
        Vector2 min = fill->GetAnchorMin(), max = fill->GetAnchorMax();
        // The fill grows from the end where the value starts. At a fraction of 0.25 it spans 0 to
        // 0.25, or 0.75 to 1 when reversed.
        if (IsReversed(_direction)) {
            fill->SetAnchorMin(setAxis(min, 1 - t));
            fill->SetAnchorMax(setAxis(max, 1));
        } else {
            fill->SetAnchorMin(setAxis(min, 0));
            fill->SetAnchorMax(setAxis(max, t));
        }
    }
    if (auto* handle = _handleRect.Get()) {
        float at = IsReversed(_direction) ? 1 - t : t;
        // Both anchors get the same fraction, which pins the handle to one point along the axis;
        // setAxis leaves the other axis alone.
        handle->SetAnchorMin(setAxis(handle->GetAnchorMin(), at));
        handle->SetAnchorMax(setAxis(handle->GetAnchorMax(), at));
    }
}

void Slider::SetFromPointer(const PointerEventData& data)
{
    // The handle moves inside its parent; without a handle the slider's own rectangle is the track.
    RectTransform* track = GetRectTransform();
    if (auto* handle = _handleRect.Get(); handle && handle->GetParent())
        track = dynamic_cast<RectTransform*>(handle->GetParent());
    if (!track)
        return;
    Vector2 local
        = RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, data.position, data.pressEventCamera.Get());
    Rect r = track->GetRect();
    int axis = IsVertical(_direction) ? 1 : 0;
    float size = axis == 0 ? r.width : r.height;
    // A track without length, such as one not laid out yet, can't give a fraction, so the value
    // stays.
    if (size <= 0)
        return;
    // Subtracting the rectangle's origin makes the track's start 0. On a track from -50 with width
    // 200, a pointer at 100 gives 0.75, or 0.25 when reversed. Clamping lets a drag run past the
    // ends and hold the limit.
    float t = ((axis == 0 ? local.x - r.x : local.y - r.y)) / size;
    SetNormalizedValue(IsReversed(_direction) ? 1 - Mathf::Clamp01(t) : Mathf::Clamp01(t));
}

void Slider::OnPointerDown(PointerEventData& data)
{
    if (data.button == PointerButton::Left && IsInteractable())
        SetFromPointer(data);
}

void Slider::OnDrag(PointerEventData& data)
{
    // The value depends only on where the pointer is now, so a drag repeats what the press did and
    // needs no stored start.
    if (data.button == PointerButton::Left && IsInteractable())
        SetFromPointer(data);
}

}
