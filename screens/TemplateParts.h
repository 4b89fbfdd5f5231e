#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/TemplateParts.h"

#include <functional>
#include <memory>
#include <string>

// The small pieces the screen templates are built from, beside Box and Stretch.
namespace TemplateParts {

// A centred label that lets taps through.
engine::ui::Text* AddText(engine::GameObject* object, std::string text, int size);
// An image of `color` that calls `onClick` when tapped.
engine::ui::Button* AddButton(engine::GameObject* object, engine::Color color, std::function<void()> onClick);
// Makes `viewport` a masked view that scrolls sideways over a content along its left edge, as
// tall as the viewport; the scroll view is returned, the content is its GetContent().
engine::ui::ScrollRect* AddHorizontalScroll(engine::GameObject* viewport);
// A rounded rectangle of `color` (corners of `radius` units) that calls `onClick` when tapped.
engine::ui::Button* AddRoundedButton(
    engine::GameObject* object, engine::Color color, int radius, std::function<void()> onClick);
// A caption of `ink` centred on `button` with the icon font's glyph `icon` at its left.
engine::ui::Text* AddCaptionWithIcon(
    engine::GameObject* button, char32_t icon, const char* caption, int size, engine::Color ink);
// The "Close" button in the top-right corner of a dialog's body, a round button with a cross.
engine::GameObject* AddCloseButton(engine::GameObject* body, std::function<void()> onClick);
// A one-pixel sprite of one colour: images tinted white show it as it is.
std::shared_ptr<engine::Sprite> SolidSprite(engine::Color32 color);

}
