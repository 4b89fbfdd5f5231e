/*
 * Finds a graphic's canvas and tests screen points against its rectangle and the masks above it,
 * walking up the parents anew on each call.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"

namespace engine::ui {

Canvas* Graphic::GetCanvas() const
{
    for (auto* object = GetGameObject(); object; object = object->GetParent())
        if (auto* canvas = object->GetComponent<Canvas>(); canvas && canvas->IsEnabled())
            return canvas;
    return nullptr;
}

float Graphic::GetDrawnAlpha() const { return _color.a * CanvasGroup::GetEffectiveAlpha(GetGameObject()); }

bool Graphic::Raycast(Vector2 screenPoint) const
{
    auto* rect = GetRectTransform();
    auto* canvas = GetCanvas();
    if (!rect || !canvas)
        return false;
    // A graphic in a nested canvas still has its point converted by the root canvas.
    Vector2 world = canvas->GetRootCanvas()->ScreenToWorld(screenPoint);
    if (!rect->ContainsWorldPoint(world))
        return false;
    // The walk starts at the parent, so a mask on the graphic's own object does not clip its hits.
    // One enabled mask that misses the point is enough to reject it.
    for (auto* object = GetGameObject()->GetParent(); object; object = object->GetParent()) {
        auto* mask = object->GetComponent<RectMask2D>();
        if (mask && mask->IsEnabled() && object->GetRectTransform()
            && !object->GetRectTransform()->ContainsWorldPoint(world))
            return false;
    }
    return true;
}

}
