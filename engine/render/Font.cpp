/*
 * Opens faces through FreeType, turns glyphs into 8-bit coverage bitmaps and uses them to measure
 * and draw text. Measuring and drawing walk a line the same way, NextCodepoint feeding GetGlyph,
 * so a measured width agrees with the pen's steps when drawn. GetGlyph caches what it renders and
 * copies a glyph the face lacks from a fallback. A FreeType face holds one active size, so SetSize
 * has to run before metrics are read or a glyph is rendered.
 */
#include "engine/render/Font.h"

#include "engine/core/Debug.h"
#include "engine/render/Painter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace engine {

struct Font::Library {
    FT_Library library = nullptr;
    Library() { FT_Init_FreeType(&library); }
    ~Library() { FT_Done_FreeType(library); }
};

namespace {
// The public calls clamp their size to 1 up to this, so zero or a negative size works as 1.
constexpr int kMaxPixelSize = 512;
}

// Needs at < text.size() and moves it by at least one byte, so loops over a text end. For E2 82 AC
// the value grows from 2 to 0x82 to 0x20AC, the euro sign.
uint32_t NextCodepoint(std::string_view text, size_t& at)
{
    auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    uint8_t first = byte(at++);
    if (first < 0x80)
        return first;
    int extra = first >= 0xf0 ? 3 : first >= 0xe0 ? 2 : first >= 0xc0 ? 1 : -1;
    // A stray continuation byte, or a sequence cut off by the end of the text, costs just the lead
    // byte.
    if (extra < 0 || at + extra > text.size())
        return 0xfffd;
    uint32_t cp = first & (0x3f >> extra);
    for (int i = 0; i < extra; ++i) {
        // The byte that breaks the sequence is not consumed: E2 41 reads as U+FFFD and then 'A'.
        if ((byte(at) & 0xc0) != 0x80)
            return 0xfffd;
        cp = cp << 6 | (byte(at++) & 0x3f);
    }
    return cp;
}

std::shared_ptr<Font> Font::Load(const std::filesystem::path& path)
{
    auto library = SharedLibrary();
    FT_Face face = nullptr;
    if (!library->library || FT_New_Face(library->library, path.c_str(), 0, &face) != 0) {
        Debug::LogWarning("render: cannot load font " + path.string());
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font());
    font->_library = std::move(library);
    font->_face = face;
    font->_name = path.stem().string();
    return font;
}

// This body runs before the members go, so the face is closed while _library still holds FreeType
// open.
Font::~Font()
{
    if (_face)
        FT_Done_Face(static_cast<FT_Face>(_face));
}

bool Font::SetSize(int pixelSize)
{
    if (pixelSize == _currentSize)
        return true;
    if (FT_Set_Pixel_Sizes(static_cast<FT_Face>(_face), 0, FT_UInt(pixelSize)) != 0)
        return false;
    _currentSize = pixelSize;
    return true;
}

Font::LineMetrics Font::GetLineMetrics(int pixelSize)
{
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    if (auto it = _metrics.find(pixelSize); it != _metrics.end())
        return it->second;
    LineMetrics metrics;
    if (SetSize(pixelSize)) {
        const auto& size = static_cast<FT_Face>(_face)->size->metrics;
        // FreeType counts in 1/64 pixel; adding 63 rounds up, so 12.25 pixels (784) become 13. Its
        // descender is negative below the baseline, hence the sign on the next line.
        metrics.ascent = int((size.ascender + 63) >> 6);
        metrics.descent = int((-size.descender + 63) >> 6);
        metrics.lineHeight = std::max(int((size.height + 63) >> 6), metrics.ascent + metrics.descent);
    }
    return _metrics[pixelSize] = metrics;
}

bool Font::HasGlyph(uint32_t codepoint) const
{
    return FT_Get_Char_Index(static_cast<FT_Face>(_face), codepoint) != 0;
}

void Font::SetFallbacks(std::vector<std::filesystem::path> paths)
{
    _fallbackPaths = std::move(paths);
    _fallbacks.clear();
    _fallbacksLoaded = false;
}

