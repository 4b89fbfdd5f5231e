/*
 * Creates UI objects under a parent and places them by their anchors.
 */
#include "foundation/TemplateParts.h"

namespace TemplateParts {

using namespace engine;

RectTransform* Box(const char* name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size)
{
    auto* rect = GameObject::CreateUI(name, parent)->GetRectTransform();
    // Both anchors are one point, so the size delta is the size itself.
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
    // With anchors on opposite corners, zero means no difference from the parent's size.
    rect->SetSizeDelta({ 0, 0 });
    return rect;
}

}
