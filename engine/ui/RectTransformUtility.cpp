/*
 * Converts points between screen pixels and the UI plane, and builds the two rectangle helpers on
 * that conversion.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/Camera.h"

namespace engine::ui::RectTransformUtility {

// Without a camera the coordinates pass through unchanged: (200, 50) becomes (200, 50, 0).
Vector3 ScreenPointToWorldPoint(const Camera* camera, Vector2 screenPoint)
{
    return camera ? camera->ScreenToWorldPoint({ screenPoint.x, screenPoint.y, 0 })
                  : Vector3 { screenPoint.x, screenPoint.y, 0 };
}

// Depth is dropped, so the result cannot be turned back into the same world point.
Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint)
{
    return camera ? Vector2(camera->WorldToScreenPoint(worldPoint)) : Vector2 { worldPoint.x, worldPoint.y };
}

Vector2 ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera)
{
    return rect.InverseTransformPoint(ScreenPointToWorldPoint(camera, screenPoint));
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera)
{
    return rect.ContainsWorldPoint(ScreenPointToWorldPoint(camera, screenPoint));
}

}
