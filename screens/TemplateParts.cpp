/*
 * Puts together labels, buttons, scroll views and plain sprites for the screen templates. Each
 * helper adds components to an object the caller supplies or creates a child under it, and returns
 * the piece the caller may want to adjust.
 */
#include "screens/TemplateParts.h"

#include "engine/ui/RectMask2D.h"

#include "engine/gfx/Texture2D.h"

namespace TemplateParts {

using namespace engine;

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
    // The image gives the button a surface to be tapped on.
    object->AddComponent<ui::Image>()->SetColor(color);
    auto* button = object->AddComponent<ui::Button>();
    button->onClick.AddListener(std::move(onClick));
    return button;
}

GameObject* AddCloseButton(GameObject* body, std::function<void()> onClick)
{
    auto* close = Box("Close", body, { 1, 1 }, { -50, -50 }, { 80, 80 })->GetGameObject();
    AddButton(close, { 0.8f, 0.8f, 0.8f, 1 }, std::move(onClick));
    // The label covers the whole button, which still gets its taps because AddText turns off the
    // label's raycast target.
    AddText(Stretch("Text", close)->GetGameObject(), "X", 44);
    return close;
}

std::shared_ptr<Sprite> SolidSprite(Color32 color) { return Sprite::Create(Texture2D::FromPixels(1, 1, { color })); }

ui::ScrollRect* AddHorizontalScroll(GameObject* viewport)
{
    viewport->AddComponent<ui::RectMask2D>();
    auto* scroll = viewport->AddComponent<ui::ScrollRect>();
    auto* content = GameObject::CreateUI("Content", viewport)->GetRectTransform();
    content->SetAnchorMin({ 0, 0 });
    content->SetAnchorMax({ 0, 1 });
    content->SetPivot({ 0, 0.5f });
    // The horizontal anchors coincide, so the content starts 0 wide and must be given a width
    // before there is anything to scroll. With the pivot on the left, it grows to the right.
    content->SetSizeDelta({ 0, 0 });
    scroll->SetContent(content);
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    return scroll;
}

}
