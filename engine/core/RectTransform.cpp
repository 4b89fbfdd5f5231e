/*
 * Places a rectangle relative to its parent's. The anchors pick fractions of the parent, and the
 * size delta and anchored position are added to them. Size and local x and y are worked out on
 * demand through the parent chain, so setters convert back to those stored values and end with
 * Touch().
 */
#include "engine/core/RectTransform.h"

#include "engine/core/GameObject.h"

#include <cmath>

namespace engine {

void RectTransform::SetAnchorMin(Vector2 value)
{
    _anchorMin = value;
    Touch();
}

void RectTransform::SetAnchorMax(Vector2 value)
{
    _anchorMax = value;
    Touch();
}

// The anchored position stays, so the rectangle shifts: at width 100, going from pivot 0.5 to 0
// moves the left edge from -50 to 0.
void RectTransform::SetPivot(Vector2 value)
{
    _pivot = value;
    Touch();
}

void RectTransform::SetAnchoredPosition(Vector2 value)
{
    _anchoredPosition = value;
    Touch();
}

void RectTransform::SetSizeDelta(Vector2 value)
{
    _sizeDelta = value;
    Touch();
}

// Without a RectTransform parent this is an empty rectangle, so the anchors have no effect.
Rect RectTransform::ParentRect() const
{
    auto* parent = dynamic_cast<RectTransform*>(GetParent());
    return parent ? parent->GetRect() : Rect {};
}

Rect RectTransform::GetRect() const
{
    Vector2 parentSize = ParentRect().Size();
    float w = parentSize.x * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x;
    float h = parentSize.y * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y;
    // The pivot is the origin. Parent width 200, anchors 0.25 to 0.75 and delta 10 give width 110;
    // pivot 0.5 puts x at -55.
    return {-_pivot.x * w, -_pivot.y * h, w, h};
}

Vector2 RectTransform::AnchorReference() const
{
    Rect parent = ParentRect();
    Vector2 anchor {_anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x,
        _anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y};
    return {parent.x + parent.width * anchor.x, parent.y + parent.height * anchor.y};
}

Vector3 RectTransform::GetLocalPosition() const
{
    Vector2 p = AnchorReference() + _anchoredPosition;
    return {p.x, p.y, _localPosition.z};
}

void RectTransform::SetLocalPosition(Vector3 position)
{
    _anchoredPosition = Vector2 {position.x, position.y} - AnchorReference();
    _localPosition.z = position.z;
    Touch();
}

Vector2 RectTransform::GetOffsetMin() const { return _anchoredPosition - Vector2::Scale(_sizeDelta, _pivot); }

// Moves the minimum corner and keeps the maximum one. With size 100, pivot 0.5 and position 0,
// setting -40 gives size 90 and position 5, so the far edge stays at 50.
void RectTransform::SetOffsetMin(Vector2 value)
{
    Vector2 offset = value - GetOffsetMin();
    _sizeDelta -= offset;
    _anchoredPosition += Vector2::Scale(offset, Vector2::One() - _pivot);
    Touch();
}

Vector2 RectTransform::GetOffsetMax() const
{
    return _anchoredPosition + Vector2::Scale(_sizeDelta, Vector2::One() - _pivot);
}

void RectTransform::SetOffsetMax(Vector2 value)
{
    Vector2 offset = value - GetOffsetMax();
    _sizeDelta += offset;
    _anchoredPosition += Vector2::Scale(offset, _pivot);
    Touch();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size)
{
    Vector2 parentSize = ParentRect().Size();
    // Stretched across a parent 200 wide, size 150 stores -50.
    if (axis == 0)
        _sizeDelta.x = size - parentSize.x * (_anchorMax.x - _anchorMin.x);
    else
        _sizeDelta.y = size - parentSize.y * (_anchorMax.y - _anchorMin.y);
    Touch();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const
{
    Rect r = GetRect();
    return {Vector3 {r.x, r.y}, Vector3 {r.x, r.YMax()}, Vector3 {r.XMax(), r.YMax()}, Vector3 {r.XMax(), r.y}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const
{
    auto corners = GetLocalCorners();
    for (auto& corner : corners)
        corner = TransformPoint(corner);
    return corners;
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const
{
    // Squashed flat (scaled to 0, or turned edge-on, where the cosine is a rounding error from
    // 0) it covers no point; its inverse would send points to its pivot and so take taps there.
    const Matrix2D& toWorld = GetLocalToWorld();
    if (std::fabs(toWorld.a * toWorld.d - toWorld.b * toWorld.c) < 1e-6f)
        return false;
    Vector2 local = GetWorldToLocal().Apply(world);
    Rect r = GetRect();
    // All four edges count as inside, unlike in Rect::Contains.
    return local.x >= r.x && local.x <= r.XMax() && local.y >= r.y && local.y <= r.YMax();
}

void RectTransform::CopyFrom(const Transform& other)
{
    _localEuler = other.GetLocalEulerAngles();
    _localScale = other.GetLocalScale();
    Vector3 p = other.GetLocalPosition();
    // Taken as measured from the anchor point; anchors, pivot and size delta keep their own
    // values.
    _anchoredPosition = {p.x, p.y};
    _localPosition.z = p.z;
    Touch();
}

}
