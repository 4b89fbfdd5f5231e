/*
 * Compares two versions by splitting them at the dots, turning each part into an int and stopping
 * at the first pair that differs.
 */
#include "ads/core/EzVersionComparer.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

namespace ADSDK {

namespace {

std::vector<std::string> SplitAtDots(const std::string& text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t dot = text.find('.', start);
        // Empty parts are kept: "1..2" gives "1", "" and "2", and an empty text gives one empty
        // part.
        parts.push_back(text.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos)
            return parts;
        start = dot + 1;
    }
}

}

int EzVersionComparer::VerCompare(const std::string& ver1, const std::string& ver2)
{
    auto parts1 = SplitAtDots(ver1);
    auto parts2 = SplitAtDots(ver2);
    size_t count = std::max(parts1.size(), parts2.size());
    for (size_t i = 0; i < count; ++i) {
        // For "1.10" and "1.9" the first parts tie and then 10 beats 9, where comparing as text
        // would say the opposite.
        int a = i < parts1.size() ? coverStringToInt(parts1[i]) : 0;
        int b = i < parts2.size() ? coverStringToInt(parts2[i]) : 0;
        if (a > b)
            return 1;
        if (a < b)
            return -1;
    }
    return 0;
}

int EzVersionComparer::coverStringToInt(const std::string& text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    // from_chars does not accept a leading plus.
    if (begin < end && text[begin] == '+')
        ++begin;
    int value = 0;
    auto [ptr, error] = std::from_chars(text.data() + begin, text.data() + end, value);
    // The number must fill the whole part, so "10b" is 0, not 10; so is a value too large for int.
    if (error != std::errc() || ptr != text.data() + end || begin == end)
        return 0;
    return value;
}

}
