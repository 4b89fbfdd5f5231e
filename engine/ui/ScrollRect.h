#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

// Lets the player drag its content inside its viewport, along the axes it allows, and lets the
// content coast after a flick (inertia) and spring back when pulled past an edge (elastic).
// Positions are normalised per axis: 0 left or bottom, 1 right or top. Its drag handlers are
// virtual so that nested scroll views can hand drags on to another one.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    // The normalised position, after every change of position or bounds.
    UiEvent<Vector2> onValueChanged;

    RectTransform* GetContent() const { return _content.Get(); }
    void SetContent(RectTransform* content) { _content = content; }
    // The visible window; its own rectangle when none is set.
    RectTransform* GetViewport() const;
    void SetViewport(RectTransform* viewport) { _viewport = viewport; }
    bool IsHorizontal() const { return _horizontal; }
    void SetHorizontal(bool horizontal) { _horizontal = horizontal; }
    bool IsVertical() const { return _vertical; }
    void SetVertical(bool vertical) { _vertical = vertical; }
    MovementType GetMovementType() const { return _movementType; }
    void SetMovementType(MovementType type) { _movementType = type; }
    float GetElasticity() const { return _elasticity; } // seconds to spring back
    void SetElasticity(float seconds) { _elasticity = seconds; }
    bool GetInertia() const { return _inertia; }
    void SetInertia(bool inertia) { _inertia = inertia; }
    float GetDecelerationRate() const { return _decelerationRate; } // speed kept after one second
    void SetDecelerationRate(float rate) { _decelerationRate = Mathf::Clamp01(rate); }
    Scrollbar* GetHorizontalScrollbar() const { return _horizontalBar.Get(); }
    void SetHorizontalScrollbar(Scrollbar* bar);
    Scrollbar* GetVerticalScrollbar() const { return _verticalBar.Get(); }
    void SetVerticalScrollbar(Scrollbar* bar);

    // Content speed in canvas units per second.
    Vector2 GetVelocity() const { return _velocity; }
    void SetVelocity(Vector2 velocity) { _velocity = velocity; }
    void StopMovement() { _velocity = {}; }
    bool IsDragging() const { return _dragging; }

    Vector2 GetNormalizedPosition() const
    {
        return { GetHorizontalNormalizedPosition(), GetVerticalNormalizedPosition() };
    }
    void SetNormalizedPosition(Vector2 position);
    float GetHorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float position) { SetNormalizedPosition(position, 0); }
    float GetVerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position) { SetNormalizedPosition(position, 1); }
    // Moves the content (its anchored position) on the allowed axes and updates the bounds.
    void SetContentAnchoredPosition(Vector2 position);

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // Viewport and content rectangles in the viewport's space, as of the last update.
    Rect GetViewBounds() const { return _viewBounds; }
    Rect GetContentBounds() const { return _contentBounds; }
    void UpdateBounds();

private:
    void SetNormalizedPosition(float value, int axis);
    Vector2 CalculateOffset(Vector2 delta) const;
    void UpdateScrollbars(Vector2 offset);
    void UpdatePrevData();
    void HookBar(Handle<Scrollbar>& slot, int& listener, Scrollbar* bar, int axis);

    Handle<RectTransform> _content, _viewport;
    bool _horizontal = true, _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    Handle<Scrollbar> _horizontalBar, _verticalBar;
    int _horizontalListener = 0, _verticalListener = 0;
    bool _updatingBars = false;

    Vector2 _velocity {};
    bool _dragging = false;
    Vector2 _pointerStartLocalCursor {};
    Vector2 _contentStartPosition {};
    Rect _viewBounds {}, _contentBounds {};
    Rect _prevViewBounds {}, _prevContentBounds {};
    Vector2 _prevPosition {};
    bool _hasPrevData = false;
};

}
