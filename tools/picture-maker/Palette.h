#pragma once
#include <cstdint>

namespace picture_maker {

// 0xRRGGBB of a hue in degrees (any value, taken modulo 360), saturation and lightness in 0..1.
std::uint32_t Hsl(double hue, double saturation, double lightness);

// Three tones of one hue, for the shadowed, plain and lit parts of one kind of thing.
struct Tones {
    double hue = 0;
    std::uint32_t dark = 0, mid = 0, light = 0;
};
Tones MakeTones(double hue, double saturation, double dark, double mid, double light);

}
