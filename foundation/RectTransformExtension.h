#pragma once
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"

namespace GameUtil {

class RectTransformExtension {
public:
    // The element's rectangle in screen pixels; with no canvas given, the nearest one above it.
    static engine::Rect GetScreenRect(const engine::RectTransform& rect, const engine::ui::Canvas* canvas = nullptr);
};

}
