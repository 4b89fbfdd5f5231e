/*
 * Formats a byte count by picking its power of 1024 from a logarithm, then moving up a unit when
 * rounding would show 1000 or more. Negative counts are formatted by magnitude with a minus in
 * front.
 */
#include "foundation/ByteUtil.h"

#include "foundation/Log.h"

#include <cmath>

namespace BaseFramework {

std::optional<std::string> ByteUtil::SizeSuffix(int64_t value, int decimalPlaces)
{
    if (decimalPlaces < 0) {
        Log::E(LogTag::Named { "ByteUtil" }, "decimalPlaces must not be negative, not {0}", decimalPlaces);
        return std::nullopt;
    }
    if (value < 0) {
        // Through unsigned, so the smallest value has a magnitude too.
        auto magnitude = static_cast<double>(0 - static_cast<uint64_t>(value));
        // The magnitude of the smallest int64, about 9.22e18, does not fit the signed type, hence
        // the cap.
        auto text = SizeSuffix(static_cast<int64_t>(std::min(magnitude, 9.2e18)), 1);
        return "-" + *text;
    }
    auto numberFormat = "{0:n" + std::to_string(decimalPlaces) + "}";
    if (value == 0)
        return StringExtension::Format(numberFormat + " bytes", 0);
    auto unit = static_cast<size_t>(std::log(static_cast<double>(value)) / std::log(1024.0));
    double adjusted = static_cast<double>(value) / std::pow(1024.0, static_cast<double>(unit));
    double scale = std::pow(10.0, decimalPlaces);
    // 1000 bytes becomes 1000 / 1024 = 0.98, shown with one decimal as "1.0 KB".
    if (std::round(adjusted * scale) / scale >= 1000 && unit + 1 < SizeSuffixes.size()) {
        ++unit;
        adjusted /= 1024;
    }
    return StringExtension::Format(numberFormat + " {1}", adjusted, SizeSuffixes[unit]);
}

}
