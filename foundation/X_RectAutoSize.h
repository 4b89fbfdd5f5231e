#pragma once
#include "engine/ui/RawImage.h"

// A raw image that screens size in their layouts; it has no behaviour of its own.
class X_RectAutoSize : public engine::ui::RawImage { };
