#pragma once
#include "engine/core/Math.h"

#include <string_view>

namespace BaseFramework {

namespace ColorExtension {

inline engine::Color NewR(engine::Color c, float r) { return { r, c.g, c.b, c.a }; }
inline engine::Color NewG(engine::Color c, float g) { return { c.r, g, c.b, c.a }; }
inline engine::Color NewB(engine::Color c, float b) { return { c.r, c.g, b, c.a }; }
inline engine::Color NewA(engine::Color c, float a) { return { c.r, c.g, c.b, a }; }
// Alpha moved from the colour's own towards `alpha` by t (0..1).
engine::Color Fade(engine::Color c, float alpha, float t);
// Every channel moved towards `other` by t (0..1).
engine::Color Tint(engine::Color c, engine::Color other, float t);
// "0xFF0000", "#F00", "FF0000AA": "0x" becomes "#", a text without either gets "#" in front, and
// the result is read as # and 3, 4, 6 or 8 hex digits; (0, 0, 0, 0) with a warning otherwise.
engine::Color ToColor(std::string_view text);

}

}
