#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Forward.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

// What the event system knows about one pointer while it is down, handed to every handler.
struct PointerEventData {
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    Vector2 position {}; // screen pixels
    Vector2 delta {}; // since the previous frame
    Vector2 pressPosition {};
    Handle<GameObject> pointerCurrentRaycast; // the object under the pointer now
    Handle<GameObject> pointerPressRaycast; // the object hit when it went down
    Handle<GameObject> pointerPress; // the object that took the press
    Handle<GameObject> pointerDrag; // the object that takes the drag
    Handle<Camera> pressEventCamera; // camera of the canvas that was hit; null for overlays
    bool eligibleForClick = false;
    bool dragging = false;
    // Cleared by a handler of InitializePotentialDrag to drag from the first pixel.
    bool useDragThreshold = true;
};

// Pointer event handlers: a component takes an event by deriving from its interface.
struct IPointerDownHandler {
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
struct IPointerUpHandler {
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
struct IPointerClickHandler {
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
struct IInitializePotentialDragHandler {
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
struct IBeginDragHandler {
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
struct IDragHandler {
    virtual void OnDrag(PointerEventData& data) = 0;
};
struct IEndDragHandler {
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

}
