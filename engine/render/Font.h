#pragma once
#include "engine/core/Math.h"
#include "engine/render/Forward.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Painter;

// One font face at any pixel size, through FreeType, with rendered glyphs cached per size.
// Main thread (the renderer's), like the rest of drawing.
class Font {
public:
    // None (logged) when the file is missing or no font.
    static std::shared_ptr<Font> Load(const std::filesystem::path& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    struct LineMetrics {
        int ascent = 0; // pixels above the baseline
        int descent = 0; // pixels below it, positive
        int lineHeight = 0; // baseline to baseline
    };
    LineMetrics GetLineMetrics(int pixelSize);
    // Advance width of each line's widest and the height of all lines, in pixels. A text's glyphs
    // all fall inside this box when drawn at its top-left corner.
    Vector2 Measure(std::string_view utf8, int pixelSize);
    float MeasureLineWidth(std::string_view utf8Line, int pixelSize);
    int GetAdvance(uint32_t codepoint, int pixelSize);
    // Draws one line with its baseline starting at screen pixel (x, baseline), y up.
    void DrawLine(Painter& painter, std::string_view utf8Line, int pixelSize, int x, int baseline, Color32 color);

    const std::string& GetName() const { return _name; }
    // True when this face itself has a glyph for the code point (not its fallbacks).
    bool HasGlyph(uint32_t codepoint) const;
    // Faces asked, in order, for the glyphs this one lacks: each glyph comes from the first that
    // has it, loaded when first needed. A face missing on disk is skipped.
    void SetFallbacks(std::vector<std::filesystem::path> paths);

private:
    struct Glyph {
        int advance = 0;
        int left = 0; // bitmap offset right of the pen
        int top = 0; // bitmap top above the baseline
        int width = 0;
        int height = 0;
        std::vector<uint8_t> coverage;
    };
    Font() = default;
    const Glyph& GetGlyph(uint32_t codepoint, int pixelSize);
    bool SetSize(int pixelSize);
    Font* FallbackFor(uint32_t codepoint);

    struct Library;
    static std::shared_ptr<Library> SharedLibrary(); // FreeType, shared by every font alive

    std::shared_ptr<Library> _library;
    void* _face = nullptr; // FT_Face
    int _currentSize = 0;
    std::string _name;
    std::unordered_map<uint64_t, Glyph> _glyphs; // key: size << 32 | codepoint
    std::unordered_map<int, LineMetrics> _metrics;
    std::vector<std::filesystem::path> _fallbackPaths;
    std::vector<std::shared_ptr<Font>> _fallbacks; // loaded so far, in the order of the paths
    bool _fallbacksLoaded = false;
};

// Decodes UTF-8, one code point at a time; malformed bytes read as U+FFFD.
uint32_t NextCodepoint(std::string_view text, size_t& at);

}
