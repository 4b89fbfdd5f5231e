#pragma once
#include "engine/core/Component.h"

namespace engine::ui {

// Clips its subtree to its own rectangle: nothing outside is drawn or takes pointer events.
// Scroll views put one on their viewport.
class RectMask2D : public Component { };

}
