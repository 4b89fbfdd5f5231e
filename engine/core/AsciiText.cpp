/*
 * Changes and compares text byte by byte with fixed ASCII ranges, never asking the locale. The
 * string versions work on a copy, while trimming returns a view into the caller's text, which must
 * outlive it.
 */
#include "engine/core/AsciiText.h"

#include <algorithm>

namespace engine {

char ToLowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

char ToUpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string ToLowerAscii(std::string_view text)
{
    std::string out(text);
    for (auto& c : out)
        c = ToLowerAscii(c);
    return out;
}

std::string ToUpperAscii(std::string_view text)
{
    std::string out(text);
    for (auto& c : out)
        c = ToUpperAscii(c);
    return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    // Sizes are compared first, because std::equal reads as many bytes from `b` as `a` has.
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return ToLowerAscii(x) == ToLowerAscii(y); });
}

std::string_view TrimAsciiSpace(std::string_view text)
{
    constexpr std::string_view blanks = " \t\n\r\v\f";
    auto first = text.find_first_not_of(blanks);
    // Empty or all-blank text ends here, so the search from the end below always finds something.
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}
