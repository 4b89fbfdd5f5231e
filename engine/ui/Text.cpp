#include "engine/ui/Text.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/FontMetrics.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::ui {

std::u32string DecodeUtf8(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        int extra = byte < 0x80 ? 0 : (byte >> 5) == 0x6 ? 1 : (byte >> 4) == 0xE ? 2 : (byte >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || (extra > 0 && i + static_cast<size_t>(extra) >= text.size())) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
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

// Length of the rich-text tag at `at`, or 0 when the '<' there starts no known tag.
size_t TagLength(const std::u32string& s, size_t at)
{
    static const std::array<std::u32string_view, 8> names { U"b", U"/b", U"i", U"/i", U"color", U"/color", U"size",
        U"/size" };
    size_t close = s.find(U'>', at);
    if (close == std::u32string::npos)
        return 0;
    std::u32string_view body(s.data() + at + 1, close - at - 1);
    std::u32string_view name = body.substr(0, body.find(U'='));
    bool valued = name.size() < body.size();
    for (auto known : names)
        if (name == known && valued == (known == U"color" || known == U"size"))
            return close - at + 1;
    return 0;
}

}

std::u32string Text::ShownCharacters(std::string_view text) const
{
    std::u32string all = DecodeUtf8(text);
    if (!_richText)
        return all;
    std::u32string shown;
    shown.reserve(all.size());
    for (size_t i = 0; i < all.size();) {
        size_t tag = all[i] == U'<' ? TagLength(all, i) : 0;
        if (tag) {
            i += tag;
        } else {
            shown.push_back(all[i++]);
        }
    }
    return shown;
}

float Text::GetLineHeight() const { return FontMetrics::Get().GetLineHeight(_font, _fontSize) * _lineSpacing; }

std::vector<Text::Line> Text::Layout(const std::u32string& characters) const
{
    const auto& metrics = FontMetrics::Get();
    auto* rect = GetRectTransform();
    bool wrap = _horizontalOverflow == HorizontalWrapMode::Wrap && rect;
    float maxWidth = rect ? rect->GetRect().width : 0;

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
        float advance = metrics.GetAdvance(_font, _fontSize, c);
        if (wrap && line.count > 0 && line.width + advance > maxWidth + 1e-3f && c != U' ') {
            if (lastSpace >= 0) {
                // Break after the last space; the word after it moves down.
                int moved = line.first + line.count - (lastSpace + 1);
                float movedWidth = 0;
                for (int k = lastSpace + 1; k < i; ++k)
                    movedWidth += metrics.GetAdvance(_font, _fontSize, characters[static_cast<size_t>(k)]);
                line.count -= moved;
                line.width -= movedWidth + metrics.GetAdvance(_font, _fontSize, U' ');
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
    if (line.count > 0 || lines.empty())
        lines.push_back(line);
    return lines;
}

float Text::GetPreferredWidth() const
{
    float widest = 0;
    float width = 0;
    const auto& metrics = FontMetrics::Get();
    for (char32_t c : GetShownCharacters()) {
        if (c == U'\n') {
            widest = std::max(widest, width);
            width = 0;
            continue;
        }
        width += metrics.GetAdvance(_font, _fontSize, c);
    }
    return std::max(widest, width);
}

float Text::GetPreferredHeight() const
{
    auto characters = GetShownCharacters();
    if (characters.empty())
        return 0;
    return static_cast<float>(Layout(characters).size()) * GetLineHeight();
}

int Text::CountVisibleCharacters(std::string_view text) const
{
    auto characters = ShownCharacters(text);
    auto* rect = GetRectTransform();
    if (_verticalOverflow == VerticalWrapMode::Overflow || !rect)
        return static_cast<int>(characters.size());
    auto lines = Layout(characters);
    float lineHeight = GetLineHeight();
    int fitting = lineHeight > 0 ? static_cast<int>(std::floor(rect->GetRect().height / lineHeight + 1e-4f)) : 0;
    if (fitting >= static_cast<int>(lines.size()))
        return static_cast<int>(characters.size());
    if (fitting <= 0)
        return 0;
    const auto& last = lines[static_cast<size_t>(fitting - 1)];
    return last.first + last.count;
}

}
