#pragma once
#include "engine/ui/Graphic.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// A label. Text is UTF-8; with rich text on, the tags <b>, <i>, <color=...> and <size=...> (and
// their closing tags) style it and are not shown. Measuring goes through FontMetrics.
class Text : public Graphic {
public:
    // One laid-out line: `count` characters of the shown text from `first`.
    struct Line {
        int first = 0;
        int count = 0;
        float width = 0;
    };

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    const std::string& GetFont() const { return _font; }
    void SetFont(std::string font) { _font = std::move(font); }
    int GetFontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = size > 0 ? size : 1; }
    TextAnchor GetAlignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment) { _alignment = alignment; }
    bool GetSupportRichText() const { return _richText; }
    void SetSupportRichText(bool rich) { _richText = rich; }
    HorizontalWrapMode GetHorizontalOverflow() const { return _horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode) { _horizontalOverflow = mode; }
    VerticalWrapMode GetVerticalOverflow() const { return _verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode) { _verticalOverflow = mode; }
    float GetLineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing) { _lineSpacing = spacing; }

    // How one shown character is drawn: the label's colour and size, changed by rich-text tags.
    struct CharacterStyle {
        Color color;
        int size = 14;
        bool bold = false;
        bool italic = false;
    };
    struct Shown {
        std::u32string characters; // without rich-text tags
        std::vector<CharacterStyle> styles; // one per character
    };

    Shown GetShown() const { return Parse(_text); }
    std::u32string GetShownCharacters() const { return Parse(_text).characters; }
    float GetLineHeight() const;
    // Width of the widest line without wrapping; height of the lines wrapped at the rectangle's width.
    float GetPreferredWidth() const;
    float GetPreferredHeight() const;
    // Lines of the text as laid out in the rectangle (all of them, also those cut off below).
    std::vector<Line> GetLines() const { return Layout(Parse(_text)); }
    // How many characters of the shown text fit in the rectangle with these settings; of `text`
    // for the second form (to cut a text to fit before showing it).
    int GetVisibleCharacterCount() const { return CountVisibleCharacters(_text); }
    int CountVisibleCharacters(std::string_view text) const;

private:
    Shown Parse(std::string_view text) const;
    std::vector<Line> Layout(const Shown& shown) const;
    float Advance(const Shown& shown, size_t index) const;

    std::string _text;
    std::string _font;
    int _fontSize = 14;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _richText = true;
    HorizontalWrapMode _horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode _verticalOverflow = VerticalWrapMode::Truncate;
    float _lineSpacing = 1;
};

// UTF-8 to UTF-32; a malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}
