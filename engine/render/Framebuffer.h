#pragma once
#include "engine/core/Math.h"
#include "engine/gfx/Image.h"

#include <span>
#include <vector>

namespace engine {

// The picture the renderer draws: screen pixels, RGBA 8 bits, row 0 at the bottom of the screen
// like textures (a window shows it flipped).
class Framebuffer {
public:
    Framebuffer() = default;
    Framebuffer(int width, int height) { Resize(width, height); }

    int GetWidth() const { return _width; }
    int GetHeight() const { return _height; }
    RectInt GetBounds() const { return { 0, 0, _width, _height }; }
    void Resize(int width, int height);

    Color32* Row(int y) { return _pixels.data() + size_t(y) * _width; }
    const Color32* Row(int y) const { return _pixels.data() + size_t(y) * _width; }
    Color32 GetPixel(int x, int y) const { return Row(y)[x]; }
    std::span<const Color32> GetPixels() const { return _pixels; }

    void Fill(const RectInt& area, Color32 color);
    // A copy as an image (bottom row first), for capture and encoding.
    Image ToImage() const { return { _width, _height, _pixels, false }; }
    // FNV-1a over the pixels: a stable fingerprint of what is shown.
    uint64_t Checksum() const;

private:
    int _width = 0;
    int _height = 0;
    std::vector<Color32> _pixels;
};

}
