/*
 * Judges tablet size from the screen diagonal: the pixel diagonal by Pythagoras, divided by dots
 * per inch.
 */
#include "ads/networks/DeviceHelper.h"

#include "engine/core/Screen.h"

#include <cmath>

namespace ADSDK {

bool DeviceHelper::IsTabletDevice()
{
    const float dpi = engine::Screen::GetDpi();
    // Written as a negation so that a NaN density is refused along with zero and negative ones.
    if (!(dpi > 0))
        return false;
    const double width = engine::Screen::GetWidth();
    const double height = engine::Screen::GetHeight();
    // 1536 x 2048 pixels at 264 dpi give 2560 / 264, about 9.7 inches, so true.
    return std::sqrt(width * width + height * height) / dpi >= 7.0;
}

}
