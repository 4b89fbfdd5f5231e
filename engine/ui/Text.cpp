/*
 * Turns UTF-8 markup into styled characters and measures how they break into lines. Parse decodes
 * the string, takes out the tags it recognises and records a style beside each remaining
 * character; Layout then adds up the advances those styles give and breaks lines at the
 * rectangle's width. The measuring queries parse again on each call, so a changed setting counts
 * from the next query. Indices and counts refer to shown characters, not to input bytes.
 */
#include "engine/ui/Text.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/FontMetrics.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine::ui {

// A failed sequence consumes only its first byte, so decoding picks up again at the next one. For
// the bytes E2 82 41, E2 fails because 41 is no continuation byte, 82 fails as a lead byte, and 41
// still comes out as 'A' after two U+FFFD.
std::u32string DecodeUtf8(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        int extra = byte < 0x80 ? 0 : (byte >> 5) == 0x6 ? 1 : (byte >> 4) == 0xE ? 2 : (byte >> 3) == 0x1E ? 3 : -1;
        // The last byte of a sequence sits at i + extra, so this check keeps the loop below from
        // reading past the end of the text.
        if (extra < 0 || (extra > 0 && i + static_cast<size_t>(extra) >= text.size())) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The shift leaves the payload bits of the lead byte: 5, 4 or 3 of them for 1, 2 or 3
        // following bytes. E2 has two following bytes, so the mask is 0x0F and the code starts at
        // 2.
        char32_t code = extra == 0 ? byte : byte & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(code);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

namespace {

// Accepts a lower-case colour name or # with 6 or 8 hex digits, either form optionally in double
// quotes. An empty result makes the caller show the whole tag as text.
std::optional<Color> ParseColour(std::u32string_view value)
{
    if (value.size() >= 2 && value.front() == U'"' && value.back() == U'"')
        value = value.substr(1, value.size() - 2);
    static const std::pair<std::u32string_view, Color> named[] = {
        { U"black", Color::Black() },
        { U"white", Color::White() },
        { U"red", Color::Red() },
        { U"green", Color::Green() },
        { U"blue", Color::Blue() },
        { U"yellow", { 1, 0.92f, 0.016f, 1 } },
        { U"grey", { 0.5f, 0.5f, 0.5f, 1 } },
        { U"gray", { 0.5f, 0.5f, 0.5f, 1 } },
    };
    for (const auto& [name, colour] : named)
        if (value == name)
            return colour;
    if (value.empty() || value.front() != U'#' || (value.size() != 7 && value.size() != 9))
        return std::nullopt;
    // Alpha starts at 255 so that the six-digit form is opaque.
    uint8_t bytes[4] = { 0, 0, 0, 255 };
    for (size_t i = 1; i < value.size(); ++i) {
        char32_t c = value[i];
        int digit = c >= U'0' && c <= U'9' ? int(c - U'0')
            : c >= U'a' && c <= U'f'       ? int(c - U'a' + 10)
            : c >= U'A' && c <= U'F'       ? int(c - U'A' + 10)
                                           : -1;
        if (digit < 0)
            return std::nullopt;
        auto& byte = bytes[(i - 1) / 2];
        // Odd positions hold the high half of a byte and come first, overwriting it; even ones add
        // the low half. In #FF8000, position 3 sets byte 1 to 0x80 and position 4 leaves it at
        // 128.
        byte = static_cast<uint8_t>((i % 2 == 1) ? digit << 4 : byte | digit);
    }
    return Color32 { bytes[0], bytes[1], bytes[2], bytes[3] }.ToColor();
}

std::optional<int> ParseSize(std::u32string_view value)
{
    // Four digits at most keep the sum at 9999 or less, so it cannot overflow.
    if (value.empty() || value.size() > 4)
        return std::nullopt;
    int size = 0;
    for (char32_t c : value) {
        if (c < U'0' || c > U'9')
            return std::nullopt;
        size = size * 10 + int(c - U'0');
    }
    return size > 0 ? std::optional<int>(size) : std::nullopt;
}

}

// Keeps `characters` and `styles` the same length, which Advance relies on when it indexes both.
// Open colours and sizes are stacks whose bottom entry is the label's own setting; bold and italic
// are nesting depths.
Text::Shown Text::Parse(std::string_view text) const
{
    std::u32string all = DecodeUtf8(text);
    Shown shown;
    shown.characters.reserve(all.size());
    shown.styles.reserve(all.size());
    std::vector<Color> colours { GetColor() };
    std::vector<int> sizes { _fontSize };
    int bold = 0, italic = 0;
    // Applies the tag at `at` and returns its length, or 0 when the '<' there starts no known tag.
    auto applyTag = [&](size_t at) -> size_t {
        size_t close = all.find(U'>', at);
        if (close == std::u32string::npos)
            return 0;
        std::u32string_view body(all.data() + at + 1, close - at - 1);
        size_t equals = body.find(U'=');
        // Without an '=', `equals` is npos and the name is the whole body.
        std::u32string_view name = body.substr(0, equals);
        std::u32string_view value
            = equals == std::u32string_view::npos ? std::u32string_view {} : body.substr(equals + 1);
        bool valued = equals != std::u32string_view::npos;
        if (!valued && (name == U"b" || name == U"/b")) {
            // A stray closing tag stops at depth 0, so it cannot cancel a later opening one.
            bold = std::max(0, bold + (name == U"b" ? 1 : -1));
        } else if (!valued && (name == U"i" || name == U"/i")) {
            italic = std::max(0, italic + (name == U"i" ? 1 : -1));
        } else if (!valued && name == U"/color") {
            // The bottom entry stays, because back() is read for each shown character.
            if (colours.size() > 1)
                colours.pop_back();
        } else if (!valued && name == U"/size") {
            if (sizes.size() > 1)
                sizes.pop_back();
        } else if (valued && name == U"color") {
            auto colour = ParseColour(value);
            if (!colour)
                return 0;
            colours.push_back(*colour);
        } else if (valued && name == U"size") {
            auto size = ParseSize(value);
            if (!size)
                return 0;
            sizes.push_back(*size);
        } else {
            return 0;
        }
        return close - at + 1;
    };
    for (size_t i = 0; i < all.size();) {
        if (_richText && all[i] == U'<') {
            if (size_t tag = applyTag(i)) {
                i += tag;
                continue;
            }
        }
        shown.characters.push_back(all[i++]);
        shown.styles.push_back({ colours.back(), sizes.back(), bold > 0, italic > 0 });
    }
    return shown;
}

float Text::Advance(const Shown& shown, size_t index) const
{
    return FontMetrics::Get().GetAdvance(_font, shown.styles[index].size, shown.characters[index]);
}

// Uses the label's own font size: size tags change advances but not the line height.
float Text::GetLineHeight() const { return FontMetrics::Get().GetLineHeight(_font, _fontSize) * _lineSpacing; }

// Together the lines cover the shown characters without gaps: a newline or the space at a break
// counts in the line it ends, though its width is left out. Without a rectangle nothing wraps.
std::vector<Text::Line> Text::Layout(const Shown& shown) const
{
    auto* rect = GetRectTransform();
    bool wrap = _horizontalOverflow == HorizontalWrapMode::Wrap && rect;
    float maxWidth = rect ? rect->GetRect().width : 0;
    const auto& characters = shown.characters;

    std::vector<Line> lines;
    Line line;
    int lastSpace = -1; // index of the last space on the current line
    auto endLine = [&](int next) {
        lines.push_back(line);
        line = Line { next, 0, 0 };
        lastSpace = -1;
    };
    for (int i = 0; i < static_cast<int>(characters.size()); ++i) {
        char32_t c = characters[static_cast<size_t>(i)];
        if (c == U'\n') {
            ++line.count;
            endLine(i + 1);
            continue;
        }
        float advance = Advance(shown, static_cast<size_t>(i));
        // A line takes at least one character, however narrow the rectangle, so the loop always
        // moves on. Spaces may hang over the edge, and the small tolerance absorbs rounding in the
        // summed widths.
        if (wrap && line.count > 0 && line.width + advance > maxWidth + 1e-3f && c != U' ') {
            if (lastSpace >= 0) {
                // Break after the last space; the word after it moves down, the space stays behind unseen.
                int moved = i - (lastSpace + 1);
                float movedWidth = 0;
                for (int k = lastSpace + 1; k < i; ++k)
                    movedWidth += Advance(shown, static_cast<size_t>(k));
                // With advances of 10 and a width of 50, "ab cdef" overflows at 'e' (i = 5,
                // lastSpace = 2). Two characters move down, leaving the first line with count 3
                // and width 20; the next starts at 3 with width 20 before 'e' is added.
                line.count -= moved;
                line.width -= movedWidth + Advance(shown, static_cast<size_t>(lastSpace));
                endLine(lastSpace + 1);
                line.count = moved;
                line.width = movedWidth;
            } else {
                endLine(i);
            }
        }
        if (c == U' ')
            lastSpace = i;
        ++line.count;
        line.width += advance;
    }
    // Empty text still yields one empty line, while a newline at the very end adds none.
    if (line.count > 0 || lines.empty())
        lines.push_back(line);
    return lines;
}

float Text::GetPreferredWidth() const
{
    auto shown = Parse(_text);
    float widest = 0;
    float width = 0;
    for (size_t i = 0; i < shown.characters.size(); ++i) {
        if (shown.characters[i] == U'\n') {
            widest = std::max(widest, width);
            width = 0;
            continue;
        }
        width += Advance(shown, i);
    }
    return std::max(widest, width);
}

float Text::GetPreferredHeight() const
{
    auto shown = Parse(_text);
    // Needed because Layout returns one line even for empty text.
    if (shown.characters.empty())
        return 0;
    return static_cast<float>(Layout(shown).size()) * GetLineHeight();
}

int Text::CountVisibleCharacters(std::string_view text) const
{
    auto shown = Parse(text);
    int total = static_cast<int>(shown.characters.size());
    auto* rect = GetRectTransform();
    if (_verticalOverflow == VerticalWrapMode::Overflow || !rect)
        return total;
    auto lines = Layout(shown);
    float lineHeight = GetLineHeight();
    // The small addition keeps a height of exactly n lines from rounding down to n - 1. A height
    // of 50 with lines of 16 gives 3.
    int fitting = lineHeight > 0 ? static_cast<int>(std::floor(rect->GetRect().height / lineHeight + 1e-4f)) : 0;
    if (fitting >= static_cast<int>(lines.size()))
        return total;
    if (fitting <= 0)
        return 0;
    const auto& last = lines[static_cast<size_t>(fitting - 1)];
    // The lines are contiguous from 0, so the end of the last fitting line is also the number of
    // characters up to there.
    return last.first + last.count;
}

}
