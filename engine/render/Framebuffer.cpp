/*
 * Holds the drawn picture as one contiguous array of pixels, with clipped filling and a hash for
 * comparing pictures.
 */
#include "engine/render/Framebuffer.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace engine {

// Clears the picture to opaque black even when the size is unchanged, and may invalidate earlier
// `Row` pointers. Negative sizes become 0.
void Framebuffer::Resize(int width, int height)
{
    _width = std::max(width, 0);
    _height = std::max(height, 0);
    _pixels.assign(size_t(_width) * _height, Color32 { 0, 0, 0, 255 });
}

void Framebuffer::Fill(const RectInt& area, Color32 color)
{
    RectInt r = RectInt::Intersect(area, GetBounds());
    // As whole words: a fill of byte-sized fields is stored one byte at a time.
    uint32_t word = std::bit_cast<uint32_t>(color);
    for (int y = r.y; y < r.YMax(); ++y) {
        Color32* row = Row(y) + r.x;
        for (int x = 0; x < r.width; ++x)
            std::memcpy(static_cast<void*>(row + x), &word, sizeof word);
    }
}

uint64_t Framebuffer::Checksum() const
{
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&](uint8_t byte) { hash = (hash ^ byte) * 1099511628211ull; };
    // The size is hashed first, so a black 2x3 picture and a black 3x2 one differ.
    for (int shift = 0; shift < 32; shift += 8) {
        mix(uint8_t(_width >> shift));
        mix(uint8_t(_height >> shift));
    }
    for (const auto& p : _pixels) {
        mix(p.r);
        mix(p.g);
        mix(p.b);
        mix(p.a);
    }
    return hash;
}

}
