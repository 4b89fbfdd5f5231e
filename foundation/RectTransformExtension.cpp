/*
 * Measures rectangles in screen, world or another transform's local space. Most of the work rests
 * on world corners 0 and 2, which are diagonally opposite and so give both the extent and the
 * centre.
 */
#include "foundation/RectTransformExtension.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace GameUtil {

engine::Rect RectTransformExtension::GetScreenRect(const engine::RectTransform& rect, const engine::ui::Canvas* canvas)
{
    if (!canvas)
        canvas = rect.GetGameObject()->GetComponentInParent<engine::ui::Canvas>();
    auto corners = rect.GetWorldCorners();
    engine::Vector2 a { corners[0].x, corners[0].y }, b { corners[2].x, corners[2].y };
    // Corners on an overlay canvas, or with no canvas found, are used as screen coordinates
    // directly; other render modes need the canvas's conversion.
    if (canvas && canvas->GetRenderMode() != engine::ui::RenderMode::ScreenSpaceOverlay) {
        a = canvas->WorldToScreen(corners[0]);
        b = canvas->WorldToScreen(corners[2]);
    }
    auto round = [](engine::Vector2 p) { return engine::Vector2 { std::nearbyint(p.x), std::nearbyint(p.y) }; };
    // The edges are rounded, not the size: 10.4 to 20.6 becomes 10 to 21, a width of 11.
    a = round(a);
    b = round(b);
    engine::Vector2 low { std::min(a.x, b.x), std::min(a.y, b.y) };
    engine::Vector2 high { std::max(a.x, b.x), std::max(a.y, b.y) };
    return { low.x, low.y, high.x - low.x, high.y - low.y };
}

engine::Vector2 RectTransformExtension::RelativePosition(
    const engine::RectTransform& rect, const engine::Transform& target)
{
    auto corners = rect.GetWorldCorners();
    engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    engine::Vector3 local = target.InverseTransformPoint(centre);
    return { local.x, local.y };
}

engine::Vector2 RectTransformExtension::GetWorldSize(const engine::RectTransform& rect)
{
    auto corners = rect.GetWorldCorners();
    return { std::fabs(corners[2].x - corners[0].x), std::fabs(corners[2].y - corners[0].y) };
}

engine::Vector3 RectTransformExtension::GetCenterPosition(const engine::RectTransform& rect)
{
    engine::Vector2 size = rect.GetSize();
    engine::Vector3 scale = rect.GetLossyScale();
    engine::Vector2 pivot = rect.GetPivot();
    engine::Vector3 position = rect.GetPosition();
    // Shifts from the pivot to the middle: width 100, scale 2 and pivot 0 move x by 100. Rotation
    // is not taken into account.
    return { position.x + size.x * scale.x * (0.5f - pivot.x), position.y + size.y * scale.y * (0.5f - pivot.y),
        position.z };
}

}
