#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Forward.h"

// The two rectangles every screen template is laid out with (more pieces for the home screens
// sit beside them in the screens library).
namespace TemplateParts {

// A rectangle of `size` anchored at `anchor` of its parent, `position` away from it.
engine::RectTransform* Box(const char* name, engine::GameObject* parent, engine::Vector2 anchor,
    engine::Vector2 position, engine::Vector2 size);
// A rectangle that covers its parent.
engine::RectTransform* Stretch(const char* name, engine::GameObject* parent);
// Makes `object` a canvas laid out at `reference` and scaled to the screen's width, as the game's
// screens are; returns its scaler.
engine::ui::CanvasScaler* WidthScaledCanvas(engine::GameObject* object, engine::Vector2 reference);

}
