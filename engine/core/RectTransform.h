#pragma once
#include "engine/core/Transform.h"

#include <array>

namespace engine {

// A transform laid out inside its parent's rectangle by anchors, pivot and size.
// The anchored position is the stored value; the local position follows from it.
class RectTransform final : public Transform {
public:
    Vector2 GetAnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 value);
    Vector2 GetAnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 value);
    Vector2 GetPivot() const { return _pivot; }
    void SetPivot(Vector2 value);
    Vector2 GetAnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 value);
    Vector2 GetSizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 value);
    // Offsets of the lower-left and upper-right corners from their anchors.
    Vector2 GetOffsetMin() const;
    void SetOffsetMin(Vector2 value);
    Vector2 GetOffsetMax() const;
    void SetOffsetMax(Vector2 value);
    // Sets the size along one axis (0 horizontal, 1 vertical) keeping anchors and pivot.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The rectangle in local space, its origin at the pivot.
    Rect GetRect() const;
    Vector2 GetSize() const { return GetRect().Size(); }
    // Lower-left, upper-left, upper-right, lower-right, in world space.
    std::array<Vector3, 4> GetWorldCorners() const;
    std::array<Vector3, 4> GetLocalCorners() const;
    // True when the world point lies inside the rectangle.
    bool ContainsWorldPoint(Vector2 world) const;

    Vector3 GetLocalPosition() const override;
    void SetLocalPosition(Vector3 position) override;

    // Everything but the transform's own fields, for a RectTransform replacing a Transform.
    void CopyFrom(const Transform& other);

private:
    Vector2 AnchorReference() const;   // where the anchors put the pivot, in the parent's space
    Rect ParentRect() const;

    Vector2 _anchorMin {0.5f, 0.5f};
    Vector2 _anchorMax {0.5f, 0.5f};
    Vector2 _pivot {0.5f, 0.5f};
    Vector2 _anchoredPosition {};
    Vector2 _sizeDelta {100, 100};
};

}
