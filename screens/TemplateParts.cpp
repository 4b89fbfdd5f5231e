/*
 * Assembles small interface pieces by adding components to an object the caller supplies, or to
 * children made under it. Tappable pieces pair a graphic with a button on the same object and move
 * the callback into its click event. The returned pointers let the caller adjust a piece
 * afterwards.
 */
#include "screens/TemplateParts.h"

#include "engine/ui/RectMask2D.h"

#include "engine/gfx/Texture2D.h"
#include "foundation/ArtParts.h"

namespace TemplateParts {

using namespace engine;

ui::Text* AddText(GameObject* object, std::string text, int size)
{
    auto* label = object->AddComponent<ui::Text>();
    label->SetText(std::move(text));
    label->SetFontSize(size);
    label->SetAlignment(ui::TextAnchor::MiddleCenter);
    label->SetColor(ArtParts::Palette::Ink);
    label->SetRaycastTarget(false);
    return label;
}

ui::Button* AddRoundedButton(GameObject* object, Color color, int radius, std::function<void()> onClick)
{
    ArtParts::AddRounded(object, color, radius);
    auto* button = object->AddComponent<ui::Button>();
    button->onClick.AddListener(std::move(onClick));
    return button;
}

ui::Text* AddCaptionWithIcon(GameObject* button, char32_t icon, const char* caption, int size, Color ink)
{
    auto* row = Stretch("Label", button);
    // The caption must be set before its width is measured, because both offsets below depend on
    // it.
    auto* text = AddText(row->GetGameObject(), caption, size);
    text->SetColor(ink);
    // The icon stands left of the caption, the two centred together.
    const float width = text->GetPreferredWidth();
    // With size 40 the gap is 14 and the icon 52. A caption 200 wide then moves right by 33 and
    // spans -67 to 133, while the icon is centred at -107 and spans -133 to -81, so the pair is
    // centred on 0.
    const float gap = static_cast<float>(size) * 0.35f, iconSize = static_cast<float>(size) * 1.3f;
    row->SetAnchoredPosition({ (iconSize + gap) / 2, 0 });
    auto* glyph = Box("Icon", button, { 0.5f, 0.5f }, { -(width + gap) / 2, 0 }, { iconSize, iconSize });
    ArtParts::AddIcon(glyph->GetGameObject(), icon, static_cast<int>(iconSize), ink);
    return text;
}

ui::Button* AddButton(GameObject* object, Color color, std::function<void()> onClick)
{
    object->AddComponent<ui::Image>()->SetColor(color);
    auto* button = object->AddComponent<ui::Button>();
    button->onClick.AddListener(std::move(onClick));
    return button;
}

GameObject* AddCloseButton(GameObject* body, std::function<void()> onClick)
{
    // Anchored to the corner with its centre 60 units in, so the 84-unit button keeps 18 units
    // from both edges.
    auto* close = Box("Close", body, { 1, 1 }, { -60, -60 }, { 84, 84 })->GetGameObject();
    ArtParts::AddDisc(close, ArtParts::Palette::Shade);
    close->AddComponent<ui::Button>()->onClick.AddListener(std::move(onClick));
    ArtParts::AddIcon(Stretch("Icon", close)->GetGameObject(), ArtParts::Icon::Close, 46, ArtParts::Palette::Ink);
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
    // The pivot on the left edge makes the content grow to the right when it is widened.
    content->SetPivot({ 0, 0.5f });
    // Zero height here means exactly the viewport's height, as the anchors stretch vertically. The
    // width really is zero, so the content has to be widened before there is anything to scroll.
    content->SetSizeDelta({ 0, 0 });
    scroll->SetContent(content);
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    return scroll;
}

}
