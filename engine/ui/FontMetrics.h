#pragma once
#include <memory>
#include <string_view>

namespace engine::ui {

// How wide characters and how tall lines are, for laying out and measuring text. The renderer
// installs one that reads the real fonts; until then every character of a font of size s is
// s / 2 wide and a line is 1.2 s tall.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // Horizontal advance of one character, in canvas units.
    virtual float GetAdvance(std::string_view font, int size, char32_t character) const = 0;
    virtual float GetLineHeight(std::string_view font, int size) const = 0;

    static const FontMetrics& Get();
    // Null restores the fixed-advance default.
    static void Set(std::shared_ptr<const FontMetrics> metrics);
};

class FixedAdvanceFontMetrics final : public FontMetrics {
public:
    float GetAdvance(std::string_view font, int size, char32_t character) const override;
    float GetLineHeight(std::string_view font, int size) const override;
};

}
