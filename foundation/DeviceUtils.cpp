/*
 * Estimates the screen's diagonal in inches: 1080 by 1920 at 400 dpi is about 2203 / 400 = 5.5,
 * not a tablet. Testing dpi first avoids dividing by zero.
 */
#include "foundation/DeviceUtils.h"

#include "engine/core/Screen.h"

#include <cmath>

namespace Base::Util::Device {

void DeviceUtils::CheckTheCurrentDevice()
{
    double width = engine::Screen::GetWidth();
    double height = engine::Screen::GetHeight();
    double dpi = engine::Screen::GetDpi();
    double diagonal = std::sqrt(width * width + height * height);
    BIsTablet = dpi <= 0 || diagonal / dpi >= 7;
}

}
