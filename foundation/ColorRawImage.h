#pragma once
#include "engine/ui/RawImage.h"

// A raw image that screens place for its colour; it has no behaviour of its own.
class ColorRawImage : public engine::ui::RawImage { };
