/*
 * Parses number texts strictly and brings doubles into the range of float or int. Both parsers
 * trim blanks and one plus sign, then accept the text only when from_chars consumes all of it.
 */
#include "services/JsonExtension.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace ABTest {

namespace {

std::string Trimmed(const std::string& text)
{
    auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}

std::optional<double> JsonExtension::ParseDecimal(const std::string& text)
{
    std::string trimmed = Trimmed(text);
    // from_chars accepts a minus sign but no plus sign, so "+5" would fail without this.
    if (!trimmed.empty() && trimmed.front() == '+')
        trimmed.erase(0, 1);
    double value = 0;
    auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    // from_chars stops at the first character that does not fit, so "12px" is caught by the end
    // check. It also reads "inf" and "nan", which isfinite turns away.
    if (trimmed.empty() || error != std::errc() || end != trimmed.data() + trimmed.size() || !std::isfinite(value))
        return std::nullopt;
    return std::trunc(value);
}

std::optional<std::int64_t> JsonExtension::ParseLong(const std::string& text)
{
    std::string trimmed = Trimmed(text);
    if (!trimmed.empty() && trimmed.front() == '+')
        trimmed.erase(0, 1);
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    // "1.5" stops at the point and is refused; a number beyond 64 bits sets error.
    if (trimmed.empty() || error != std::errc() || end != trimmed.data() + trimmed.size())
        return std::nullopt;
    return value;
}

float JsonExtension::SaturateFloat(double value)
{
    constexpr double kMax = std::numeric_limits<float>::max();
    return static_cast<float>(value > kMax ? kMax : value < -kMax ? -kMax : value);
}

// The ends are tested before the cast, since casting a double outside int's range is undefined.
// 2147483648.0 gives 2147483647.
int JsonExtension::SaturateInt(double value)
{
    constexpr double kMax = std::numeric_limits<int>::max();
    constexpr double kMin = std::numeric_limits<int>::min();
    return value >= kMax ? std::numeric_limits<int>::max()
        : value <= kMin  ? std::numeric_limits<int>::min()
                         : static_cast<int>(value);
}

}
