#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"

// The two rectangles every screen template is laid out with (more pieces for the home screens
// sit beside them in the screens library).
namespace TemplateParts {

// A rectangle of `size` anchored at `anchor` of its parent, `position` away from it.
engine::RectTransform* Box(const char* name, engine::GameObject* parent, engine::Vector2 anchor,
    engine::Vector2 position, engine::Vector2 size);
// A rectangle that covers its parent.
engine::RectTransform* Stretch(const char* name, engine::GameObject* parent);

}
