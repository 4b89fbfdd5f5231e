#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Forward.h"

#include <vector>

namespace engine::ui {

enum class RenderMode {
    ScreenSpaceOverlay, // world units are screen pixels, origin bottom-left
    ScreenSpaceCamera, // fills the view of its camera, in that camera's world units
};

// The root of a UI tree. A root canvas sizes its rectangle to the screen divided by its scale
// factor (from a CanvasScaler on the same object, else 1), so its children are laid out in
// canvas units. Canvases draw, and take pointer events, in sorting order: higher on top.
class Canvas : public Component {
public:
    RenderMode GetRenderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode);
    Camera* GetWorldCamera() const { return _worldCamera.Get(); }
    void SetWorldCamera(Camera* camera);
    int GetSortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    float GetScaleFactor() const;
    bool IsRootCanvas() const;
    Canvas* GetRootCanvas();
    // The camera that pointer events on this canvas go through; null for an overlay.
    Camera* GetEventCamera() const;
    // A screen pixel on the canvas plane, in world space, and back.
    Vector3 ScreenToWorld(Vector2 screen) const;
    Vector2 WorldToScreen(Vector3 world) const;

    // Fits a root canvas to the screen now; it also does so every frame when the screen changed.
    void Refresh();

    // Root canvases that are active, back to front.
    static std::vector<Canvas*> GetRootCanvasesInDrawOrder();

protected:
    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    Handle<Camera> _worldCamera;
    int _sortingOrder = 0;
    struct Applied {
        Vector2 size;
        float scale;
        Vector3 position;
        bool operator==(const Applied&) const = default;
    };
    Applied _applied { { -1, -1 }, 0, {} };
};

}
