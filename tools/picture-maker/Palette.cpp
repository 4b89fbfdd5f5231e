#include "tools/picture-maker/Palette.h"

#include <algorithm>
#include <cmath>

namespace picture_maker {

std::uint32_t Hsl(double hue, double saturation, double lightness)
{
    hue = std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0);
    auto channel = [&](double n) {
        double k = std::fmod(n + hue / 30.0, 12.0);
        double a = saturation * std::min(lightness, 1 - lightness);
        return lightness - a * std::max(-1.0, std::min({ k - 3, 9 - k, 1.0 }));
    };
    auto byte = [](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return byte(channel(0)) << 16 | byte(channel(8)) << 8 | byte(channel(4));
}

Tones MakeTones(double hue, double saturation, double dark, double mid, double light)
{
    // The dark tone turns the hue a little one way and carries more colour, the light one turns it
    // the other way, as painted shadows and lights do; flat steps of lightness alone look grey.
    return { hue, Hsl(hue + 8, std::min(1.0, saturation * 1.1), dark), Hsl(hue, saturation, mid),
        Hsl(hue - 6, saturation * 0.9, light) };
}

}
