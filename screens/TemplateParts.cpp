#include "screens/TemplateParts.h"

namespace TemplateParts {

using namespace engine;

RectTransform* Box(const char* name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size)
{
    auto* rect = GameObject::CreateUI(name, parent)->GetRectTransform();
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

ui::Text* AddText(GameObject* object, std::string text, int size)
{
    auto* label = object->AddComponent<ui::Text>();
    label->SetText(std::move(text));
    label->SetFontSize(size);
    label->SetAlignment(ui::TextAnchor::MiddleCenter);
    label->SetColor({ 0.2f, 0.2f, 0.2f, 1 });
    label->SetRaycastTarget(false);
    return label;
}

ui::Button* AddButton(GameObject* object, Color color, std::function<void()> onClick)
{
    object->AddComponent<ui::Image>()->SetColor(color);
    auto* button = object->AddComponent<ui::Button>();
    button->onClick.AddListener(std::move(onClick));
    return button;
}

}
