#pragma once
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "foundation/ExtensionReceiver.h"

namespace GameUtil {

class RectTransformExtension {
public:
    // The element's rectangle in screen pixels; with no canvas given, the nearest one above it.
    static engine::Rect GetScreenRect(const engine::RectTransform& rect, const engine::ui::Canvas* canvas = nullptr);

    // Chainable setters of the anchored position and the size delta; a receiver that is gone
    // is returned unchanged.
    template <BaseFramework::ReceiverOf<engine::RectTransform> R> static R AnchorPosX(R rect, float x)
    {
        return With(rect, [&](engine::RectTransform& a) { a.SetAnchoredPosition({ x, a.GetAnchoredPosition().y }); });
    }
    template <BaseFramework::ReceiverOf<engine::RectTransform> R> static R AnchorPosY(R rect, float y)
    {
        return With(rect, [&](engine::RectTransform& a) { a.SetAnchoredPosition({ a.GetAnchoredPosition().x, y }); });
    }
    template <BaseFramework::ReceiverOf<engine::RectTransform> R> static R SetSizeWidth(R rect, float width)
    {
        return With(rect, [&](engine::RectTransform& a) { a.SetSizeDelta({ width, a.GetSizeDelta().y }); });
    }
    template <BaseFramework::ReceiverOf<engine::RectTransform> R> static R SetSizeHeight(R rect, float height)
    {
        return With(rect, [&](engine::RectTransform& a) { a.SetSizeDelta({ a.GetSizeDelta().x, height }); });
    }
    template <BaseFramework::ReceiverOf<engine::RectTransform> R> static R SetSize(R rect, engine::Vector2 size)
    {
        return With(rect, [&](engine::RectTransform& a) { a.SetSizeDelta(size); });
    }

    // The centre of the rectangle's world corners in `target`'s local space.
    static engine::Vector2 RelativePosition(const engine::RectTransform& rect, const engine::Transform& target);
    // Width and height between opposite world corners.
    static engine::Vector2 GetWorldSize(const engine::RectTransform& rect);
    // The rectangle's centre in world space (its pivot need not be in the middle).
    static engine::Vector3 GetCenterPosition(const engine::RectTransform& rect);

private:
    template <typename R, typename F> static R With(R rect, F&& change)
    {
        if (engine::RectTransform* alive = BaseFramework::ExtensionReceiver::Alive(rect))
            change(*alive);
        return rect;
    }
};

}

namespace BaseFramework {
using GameUtil::RectTransformExtension;
}
