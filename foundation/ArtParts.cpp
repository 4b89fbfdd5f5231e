/*
 * Turns signed-distance functions and font glyphs into small textures, wraps them as sprites and
 * puts them on UI objects. A shape goes from its distance function through Coverage to texel alpha
 * in Draw, while an icon is rendered to a framebuffer and its ink copied out. Finished sprites
 * stay in function-local statics that hold a reference for the life of the program, so a repeated
 * request returns the same object. Those statics are filled without a lock, so sprite calls must
 * all come from one thread.
 */
#include "foundation/ArtParts.h"

#include "engine/gfx/Texture2D.h"
#include "engine/render/Font.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>
#include <vector>

namespace ArtParts {

using namespace engine;

namespace {

constexpr int kDiscSize = 256; // texels across: enough for the largest disc a screen draws

uint8_t Coverage(float signedDistance) // negative inside; one texel of smooth edge
{
    return static_cast<uint8_t>(std::lround(std::clamp(0.5f - signedDistance, 0.0f, 1.0f) * 255));
}

// A texture of `size` texels whose alpha is `shape`'s coverage at each texel centre, in `color`.
template <typename Shape> std::shared_ptr<Texture2D> Draw(int width, int height, Color32 color, Shape shape)
{
    std::vector<Color32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint8_t alpha = Coverage(shape(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
            // The colour is stored even where alpha is 0, so bilinear filtering at the edge blends
            // alpha alone and brings in no dark fringe. Coverage 128 with a colour alpha of 128
            // gives 128 * 128 / 255 = 64.
            pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]
                = { color.r, color.g, color.b, static_cast<uint8_t>(alpha * color.a / 255) };
        }
    auto texture = Texture2D::FromPixels(width, height, std::move(pixels));
    texture->SetFilterMode(FilterMode::Bilinear);
    return texture;
}

// Packs the four channels into separate bytes, so two colours share a cache entry exactly when all
// their channels match.
uint32_t Key(Color32 color) { return uint32_t(color.r) << 24 | uint32_t(color.g) << 16 | uint32_t(color.b) << 8 | color.a; }

constexpr Color32 kWhite { 255, 255, 255, 255 };

}

std::string Utf8(char32_t c)
{
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xc0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits; the icon code points fall here. 0xE5CD becomes EE 97
        // 8D.
        out += static_cast<char>(0xe0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
    return out;
}

ui::Text* AddIcon(GameObject* object, char32_t glyph, int size, Color color)
{
    auto* icon = object->AddComponent<ui::Text>();
    icon->SetFont(FontLibrary::kIconName);
    icon->SetText(Utf8(glyph));
    icon->SetFontSize(size);
    icon->SetAlignment(ui::TextAnchor::MiddleCenter);
    // With both overflows on, a glyph larger than the object's rectangle is neither wrapped nor
    // cut off.
    icon->SetHorizontalOverflow(ui::HorizontalWrapMode::Overflow);
    icon->SetVerticalOverflow(ui::VerticalWrapMode::Overflow);
    icon->SetSupportRichText(false);
    icon->SetColor(color);
    icon->SetRaycastTarget(false);
    return icon;
}

std::shared_ptr<Sprite> IconSprite(char32_t glyph, Color tint, int pixels)
{
    const Color32 color = Color32::FromColor(tint);
    static std::shared_ptr<Font> font = FontLibrary::LoadInstalled(FontLibrary::kIconName);
    static std::map<std::tuple<char32_t, uint32_t, int>, std::shared_ptr<Sprite>> made;
    // Clamped before the lookup, so sizes 4 and 8 share one entry and the canvas stays at most
    // 1536 texels across.
    pixels = std::clamp(pixels, 8, 512);
    // A new key inserts a null sprite that the last line fills in; map references stay valid when
    // other entries are added.
    auto& sprite = made[{ glyph, Key(color), pixels }];
    if (sprite)
        return sprite;
    // The glyph (its em as wide as the sprite) in white on black on a canvas three times its
    // size, then the square centred on its ink.
    const int canvas = 3 * pixels;
    Framebuffer frame(canvas, canvas);
    frame.Fill(frame.GetBounds(), { 0, 0, 0, 255 });
    if (font) {
        Painter painter(frame, frame.GetBounds());
        font->DrawLine(painter, Utf8(glyph), pixels, pixels, pixels, { 255, 255, 255, 255 });
    }
    // Inverted start values: maxX is still -1 after the scan when nothing was drawn, as when the
    // font did not load. The sprite is then fully transparent, and is cached like any other.
    int minX = canvas, minY = canvas, maxX = -1, maxY = -1;
    for (int y = 0; y < canvas; ++y)
        for (int x = 0; x < canvas; ++x)
            if (frame.GetPixel(x, y).r > 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    std::vector<Color32> texels(static_cast<size_t>(pixels) * static_cast<size_t>(pixels), { color.r, color.g, color.b, 0 });
    if (maxX >= 0) {
        // Ink centre minus half the sprite gives the canvas position of texel 0. With pixels = 128
        // and ink in columns 140 to 239, the offset is 190 - 64 = 126, so the ink lands in columns
        // 14 to 113 with 14 clear on each side.
        const int offsetX = (minX + maxX + 1) / 2 - pixels / 2, offsetY = (minY + maxY + 1) / 2 - pixels / 2;
        for (int y = 0; y < pixels; ++y)
            for (int x = 0; x < pixels; ++x) {
                const int sx = x + offsetX, sy = y + offsetY;
                // Ink near the canvas border can push the square outside it; those texels keep
                // alpha 0.
                if (sx < 0 || sy < 0 || sx >= canvas || sy >= canvas)
                    continue;
                // White on black makes the red channel the glyph's coverage, which is scaled by
                // the tint's alpha.
                texels[static_cast<size_t>(y) * static_cast<size_t>(pixels) + static_cast<size_t>(x)].a
                    = static_cast<uint8_t>(frame.GetPixel(sx, sy).r * color.a / 255);
            }
    }
    auto texture = Texture2D::FromPixels(pixels, pixels, std::move(texels));
    texture->SetFilterMode(FilterMode::Bilinear);
    return sprite = Sprite::Create(texture);
}

std::shared_ptr<Sprite> Disc(Color tint)
{
    const Color32 color = Color32::FromColor(tint);
    static std::map<uint32_t, std::shared_ptr<Sprite>> made;
    auto& sprite = made[Key(color)];
    if (!sprite) {
        // The circle's radius is 127 in a 256-texel square, leaving room for the smooth edge to
        // reach alpha 0 before the border.
        const float r = kDiscSize / 2.0f;
        sprite = Sprite::Create(Draw(kDiscSize, kDiscSize, color, [r](float x, float y) {
            return std::hypot(x - r, y - r) - (r - 1);
        }));
    }
    return sprite;
}

std::shared_ptr<Sprite> Disc() { return Disc(Color::White()); }

std::shared_ptr<Sprite> Rounded(int radius, Color tint)
{
    const Color32 color = Color32::FromColor(tint);
    static std::map<std::pair<int, uint32_t>, std::shared_ptr<Sprite>> made;
    // Zero and negative radii become 1, and anything above 256 shares the 256 sprite.
    radius = std::clamp(radius, 1, 256);
    auto& sprite = made[{ radius, Key(color) }];
    if (!sprite) {
        // Two corners and one texel of straight edge between them each way.
        const int size = 2 * radius + 2;
        const float r = static_cast<float>(radius);
        auto texture = Draw(size, size, color, [r, size](float x, float y) {
            const float half = static_cast<float>(size) / 2;
            // Distance beyond the inner box that holds the corner centres, zero inside its span.
            // Along a straight side one of qx and qy is zero, so the edge is flat; in a corner
            // both count and give the arc.
            const float qx = std::max(std::abs(x - half) - (half - r), 0.0f);
            const float qy = std::max(std::abs(y - half) - (half - r), 0.0f);
            return std::hypot(qx, qy) - r;
        });
        // Borders equal to the radius keep each arc whole inside a corner slice. Radius 24 gives a
        // 50-texel texture with 2 texels in the middle to stretch.
        const float edge = static_cast<float>(radius);
        sprite = Sprite::Create(texture, { 0, 0, static_cast<float>(size), static_cast<float>(size) }, { 0.5f, 0.5f },
            100, { edge, edge, edge, edge });
    }
    return sprite;
}

std::shared_ptr<Sprite> Rounded(int radius) { return Rounded(radius, Color::White()); }

std::shared_ptr<Sprite> Spinner()
{
    static std::shared_ptr<Sprite> sprite;
    if (!sprite) {
        // Thickness is 25.6 texels, so the ring's centre line lies at 128 - 1 - 12.8 = 114.2 and
        // its outer edge at 127, clear of the border.
        const float r = kDiscSize / 2.0f, thickness = kDiscSize / 10.0f;
        sprite = Sprite::Create(Draw(kDiscSize, kDiscSize, kWhite, [=](float x, float y) {
            const float dx = x - r, dy = y - r;
            // Three quarters of a ring with round ends: the quarter left open sits at the top right.
            const float mid = r - 1 - thickness / 2;
            float angle = std::atan2(dy, dx); // -pi..pi, 0 to the right
            const float open = static_cast<float>(std::numbers::pi) / 2;
            if (angle > 0 && angle < open) {
                // Nearest end cap: at angle 0 or at angle open.
                const float ax = r + mid, ay = r;
                const float bx = r, by = r + mid;
                // In the gap the distance is to the nearer end point, which draws a half disc on
                // each end. At angles 0 and 90 degrees it equals the ring formula below, so no
                // seam shows.
                return std::min(std::hypot(x - ax, y - ay), std::hypot(x - bx, y - by)) - thickness / 2;
            }
            return std::abs(std::hypot(dx, dy) - mid) - thickness / 2;
        }));
    }
    return sprite;
}

ui::Image* AddRounded(GameObject* object, Color color, int radius)
{
    auto* image = object->AddComponent<ui::Image>();
    // The sprite is white and the tint sits on the image, so rectangles of every colour share one
    // texture per radius.
    image->SetSprite(Rounded(radius));
    image->SetType(ui::Image::Type::Sliced);
    image->SetColor(color);
    return image;
}

ui::Image* AddDisc(GameObject* object, Color color)
{
    auto* image = object->AddComponent<ui::Image>();
    image->SetSprite(Disc());
    image->SetColor(color);
    return image;
}

}
