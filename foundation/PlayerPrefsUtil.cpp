/*
 * Keeps lists and 64-bit integers as plain text in the preferences store. Writing joins or formats
 * the values into one string, and reading splits or parses that string again. Separators are not
 * escaped, so a list must be read with the separator it was written with, and its items must not
 * contain it.
 */
#include "foundation/PlayerPrefsUtil.h"

#include "engine/storage/PlayerPrefs.h"
#include "foundation/Log.h"

#include <charconv>

namespace BaseFramework {

namespace {

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    if (text.empty())
        return pieces;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
        pieces.push_back(text.substr(start, at - start));
    // The rest after the last separator is a piece too, so "a," gives "a" and "", and text without
    // a separator gives itself.
    pieces.push_back(text.substr(start));
    return pieces;
}

template <typename T> bool Parse(std::string_view text, T& value)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    // Success needs the whole trimmed text to be consumed. For "12x" the value is already set to
    // 12 when the result is false, so callers must go by the result and not by the value.
    auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && ptr == text.data() + text.size();
}

}

std::vector<std::string> PlayerPrefsUtil::GetStrings(const std::string& key)
{
    return Split(engine::PlayerPrefs::GetString(key), ',');
}

std::vector<std::vector<char>> PlayerPrefsUtil::GetChars(const std::string& key)
{
    std::vector<std::vector<char>> chars;
    for (const auto& piece : GetStrings(key))
        chars.emplace_back(piece.begin(), piece.end());
    return chars;
}

std::vector<int> PlayerPrefsUtil::GetInts(const std::string& key, char split)
{
    std::vector<int> values;
    for (const auto& piece : Split(engine::PlayerPrefs::GetString(key), split)) {
        int value = 0;
        if (Parse(piece, value))
            values.push_back(value);
        else
            Log::E(LogTag::Named { "PlayerPrefsUtil" }, "{0} can not parse to int, error:{1}", piece,
                "not a whole number within the int range");
    }
    return values;
}

void PlayerPrefsUtil::SetStrings(const std::string& key, const std::vector<std::string>& items, char split)
{
    std::string joined;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i)
            joined += split;
        joined += items[i];
    }
    engine::PlayerPrefs::SetString(key, joined);
}

void PlayerPrefsUtil::SetLong(const std::string& key, int64_t value)
{
    engine::PlayerPrefs::SetString(key, std::to_string(value));
}

int64_t PlayerPrefsUtil::GetLong(const std::string& key)
{
    int64_t value = 0;
    // Unreadable or out-of-range text gives 0, which a caller cannot tell from a stored 0.
    return Parse(engine::PlayerPrefs::GetString(key), value) ? value : 0;
}

}
