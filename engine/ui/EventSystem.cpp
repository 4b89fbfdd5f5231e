/*
 * Turns touches into pointer events: down, drag, up and click. Update keeps one Pointer per finger
 * and passes it to Press, Move and Release, which find the targets by raycast and call their
 * handlers. Any handler may disable this system, which releases all held pointers at once, so the
 * `released` flag is checked after such calls before a pointer is used further. Only the first
 * enabled system in a shared list handles input.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace engine::ui {

namespace {

// Kept in the order of enabling, so a system that is disabled and enabled again goes to the back.
std::vector<Handle<EventSystem>>& Enabled()
{
    static std::vector<Handle<EventSystem>> systems;
    return systems;
}

// Depth first, in child order: the order things are drawn, so later hits lie on top.
void CollectHits(GameObject* object, Vector2 screenPoint, Canvas* canvas, std::vector<EventSystem::RaycastResult>& hits)
{
    // Leaves out the whole subtree, not just this object.
    if (!object->IsActiveSelf())
        return;
    for (auto* graphic : object->GetComponents<Graphic>()) {
        // The group test comes last because it walks up the tree; it runs only for graphics under
        // the point.
        if (graphic->IsEnabled() && graphic->IsRaycastTarget() && graphic->Raycast(screenPoint)
            && CanvasGroup::AllowsRaycasts(object))
            hits.push_back({ object, graphic, canvas });
    }
    for (const auto& child : object->GetChildren())
        CollectHits(child.get(), screenPoint, canvas, hits);
}

}

EventSystem* EventSystem::GetCurrent()
{
    auto& systems = Enabled();
    std::erase_if(systems, [](const Handle<EventSystem>& s) { return !s || !s->IsActiveAndEnabled(); });
    return systems.empty() ? nullptr : systems.front().Get();
}

void EventSystem::OnEnable() { Enabled().emplace_back(this); }

void EventSystem::OnDisable()
{
    // Dead handles are dropped in the same pass.
    std::erase_if(Enabled(), [this](const Handle<EventSystem>& s) { return !s || s.Get() == this; });
    // Pointers held now would never be released: end them, so drags and presses do not hang.
    auto pointers = std::move(_pointers);
    // A moved-from map is only valid, not surely empty. Emptying it before the handlers run means
    // they find no old pointers there.
    _pointers.clear();
    for (auto& [id, pointer] : pointers)
        Release(*pointer, true);
}

std::vector<EventSystem::RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const
{
    std::vector<RaycastResult> hits;
    for (auto* canvas : Canvas::GetRootCanvasesInDrawOrder())
        CollectHits(canvas->GetGameObject(), screenPoint, canvas, hits);
    // Hits were gathered back to front; reversed, the topmost comes first.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

// Writes `camera` only when something is hit, so the caller must initialise it. It may be null if
// the camera is not wanted.
GameObject* EventSystem::RaycastTop(Vector2 screenPoint, Camera** camera) const
{
    auto hits = RaycastAll(screenPoint);
    if (hits.empty())
        return nullptr;
    if (camera)
        *camera = hits.front().canvas->GetEventCamera();
    return hits.front().gameObject;
}

void EventSystem::Update()
{
    // Keeps two enabled systems from both handling the same touches.
    if (GetCurrent() != this || !Engine::Exists())
        return;
    auto& input = Engine::Current().GetService<InputSystem>();
    auto touches = input.GetTouches();
    for (const auto& touch : touches) {
        auto found = _pointers.find(touch.fingerId);
        if (touch.phase == TouchPhase::Began) {
            if (found != _pointers.end()) {
                // A finger that begins again while still held never had its end seen. The old
                // press is cancelled first, so its handlers get their up event but no click.
                auto stale = found->second;
                _pointers.erase(found);
                Release(*stale, true);
            }
            auto pointer = std::make_shared<Pointer>();
            pointer->data.pointerId = touch.fingerId;
            pointer->data.button = touch.button;
            pointer->data.position = touch.position;
            // Stored before Press, so that if a handler disables the system, OnDisable finds this
            // pointer and releases it.
            _pointers[touch.fingerId] = pointer;
            Press(*pointer);
        } else if (found != _pointers.end()) {
            // This shared copy keeps the pointer alive if a handler causes the map to be cleared.
            auto pointer = found->second;
            auto& data = pointer->data;
            // Must come before the position is overwritten, or the delta would be zero.
            data.delta = touch.position - data.position;
            data.position = touch.position;
            // A resting finger is included because the object under it may change. A touch that
            // ends with movement also passes here, so Release sees the final hit.
            if (data.delta != Vector2 {} || touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary)
                Move(*pointer);
            if ((touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) && !pointer->released) {
                // Erases by id, as handlers run by Move may have made the iterator invalid.
                _pointers.erase(touch.fingerId);
                Release(*pointer, touch.phase == TouchPhase::Canceled);
            }
        }
        // A handler may have switched input off; what is left waits for it to come back.
        if (!IsActiveAndEnabled())
            return;
    }
}

void EventSystem::Press(Pointer& pointer)
{
    auto& data = pointer.data;
    Camera* camera = nullptr;
    GameObject* hit = RaycastTop(data.position, &camera);
    data.delta = {};
    data.pressPosition = data.position;
    data.pointerCurrentRaycast = hit;
    data.pointerPressRaycast = hit;
    data.pressEventCamera = camera;
    data.eligibleForClick = true;
    data.dragging = false;
    data.useDragThreshold = true;

    GameObject* press = GetEventHandler<IPointerDownHandler>(hit);
    // With no down handler, the click handler is recorded as pressed, so click-only objects still
    // work. It is set before the call, so a release from inside the handler can send the matching
    // up.
    data.pointerPress = press ? press : GetEventHandler<IPointerClickHandler>(hit);
    if (press)
        Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // Going on would set a drag target again after Release had cleared it.
    if (pointer.released)
        return;
    // This only makes the object a candidate; Move decides when the drag begins. The call below
    // may still change the data, such as switching off the threshold.
    data.pointerDrag = GetEventHandler<IDragHandler>(hit);
    if (auto* drag = data.pointerDrag.Get())
        Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::Move(Pointer& pointer)
{
    auto& data = pointer.data;
    data.pointerCurrentRaycast = RaycastTop(data.position, nullptr);
    GameObject* drag = data.pointerDrag.Get();
    if (!drag)
        return;
    if (!data.dragging) {
        float threshold = static_cast<float>(_pixelDragThreshold);
        // Measured from the press point, not the last position. With a threshold of 10, a press at
        // (100, 100) starts dragging at (106, 108), exactly 10 away.
        if (data.useDragThreshold && Vector2::Distance(data.position, data.pressPosition) < threshold)
            return;
        // Marked first, so that a release from inside the handler still ends the drag.
        data.dragging = true;
        // Once a drag starts, the release no longer counts as a click.
        data.eligibleForClick = false;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        if (pointer.released)
            return;
        // What was pressed is not what is dragged: it is let go now.
        if (auto* press = data.pointerPress.Get(); press && press != drag) {
            // Cleared before the call, so that a release from inside the handler does not send a
            // second up.
            data.pointerPress = nullptr;
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            if (pointer.released)
                return;
        }
    }
    // Read again, since the handlers above may have ended the target. The move that starts a drag
    // also delivers its first OnDrag.
    if (data.delta != Vector2 {} && data.pointerDrag)
        Execute<IDragHandler>(data.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(Pointer& pointer, bool canceled)
{
    if (pointer.released)
        return;
    // Set before any handler runs, so a nested release returns at once and no event is sent twice.
    pointer.released = true;
    auto& data = pointer.data;
    GameObject* press = data.pointerPress.Get();
    if (press)
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // A click needs the release to be over the handler that was pressed; sliding off before
    // letting go gives none.
    GameObject* clickHandler
        = canceled ? nullptr : GetEventHandler<IPointerClickHandler>(data.pointerCurrentRaycast.Get());
    // The handle is tested again because the up handler may have destroyed the pressed object.
    if (press && data.pointerPress && data.eligibleForClick && press == clickHandler)
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    // Runs for cancelled pointers as well, so each drag that began gets its end, after the up and
    // any click.
    if (data.dragging) {
        data.dragging = false;
        if (auto* drag = data.pointerDrag.Get())
            Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    // Cleared last, as the handlers above may still read these from the data.
    data.pointerPress = nullptr;
    data.pointerDrag = nullptr;
}

}
