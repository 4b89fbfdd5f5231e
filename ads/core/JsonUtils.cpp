/*
 * Converts configuration text to numbers and back for the getters in the header; unusable text
 * gives an empty optional, which getFloat turns into its default.
 */
#include "ads/core/JsonUtils.h"

#include "engine/core/AsciiText.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace ADSDK {

std::optional<float> JsonUtils::ParseWholeFloat(const std::string& text)
{
    std::string_view trimmed = engine::TrimAsciiSpace(text);
    // from_chars accepts a minus sign but no plus, so one plus is dropped: "+3.9" gives 3.
    if (!trimmed.empty() && trimmed.front() == '+')
        trimmed.remove_prefix(1);
    if (trimmed.empty())
        return std::nullopt;
    float value = 0;
    auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    if (error != std::errc() || end != trimmed.data() + trimmed.size() || !std::isfinite(value))
        return std::nullopt;
    return std::trunc(value);
}

int JsonUtils::ToInt(float value)
{
    // 2^31 is exact in single precision; INT_MAX is not, so compare against the power of two.
    constexpr float kTwoTo31 = 2147483648.0f;
    if (std::isnan(value))
        return 0;
    if (value >= kTwoTo31)
        return INT_MAX;
    // Casting an out-of-range float to int is undefined, so both ends are cut off first.
    if (value < -kTwoTo31)
        return INT_MIN;
    return static_cast<int>(value);
}

std::string JsonUtils::NumberText(double value)
{
    // Keeps 3.0 as "3", where dump would write "3.0".
    if (std::trunc(value) == value && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    return nlohmann::json(value).dump();
}

}
