/*
 * Fits root canvases to the screen and converts points between pixels and the canvas plane.
 * Refresh does the fitting: it works out size, scale and position from the screen, the scaler and
 * the camera, and writes them only when they differ from the last set. Enabling, each update and
 * the mode and camera setters all lead to it. Nested canvases are left alone, and the ordered list
 * of roots serves both ends of the stack: back first, top last.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasScaler.h"

#include <algorithm>

namespace engine::ui {

void Canvas::SetRenderMode(RenderMode mode)
{
    _renderMode = mode;
    Refresh();
}

void Canvas::SetWorldCamera(Camera* camera)
{
    _worldCamera = camera;
    Refresh();
}

float Canvas::GetScaleFactor() const
{
    auto* scaler = GetComponent<CanvasScaler>();
    // A disabled scaler counts as none.
    if (!scaler || !scaler->IsEnabled())
        return 1;
    return scaler->GetScaleFactor({ static_cast<float>(Screen::GetWidth()), static_cast<float>(Screen::GetHeight()) });
}

// Only enabled canvases above count, so disabling an outer canvas can turn a nested one into a
// root.
bool Canvas::IsRootCanvas() const
{
    for (auto* parent = GetGameObject()->GetParent(); parent; parent = parent->GetParent())
        if (auto* canvas = parent->GetComponent<Canvas>(); canvas && canvas->IsEnabled())
            return false;
    return true;
}

Canvas* Canvas::GetRootCanvas()
{
    Canvas* root = this;
    // Does not stop at the first match: the last one found is the outermost.
    for (auto* parent = GetGameObject()->GetParent(); parent; parent = parent->GetParent())
        if (auto* canvas = parent->GetComponent<Canvas>(); canvas && canvas->IsEnabled())
            root = canvas;
    return root;
}

// In camera mode with no live camera this is null too, so layout and conversions then behave as
// for an overlay.
Camera* Canvas::GetEventCamera() const
{
    return _renderMode == RenderMode::ScreenSpaceCamera ? _worldCamera.Get() : nullptr;
}

Vector3 Canvas::ScreenToWorld(Vector2 screen) const
{
    if (auto* camera = GetEventCamera()) {
        Vector3 world = camera->ScreenToWorldPoint({ screen.x, screen.y, 0 });
        // The camera conversion keeps the z it was given, here 0, so the point is moved onto the
        // plane of the canvas.
        world.z = GetTransform()->GetPosition().z;
        return world;
    }
    return { screen.x, screen.y, 0 };
}

Vector2 Canvas::WorldToScreen(Vector3 world) const
{
    if (auto* camera = GetEventCamera())
        return camera->WorldToScreenPoint(world);
    return { world.x, world.y };
}

void Canvas::Refresh()
{
    auto* rect = GetRectTransform();
    if (!rect || !IsRootCanvas())
        return;
    Vector2 screen { static_cast<float>(Screen::GetWidth()), static_cast<float>(Screen::GetHeight()) };
    float factor = GetScaleFactor();
    // On 2000 x 1000 pixels with factor 2 this gives a size of 1000 x 500 units, scale 2 and
    // position (1000, 500), the middle of the screen.
    Applied wanted { screen / factor, factor, { screen.x * 0.5f, screen.y * 0.5f, 0 } };
    if (auto* camera = GetEventCamera()) {
        Vector3 centre = camera->GetTransform()->GetPosition();
        // Goes from canvas units to pixels to world units. With a camera of size 5 the example
        // gives 2 * 0.01 = 0.02, and 500 units * 0.02 = 10, the full height of the view.
        wanted.scale = factor * camera->GetWorldPerPixel();
        wanted.position = { centre.x, centre.y, 0 };
    }
    // Only on change: every transform write invalidates the cached world matrices.
    if (wanted == _applied)
        return;
    // Remembers what was written, not what the rectangle holds now. The initial size of -1 matches
    // no real screen, so the first fit is always written.
    _applied = wanted;
    // With both anchors on one point, the size delta below is the whole size and does not depend
    // on a parent.
    rect->SetAnchorMin({ 0.5f, 0.5f });
    rect->SetAnchorMax({ 0.5f, 0.5f });
    rect->SetPivot({ 0.5f, 0.5f });
    rect->SetSizeDelta(wanted.size);
    rect->SetLocalScale({ wanted.scale, wanted.scale, wanted.scale });
    rect->SetLocalEulerAngles({});
    rect->SetLocalPosition(wanted.position);
}

std::vector<Canvas*> Canvas::GetRootCanvasesInDrawOrder()
{
    std::vector<Canvas*> roots;
    if (!Engine::Exists())
        return roots;
    for (auto* canvas : Engine::Current().FindObjectsOfType<Canvas>())
        if (canvas->IsRootCanvas())
            roots.push_back(canvas);
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        // Equal sorting orders fall back to the instance id, so the order does not change from one
        // call to the next with the search order.
        if (a->GetSortingOrder() != b->GetSortingOrder())
            return a->GetSortingOrder() < b->GetSortingOrder();
        return a->GetInstanceID() < b->GetInstanceID();
    });
    return roots;
}

}
