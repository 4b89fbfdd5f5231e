#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

// The small pieces the screen templates are built from.
namespace TemplateParts {

// A rectangle of `size` anchored at `anchor` of its parent, `position` away from it.
engine::RectTransform* Box(const char* name, engine::GameObject* parent, engine::Vector2 anchor,
    engine::Vector2 position, engine::Vector2 size);
// A rectangle that covers its parent.
engine::RectTransform* Stretch(const char* name, engine::GameObject* parent);
// A centred label that lets taps through.
engine::ui::Text* AddText(engine::GameObject* object, std::string text, int size);
// An image of `color` that calls `onClick` when tapped.
engine::ui::Button* AddButton(engine::GameObject* object, engine::Color color, std::function<void()> onClick);

}
