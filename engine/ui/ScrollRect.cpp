/*
 * Moves a content rectangle inside a viewport by drag, coasting, spring-back or scrollbar.
 * UpdateBounds measures both rectangles in the viewport's space, and the offset, position and
 * scrollbar code works from those cached rectangles, so they must be fresh before they are used.
 * Drag handlers place the content directly. LateUpdate then applies spring or inertia when no drag
 * is on, measures speed during a drag, and tells the bars and listeners if something changed. Bars
 * feed back through SetNormalizedPosition.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/SmoothDamp.h"

#include <cmath>

namespace engine::ui {

namespace {

// Index 0 is x and 1 is y. This overload returns a reference, so loops over both axes can also
// write through it.
float& Axis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far content pulled `overStretching` past an edge is shown to go: less and less.
float RubberDelta(float overStretching, float viewSize)
{
    if (viewSize <= 0)
        return 0;
    // The result stays below viewSize however far the pull goes, and keeps the pull's sign. For a
    // pull of 100 in a view of 400, 1 - 1 / 1.1375 is about 0.121, so the content shows about 48
    // past the edge.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize
        * (overStretching < 0 ? -1.0f : 1.0f);
}

Rect FromMinMax(Vector2 min, Vector2 max) { return { min.x, min.y, max.x - min.x, max.y - min.y }; }

}

RectTransform* ScrollRect::GetViewport() const
{
    if (auto* viewport = _viewport.Get())
        return viewport;
    return GetRectTransform();
}

void ScrollRect::HookBar(Handle<Scrollbar>& slot, int& listener, Scrollbar* bar, int axis)
{
    // The old bar must lose its listener first, or it would go on moving this content after being
    // replaced.
    if (auto* old = slot.Get())
        old->onValueChanged.RemoveListener(listener);
    slot = bar;
    listener = 0;
    if (!bar)
        return;
    // The handle is tested before use because the bar may outlive this object. Events raised while
    // UpdateScrollbars writes the bars are ignored: a bar clamps its value to 0..1, so obeying it
    // would pull overstretched content straight back to the edge.
    listener = bar->onValueChanged.AddListener([self = Handle<ScrollRect>(this), axis](float value) {
        if (self && !self->_updatingBars)
            self->SetNormalizedPosition(value, axis);
    });
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar) { HookBar(_horizontalBar, _horizontalListener, bar, 0); }

void ScrollRect::SetVerticalScrollbar(Scrollbar* bar) { HookBar(_verticalBar, _verticalListener, bar, 1); }

// Forgetting the previous frame makes the next LateUpdate refresh the bars and notify listeners,
// and keeps an old position out of the drag speed.
void ScrollRect::OnEnable() { _hasPrevData = false; }

void ScrollRect::OnDisable()
{
    _dragging = false;
    _velocity = {};
}

void ScrollRect::UpdateBounds()
{
    auto* viewport = GetViewport();
    auto* content = _content.Get();
    if (!viewport)
        return;
    _viewBounds = viewport->GetRect();
    if (!content) {
        _contentBounds = {};
        return;
    }
    Vector2 min { INFINITY, INFINITY }, max { -INFINITY, -INFINITY };
    // Takes the box around all the corners after conversion, so scale or rotation between content
    // and viewport is accounted for.
    for (const auto& corner : content->GetWorldCorners()) {
        Vector2 local = viewport->InverseTransformPoint(corner);
        min = { std::min(min.x, local.x), std::min(min.y, local.y) };
        max = { std::max(max.x, local.x), std::max(max.y, local.y) };
    }
    // Content smaller than the view behaves as if it filled the view, kept at its pivot.
    Vector2 size = max - min;
    Vector2 centre = (min + max) * 0.5f;
    Vector2 pivot = content->GetPivot();
    for (int axis = 0; axis < 2; ++axis) {
        float excess = Axis(_viewBounds.Size(), axis) - Axis(size, axis);
        if (excess > 0) {
            // Shifting the centre by the pivot keeps the pivot's edge in place. With a view 400
            // high, content 100 high and pivot y 1, the excess is 300, the centre drops by 150 and
            // the top edge stays where it was.
            Axis(centre, axis) -= excess * (Axis(pivot, axis) - 0.5f);
            Axis(size, axis) = Axis(_viewBounds.Size(), axis);
        }
    }
    _contentBounds = FromMinMax(centre - size * 0.5f, centre + size * 0.5f);
}

// Returns the move that brings the content, once shifted by delta, back to cover the view; zero
// means no edge has come inside. If the content's left edge lies 20 right of the view's, x is -20.
// UpdateBounds makes content at least as large as the view, so opposite edges don't both need
// correcting.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const
{
    Vector2 offset {};
    if (_movementType == MovementType::Unrestricted)
        return offset;
    Vector2 min = _contentBounds.Min() + delta, max = _contentBounds.Max() + delta;
    if (_horizontal) {
        float minOffset = _viewBounds.x - min.x;
        float maxOffset = _viewBounds.XMax() - max.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (_vertical) {
        float minOffset = _viewBounds.y - min.y;
        float maxOffset = _viewBounds.YMax() - max.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

float ScrollRect::GetHorizontalNormalizedPosition() const
{
    float hidden = _contentBounds.width - _viewBounds.width;
    // With nothing hidden there is no range to divide by, so the answer is just one end or the
    // other.
    if (hidden <= 0.0001f)
        return _viewBounds.x > _contentBounds.x ? 1 : 0;
    return (_viewBounds.x - _contentBounds.x) / hidden;
}

float ScrollRect::GetVerticalNormalizedPosition() const
{
    float hidden = _contentBounds.height - _viewBounds.height;
    if (hidden <= 0.0001f)
        return _viewBounds.y > _contentBounds.y ? 1 : 0;
    return (_viewBounds.y - _contentBounds.y) / hidden;
}

void ScrollRect::SetNormalizedPosition(Vector2 position)
{
    SetNormalizedPosition(position.x, 0);
    SetNormalizedPosition(position.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis)
{
    auto* content = _content.Get();
    if (!content)
        return;
    UpdateBounds();
    float hidden = Axis(_contentBounds.Size(), axis) - Axis(_viewBounds.Size(), axis);
    // Finds where the content's lower edge must lie, then moves the anchored position by the
    // difference. With the view starting at 0, 600 hidden and value 0.25, that edge goes to -150.
    // The value isn't clamped here.
    float contentMin = Axis(_viewBounds.Min(), axis) - value * hidden;
    Vector2 position = content->GetAnchoredPosition();
    float wanted = Axis(position, axis) + contentMin - Axis(_contentBounds.Min(), axis);
    if (std::fabs(Axis(position, axis) - wanted) > 0.01f) {
        Axis(position, axis) = wanted;
        content->SetAnchoredPosition(position);
        // Leftover speed would carry the content away from the position just set.
        Axis(_velocity, axis) = 0;
        UpdateBounds();
    }
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position)
{
    auto* content = _content.Get();
    if (!content)
        return;
    Vector2 current = content->GetAnchoredPosition();
    if (!_horizontal)
        position.x = current.x;
    if (!_vertical)
        position.y = current.y;
    if (position != current) {
        content->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data)
{
    // A press stops coasting content at once, even if no drag follows.
    if (data.button == PointerButton::Left)
        _velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data)
{
    auto* content = _content.Get();
    if (data.button != PointerButton::Left || !IsActiveAndEnabled() || !content)
        return;
    UpdateBounds();
    _pointerStartLocalCursor = RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *GetViewport(), data.position, data.pressEventCamera.Get());
    // Cursor and content start are stored together, and OnDrag works from this pair instead of
    // adding up small steps, so errors don't build up.
    _contentStartPosition = content->GetAnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data)
{
    auto* content = _content.Get();
    if (!_dragging || data.button != PointerButton::Left || !IsActiveAndEnabled() || !content)
        return;
    Vector2 cursor = RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *GetViewport(), data.position, data.pressEventCamera.Get());
    UpdateBounds();
    Vector2 position = _contentStartPosition + (cursor - _pointerStartLocalCursor);
    // The offset is tested for the proposed position, before the content moves. Adding it puts the
    // content exactly at the edge, which is where clamped movement stays; elastic movement then
    // gives back a damped part of the pull.
    Vector2 offset = CalculateOffset(position - content->GetAnchoredPosition());
    position += offset;
    if (_movementType == MovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis)
            if (Axis(offset, axis) != 0)
                Axis(position, axis) -= RubberDelta(Axis(offset, axis), Axis(_viewBounds.Size(), axis));
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data)
{
    if (data.button == PointerButton::Left)
        _dragging = false;
}

void ScrollRect::LateUpdate()
{
    auto* content = _content.Get();
    if (!content)
        return;
    UpdateBounds();
    // Unscaled time keeps scrolling alive when game time is slowed or paused.
    float dt = Engine::Current().GetUnscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    if (!_dragging && (offset != Vector2 {} || _velocity != Vector2 {}) && dt > 0) {
        Vector2 position = content->GetAnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // Each axis is handled alone: one can spring back from its edge while the other still
            // coasts.
            if (_movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
                float speed = Axis(_velocity, axis);
                Axis(position, axis) = SmoothDamp(
                    Axis(position, axis), Axis(position, axis) + Axis(offset, axis), speed, _elasticity, dt);
                // Speeds under one unit per second are cut to zero, here and in the inertia
                // branch, so movement comes to an end.
                if (std::fabs(speed) < 1)
                    speed = 0;
                Axis(_velocity, axis) = speed;
            } else if (_inertia) {
                // Raising the rate to dt makes the slowdown independent of frame rate. At 0.135, a
                // speed of 1000 falls to 135 after one second, however many frames that took.
                Axis(_velocity, axis) *= std::pow(_decelerationRate, dt);
                if (std::fabs(Axis(_velocity, axis)) < 1)
                    Axis(_velocity, axis) = 0;
                Axis(position, axis) += Axis(_velocity, axis) * dt;
            } else {
                Axis(_velocity, axis) = 0;
            }
        }
        // Coasting may have crossed an edge during this step, so clamped content is put back
        // before it is shown.
        if (_movementType == MovementType::Clamped)
            position += CalculateOffset(position - content->GetAnchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (_dragging && _inertia && dt > 0 && _hasPrevData) {
        Vector2 newVelocity = (content->GetAnchoredPosition() - _prevPosition) / dt;
        // Blending smooths uneven pointer movement into the speed that remains for coasting on
        // release. At 60 frames per second each frame moves it a sixth of the way; from 0.1 s per
        // frame on, the new speed is taken whole.
        _velocity = Vector2::Lerp(_velocity, newVelocity, std::min(1.0f, dt * 10));
    }
    if (!_hasPrevData || _viewBounds != _prevViewBounds || _contentBounds != _prevContentBounds
        || content->GetAnchoredPosition() != _prevPosition) {
        UpdateScrollbars(offset);
        onValueChanged.Invoke(GetNormalizedPosition());
        // Comes last, since the drag speed and the change test above both need the previous
        // values.
        UpdatePrevData();
    }
}

void ScrollRect::UpdateScrollbars(Vector2 offset)
{
    _updatingBars = true;
    auto update = [&](Scrollbar* bar, int axis, float position) {
        if (!bar)
            return;
        float contentSize = Axis(_contentBounds.Size(), axis);
        float viewSize = Axis(_viewBounds.Size(), axis);
        // The handle shrinks while content is pulled past an edge: a view of 400 over content of
        // 1000 gives 0.4, and 0.3 when pulled 100 too far. Empty content fills the bar.
        bar->SetSize(contentSize > 0 ? Mathf::Clamp01((viewSize - std::fabs(Axis(offset, axis))) / contentSize) : 1);
        bar->SetValue(position);
    };
    update(_horizontalBar.Get(), 0, GetHorizontalNormalizedPosition());
    update(_verticalBar.Get(), 1, GetVerticalNormalizedPosition());
    _updatingBars = false;
}

void ScrollRect::UpdatePrevData()
{
    if (auto* content = _content.Get())
        _prevPosition = content->GetAnchoredPosition();
    _prevViewBounds = _viewBounds;
    _prevContentBounds = _contentBounds;
    _hasPrevData = true;
}

}
