/*
 * Parses, compares and edits dotted version texts. Both public operations split the text at the
 * dots and read single parts as integers, so a part has no fixed width or upper digit.
 */
#include "foundation/VersionUtil.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

namespace BaseFramework {

namespace {

// Empty parts are kept: "1..2" gives three and an empty text gives one, so the result is never
// empty.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

std::optional<int> ReadInt(const std::string& text)
{
    size_t begin = text.find_first_not_of(" \t");
    size_t end = text.find_last_not_of(" \t");
    if (begin == std::string::npos)
        return std::nullopt;
    const char* first = text.data() + begin;
    if (*first == '+')
        ++first;
    int value = 0;
    // The number must reach the last non-blank character: " 12 " reads as 12, while "12b" and
    // values too large for int do not read.
    auto [ptr, error] = std::from_chars(first, text.data() + end + 1, value);
    if (error != std::errc() || ptr != text.data() + end + 1)
        return std::nullopt;
    return value;
}

}

int VersionUtil::CoverStringToInt(const std::string& text) { return ReadInt(text).value_or(0); }

int VersionUtil::VerCompare(const std::string& ver1, const std::string& ver2)
{
    auto a = Split(ver1, '.');
    auto b = Split(ver2, '.');
    // Numeric comparison puts "1.10" above "1.9", since 10 > 9 decides at the second part.
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        int x = i < a.size() ? CoverStringToInt(a[i]) : 0;
        int y = i < b.size() ? CoverStringToInt(b[i]) : 0;
        if (x != y)
            return x > y ? 1 : -1;
    }
    return 0;
}

std::string VersionUtil::AddVersion(const std::string& version, int count, int index)
{
    auto parts = Split(version, '.');
    if (index < 0 || index >= static_cast<int>(parts.size()))
        return version;
    auto& part = parts[static_cast<size_t>(index)];
    auto value = ReadInt(part);
    // Nothing carries over and later parts stay: "1.9.3" with count 1 at index 1 becomes "1.10.3".
    part = std::to_string(value ? *value + count : count);
    std::string joined;
    for (size_t i = 0; i < parts.size(); ++i)
        joined += (i ? "." : "") + parts[i];
    return joined;
}

}
