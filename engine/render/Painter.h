#pragma once
#include "engine/core/Math.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Texture2D.h"
#include "engine/render/Framebuffer.h"

#include <vector>

namespace engine {

// The screen pixels a rectangle in local space covers under `toScreen`: those whose centres fall
// inside it. Empty for a degenerate transform.
RectInt CoveredPixels(const Matrix2D& toScreen, const Rect& local);

// Line art over its colour layer flattened into one layer, for stacked picture layers that are
// painted again and again: drawing from it reads one texture instead of two. Where the under
// layer is partly transparent the result depends on what lies beneath, so those texel rows are
// marked and painted from both layers. Costs one more texture's worth of memory.
class FlattenedLayers {
public:
    // Catches up with the layers' changes since the last call; flattens them whole the first
    // time, after a size change, or when their change history no longer reaches back.
    void Update(const Texture2D& under, const Texture2D& over);
    bool Fits(const Texture2D& under) const { return under.GetWidth() == _width && under.GetHeight() == _height; }
    const Color32* Row(int texelRow) const { return _pixels.data() + size_t(texelRow) * size_t(_width); }
    bool IsRowMixed(int texelRow) const { return _mixed[size_t(texelRow)] != 0; }

private:
    void Flatten(const Texture2D& under, const Texture2D& over, const RectInt& area);

    int _width = 0, _height = 0;
    bool _built = false;
    uint64_t _underSeen = 0, _overSeen = 0;
    std::vector<Color32> _pixels;
    std::vector<int> _mixed; // per texel row: texels whose under layer is partly transparent
};

// Draws into a framebuffer, never outside `clip`. Straight (non-premultiplied) alpha, source over.
// Axis-aligned draws (the UI's usual case, mirrored or not) take a fast path; rotated ones are
// sampled per pixel.
class Painter {
public:
    Painter(Framebuffer& target, RectInt clip);

    void FillQuad(const Matrix2D& toScreen, const Rect& local, Color color);
    // `uv` selects the part of the texture shown across `local` (0..1, bottom-left origin).
    void DrawTexture(const Texture2D& texture, const Matrix2D& toScreen, const Rect& local, const Rect& uv, Color tint,
        FilterMode filter);
    // Only the sector `amount` (0..1) of a full turn that starts at the top of the rectangle's
    // centre, as radial progress marks show.
    void DrawTextureRadial(const Texture2D& texture, const Matrix2D& toScreen, const Rect& local, const Rect& uv,
        Color tint, FilterMode filter, float amount, bool clockwise);
    // Only the part left of a slanted line: where u <= pos + v x heightRate / tan(angle), with u
    // and v (0..1) across `local` and the angle in degrees from its bottom edge.
    void DrawTextureCut(const Texture2D& texture, const Matrix2D& toScreen, const Rect& local, const Rect& uv,
        Color tint, FilterMode filter, float pos, float angleDegrees, float heightRate);
    // Two textures of one size, one over the other, in one pass: what DrawTexture of `under`
    // then of `over` would paint with point sampling and no tint, for stacked picture layers.
    // `flat`, when given, holds the same two layers flattened and up to date.
    void DrawLayers(const Texture2D& under, const Texture2D& over, const Matrix2D& toScreen, const Rect& local,
        const Rect& uv, const FlattenedLayers* flat = nullptr);
    static bool CanDrawLayers(const Texture2D& under, const Texture2D& over, const Matrix2D& toScreen);
    // Corners keep their size, edges stretch one way, the centre both. `spriteRect` and `border`
    // (left, bottom, right, top) are in texture pixels; `unitsPerPixel` turns them into local units.
    void DrawNineSlice(const Texture2D& texture, const Matrix2D& toScreen, const Rect& local, const Rect& spriteRect,
        Vector4 border, float unitsPerPixel, Color tint, FilterMode filter);
    // A bilinear draw sampled once into pixels of the size it covers on screen, so that a later
    // frame that only moves it copies them (DrawPixels) instead of sampling again. For untinted,
    // axis-aligned draws that do not magnify, up to kMaxResampledPixels.
    static constexpr int64_t kMaxResampledPixels = int64_t { 1 } << 20;
    static bool CanResample(
        const Texture2D& texture, const Matrix2D& toScreen, const Rect& local, Color tint, FilterMode filter);
    static std::vector<Color32> Resample(
        const Texture2D& texture, const Matrix2D& toScreen, const Rect& local, const Rect& uv);
    // `pixels` (at.width x at.height, bottom row first) with their lower-left corner at at.x, at.y.
    void DrawPixels(const std::vector<Color32>& pixels, const RectInt& at);
    // An 8-bit coverage mask (rows top first, as glyph bitmaps come) whose top-left pixel lands on
    // screen pixel (left, top), y up.
    void DrawMask(const uint8_t* coverage, int width, int height, int pitch, int left, int top, Color32 color);

    const RectInt& GetClip() const { return _clip; }

private:
    struct CutLine {
        float pos, run; // shown where u <= pos + v x run
    };
    void DrawAxisAligned(const Texture2D& texture, const Matrix2D& m, const Rect& local, const Rect& uv, Color32 tint,
        FilterMode filter, const RectInt& area);
    void DrawTransformed(const Texture2D& texture, const Matrix2D& m, const Rect& local, const Rect& uv, Color32 tint,
        FilterMode filter, const RectInt& area, float sweep = 1, bool clockwise = true, const CutLine* cut = nullptr);

    Framebuffer& _target;
    RectInt _clip;
};

}
