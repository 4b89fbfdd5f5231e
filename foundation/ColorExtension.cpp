/*
 * Blends colours and parses them from hex text. ToColor first brings the text to a leading '#',
 * then FromHtml accepts 3, 4, 6 or 8 hex digits and refuses anything else.
 */
#include "foundation/ColorExtension.h"

#include "foundation/Log.h"

#include <array>
#include <cctype>
#include <optional>
#include <string>

namespace BaseFramework::ColorExtension {

namespace {

std::optional<engine::Color> FromHtml(std::string_view text)
{
    if (text.empty() || text.front() != '#')
        return std::nullopt;
    auto digits = text.substr(1);
    if (digits.empty() || digits.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos)
        return std::nullopt;
    auto hex
        = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10; };
    // Alpha starts at 255, so text without alpha digits gives an opaque colour.
    std::array<int, 4> channels { 0, 0, 0, 255 };
    if (digits.size() == 3 || digits.size() == 4) {
        // Times 17 doubles the digit: 'a' is 10, and 10 * 17 = 170 = 0xaa.
        for (size_t i = 0; i < digits.size(); ++i)
            channels[i] = hex(digits[i]) * 17;
    } else if (digits.size() == 6 || digits.size() == 8) {
        for (size_t i = 0; i < digits.size() / 2; ++i)
            channels[i] = hex(digits[2 * i]) * 16 + hex(digits[2 * i + 1]);
    } else {
        return std::nullopt;
    }
    return engine::Color32(channels[0], channels[1], channels[2], channels[3]).ToColor();
}

}

// Only alpha moves: from 1 towards 0 at t = 0.25 it becomes 0.75.
engine::Color Fade(engine::Color c, float alpha, float t) { return NewA(c, engine::Mathf::Lerp(c.a, alpha, t)); }

engine::Color Tint(engine::Color c, engine::Color other, float t) { return engine::Color::Lerp(c, other, t); }

engine::Color ToColor(std::string_view text)
{
    std::string prepared(text);
    if (prepared.starts_with("0x") || prepared.starts_with("0X")) {
        // "0xFF8000" becomes "#FF8000", read as 255, 128, 0. Later occurrences are replaced too,
        // and the '#' they leave makes FromHtml refuse the text.
        for (size_t at = prepared.find("0x"); at != std::string::npos; at = prepared.find("0x", at))
            prepared.replace(at, 2, "#");
        for (size_t at = prepared.find("0X"); at != std::string::npos; at = prepared.find("0X", at))
            prepared.replace(at, 2, "#");
    } else if (!prepared.starts_with("#")) {
        prepared.insert(0, "#");
    }
    if (auto colour = FromHtml(prepared))
        return *colour;
    // Unreadable text is logged in its prepared form and gives transparent black.
    Log::W(typeid(engine::Color), "{0} parse to color failed!", prepared);
    return { 0, 0, 0, 0 };
}

}
