/*
 * Builds the rectangles and canvas that screen templates start from, handing back the part a
 * caller goes on to configure.
 */
#include "foundation/TemplateParts.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace TemplateParts {

using namespace engine;

RectTransform* Box(const char* name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size)
{
    auto* rect = GameObject::CreateUI(name, parent)->GetRectTransform();
    // Equal anchors pin the rectangle to one point, so the size delta is its full size: {200, 50}
    // stays 200 by 50 whatever the parent measures.
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

RectTransform* Stretch(const char* name, GameObject* parent)
{
    auto* rect = GameObject::CreateUI(name, parent)->GetRectTransform();
    rect->SetAnchorMin({ 0, 0 });
    rect->SetAnchorMax({ 1, 1 });
    rect->SetSizeDelta({ 0, 0 });
    return rect;
}

ui::CanvasScaler* WidthScaledCanvas(GameObject* object, Vector2 reference)
{
    auto* scaler = object->AddComponent<ui::CanvasScaler>();
    scaler->SetScaleMode(ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(reference);
    // Zero matches the width alone; the screen's height has no say in the scale.
    scaler->SetMatchWidthOrHeight(0);
    object->AddComponent<ui::Canvas>();
    return scaler;
}

}
