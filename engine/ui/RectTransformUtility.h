#pragma once
#include "engine/core/Forward.h"
#include "engine/core/Math.h"
#include "engine/ui/Forward.h"

namespace engine::ui::RectTransformUtility {

// Screen pixels and the UI plane. `camera` is the canvas's event camera; null for an overlay
// canvas, whose world units are screen pixels.
Vector3 ScreenPointToWorldPoint(const Camera* camera, Vector2 screenPoint);
Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);
// The screen point in the rectangle's local space (origin at its pivot).
Vector2 ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera);
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera);

}