Font* Font::FallbackFor(uint32_t codepoint)
{
    if (!_fallbacksLoaded) {
        // Set before loading, so a face that fails to open is not tried again at the next miss.
        _fallbacksLoaded = true;
        for (const auto& path : _fallbackPaths) {
            std::error_code error;
            if (!std::filesystem::is_regular_file(path, error))
                continue;
            if (auto font = Load(path))
                _fallbacks.push_back(std::move(font));
        }
    }
    for (const auto& font : _fallbacks)
        if (font->HasGlyph(codepoint))
            return font.get();
    return nullptr;
}

const Font::Glyph& Font::GetGlyph(uint32_t codepoint, int pixelSize)
{
    // pixelSize comes in clamped already. The returned reference outlives later insertions, as
    // unordered_map does not move its elements.
    uint64_t key = uint64_t(pixelSize) << 32 | codepoint;
    if (auto it = _glyphs.find(key); it != _glyphs.end())
        return it->second;
    Glyph glyph;
    auto face = static_cast<FT_Face>(_face);
    // A glyph this face lacks comes from the first fallback that has it, at the same pixel size,
    // instead of the empty box; without one the face's own missing-glyph mark is drawn.
    if (!HasGlyph(codepoint) && !_fallbackPaths.empty())
        if (Font* other = FallbackFor(codepoint))
            return _glyphs.emplace(key, other->GetGlyph(codepoint, pixelSize)).first->second;
    // A glyph that fails to load is cached too, empty and with no advance.
    if (SetSize(pixelSize) && FT_Load_Char(face, codepoint, FT_LOAD_RENDER) == 0) {
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        glyph.advance = int((slot->advance.x + 32) >> 6);
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        glyph.width = int(bitmap.width);
        glyph.height = int(bitmap.rows);
        glyph.coverage.resize(size_t(glyph.width) * glyph.height);
        for (int row = 0; row < glyph.height; ++row)
            std::copy_n(bitmap.buffer + ptrdiff_t(row) * bitmap.pitch, glyph.width,
                glyph.coverage.begin() + ptrdiff_t(row) * glyph.width);
    }
    return _glyphs.emplace(key, std::move(glyph)).first->second;
}

int Font::GetAdvance(uint32_t codepoint, int pixelSize)
{
    return GetGlyph(codepoint, std::clamp(pixelSize, 1, kMaxPixelSize)).advance;
}

float Font::MeasureLineWidth(std::string_view line, int pixelSize)
{
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    // A glyph 9 wide, 1 right of a pen at 20 and advancing 8, gives an extent of 30 against a pen
    // of 28; the larger counts.
    int pen = 0, extent = 0;
    for (size_t at = 0; at < line.size();) {
        const Glyph& glyph = GetGlyph(NextCodepoint(line, at), pixelSize);
        extent = std::max(extent, pen + glyph.left + glyph.width); // ink past the advance
        pen += glyph.advance;
    }
    return float(std::max(pen, extent));
}

Vector2 Font::Measure(std::string_view text, int pixelSize)
{
    if (text.empty())
        return { 0, 0 };
    float width = 0;
    int lines = 0;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        // For the last line `end` is npos and the length becomes a huge count, which substr cuts
        // to the text's end. A trailing newline adds an empty line.
        width = std::max(width, MeasureLineWidth(text.substr(start, end - start), pixelSize));
        ++lines;
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    LineMetrics metrics = GetLineMetrics(pixelSize);
    return { width, float(metrics.ascent + metrics.descent + (lines - 1) * metrics.lineHeight) };
}

void Font::DrawLine(Painter& painter, std::string_view line, int pixelSize, int x, int baseline, Color32 color)
{
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    int pen = x;
    for (size_t at = 0; at < line.size();) {
        const Glyph& glyph = GetGlyph(NextCodepoint(line, at), pixelSize);
        if (glyph.width > 0)
            painter.DrawMask(glyph.coverage.data(), glyph.width, glyph.height, glyph.width, pen + glyph.left,
                baseline + glyph.top, color);
        pen += glyph.advance;
    }
}

std::shared_ptr<Font::Library> Font::SharedLibrary()
{
    // Weak, so FreeType closes with the last font and the next load starts it anew.
    static std::weak_ptr<Font::Library> shared;
    auto library = shared.lock();
    if (!library) {
        library = std::make_shared<Font::Library>();
        shared = library;
    }
    return library;
}

}
