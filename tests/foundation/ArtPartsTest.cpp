/*
 * Checks generated interface art by reading the texels of its sprites: icons drawn from the
 * installed icon font, nine-sliced rounded rectangles, discs and the loading ring. Sample
 * positions are worked out from the texture's size or the radius, so most checks hold at whatever
 * size the art is made. Icons are measured through the bounding box of their opaque texels, the
 * other shapes by alpha at chosen points.
 */
#include "foundation/ArtParts.h"

#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture2D.h"
#include "engine/render/Font.h"
#include "engine/render/FontLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

namespace Icon = ArtParts::Icon;
using engine::Color32;

// The bounds start inside out, so the first texel counted sets all four. With no ink they stay
// that way, with `texels` at 0 and each maximum below its minimum.
struct Ink {
    int texels = 0;
    int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1;
};

// Alpha above 127 counts as ink, so the faint outer fringe of a smoothed edge does not widen the
// box.
Ink InkOf(const engine::Texture2D& texture)
{
    Ink ink;
    for (int y = 0; y < texture.GetHeight(); ++y)
        for (int x = 0; x < texture.GetWidth(); ++x)
            if (texture.GetPixel32(x, y).a > 127) {
                ++ink.texels;
                ink.minX = std::min(ink.minX, x);
                ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y);
                ink.maxY = std::max(ink.maxY, y);
            }
    return ink;
}

// Every icon a screen names is a glyph of the installed icon font (a wrong code point would draw
// nothing), and its sprite holds that glyph's ink centred, in the asked colour.
TEST(ArtParts, EveryIconIsAGlyphOfTheIconFontAndItsSpriteIsCentred)
{
    auto font = engine::FontLibrary::LoadInstalled(engine::FontLibrary::kIconName);
    ASSERT_TRUE(font) << "fonts-material-design-icons-iconfont is installed by scripts/setup";
    const std::pair<const char*, char32_t> icons[] = { { "Back", Icon::Back }, { "Hint", Icon::Hint },
        { "Restart", Icon::Restart }, { "Continue", Icon::Continue }, { "Share", Icon::Share }, { "Save", Icon::Save },
        { "Close", Icon::Close }, { "Delete", Icon::Delete }, { "Privacy", Icon::Privacy },
        { "Achievements", Icon::Achievements }, { "Star", Icon::Star }, { "StarEmpty", Icon::StarEmpty },
        { "New", Icon::New }, { "Rewarded", Icon::Rewarded }, { "Locked", Icon::Locked },
        { "Wallpaper", Icon::Wallpaper }, { "Finished", Icon::Finished }, { "Special", Icon::Special },
        { "ForYou", Icon::ForYou }, { "Broken", Icon::Broken }, { "Library", Icon::Library },
        { "Discover", Icon::Discover }, { "Daily", Icon::Daily }, { "MyWorks", Icon::MyWorks }, { "More", Icon::More },
        { "FitZoom", Icon::FitZoom }, { "Check", Icon::Check }, { "NoWatermark", Icon::NoWatermark },
        { "Gift", Icon::Gift } };
    for (const auto& [name, glyph] : icons) {
        EXPECT_TRUE(font->HasGlyph(glyph)) << name;
        auto sprite = ArtParts::IconSprite(glyph, ArtParts::Palette::Accent, 64);
        ASSERT_TRUE(sprite && sprite->GetTexture()) << name;
        const auto& texture = *sprite->GetTexture();
        ASSERT_EQ(texture.GetWidth(), 64) << name;
        const Ink ink = InkOf(texture);
        // At least 103 of the 4096 texels must be ink, since 4096 / 40 is 102 in integers. An
        // empty sprite fails here.
        EXPECT_GT(ink.texels, 64 * 64 / 40) << name;
        // Texels run from 0 to 63, so the middle is 31.5. Ink from 10 to 53 gives exactly that;
        // the box may be off by up to 2 texels.
        EXPECT_NEAR((ink.minX + ink.maxX) / 2.0, 31.5, 2) << name;
        EXPECT_NEAR((ink.minY + ink.maxY) / 2.0, 31.5, 2) << name;
        EXPECT_LE(ink.maxX - ink.minX + 1, 64) << name;
        const Color32 accent = Color32::FromColor(ArtParts::Palette::Accent);
        const Color32 texel = texture.GetPixel32((ink.minX + ink.maxX) / 2, (ink.minY + ink.maxY) / 2);
        // The middle of the box can be clear, as in an outlined glyph, and then there is no colour
        // to compare. Alpha is set to 255 on both sides, so a partly covered texel still matches
        // by its red, green and blue.
        if (texel.a > 0) {
            EXPECT_EQ((Color32 { texel.r, texel.g, texel.b, 255 }), (Color32 { accent.r, accent.g, accent.b, 255 }))
                << name;
        }
    }
    // One sprite per glyph, size and colour, shared.
    EXPECT_EQ(ArtParts::IconSprite(Icon::Star, ArtParts::Palette::Gold), ArtParts::IconSprite(Icon::Star, ArtParts::Palette::Gold));
    EXPECT_NE(ArtParts::IconSprite(Icon::Star, ArtParts::Palette::Gold), ArtParts::IconSprite(Icon::Star, ArtParts::Palette::Track));
}

// Rounded rectangles keep their corner radius at any size because their sprite is nine-sliced
// with the radius as its border; the corner itself is clear and the edge smooth.
TEST(ArtParts, RoundedSpritesAreNineSlicedByTheirRadiusWithClearCorners)
{
    for (int radius : { 5, 24, 60 }) {
        auto sprite = ArtParts::Rounded(radius);
        const auto& texture = *sprite->GetTexture();
        // Two corners and two texels between them, which are left for stretching: radius 5 gives
        // 12, radius 60 gives 122.
        EXPECT_EQ(texture.GetWidth(), 2 * radius + 2) << radius;
        const float r = static_cast<float>(radius);
        EXPECT_EQ(sprite->GetBorder().x, r);
        EXPECT_EQ(sprite->GetBorder().w, r);
        EXPECT_EQ(texture.GetPixel32(0, 0).a, 0) << radius;
        EXPECT_EQ(texture.GetPixel32(texture.GetWidth() - 1, texture.GetHeight() - 1).a, 0) << radius;
        EXPECT_EQ(texture.GetPixel32(radius, radius).a, 255) << radius;
        // Rows 0 to radius - 1 belong to the corner, so row `radius` is the first on the straight
        // part.
        EXPECT_EQ(texture.GetPixel32(0, radius).a, 255) << radius << ": the straight edge reaches the side";
        // Along the bottom row, round the corner, the edge passes through partial coverage, not a step.
        bool partial = false;
        // Row 0 over the corner's columns is where the outline meets the bottom edge; one texel
        // strictly between clear and opaque is enough.
        for (int i = 0; i < radius; ++i) {
            const int a = texture.GetPixel32(i, 0).a;
            partial = partial || (a > 0 && a < 255);
        }
        EXPECT_TRUE(partial) << radius;
    }
}

TEST(ArtParts, DiscsAreRoundAndTheSpinnerLeavesAQuarterOpen)
{
    const auto& disc = *ArtParts::Disc()->GetTexture();
    const int n = disc.GetWidth();
    EXPECT_EQ(disc.GetPixel32(0, 0).a, 0);
    EXPECT_EQ(disc.GetPixel32(n / 2, n / 2).a, 255);
    EXPECT_EQ(disc.GetPixel32(n / 2, 2).a, 255);
    // On the diagonal this point is (1/2 - 1/7) x 1.414 = 0.505 of the width from the centre, just
    // beyond the radius of one half.
    EXPECT_EQ(disc.GetPixel32(n / 7, n / 7).a, 0); // outside the circle, inside the square

    const auto& ring = *ArtParts::Spinner()->GetTexture();
    // A width of 200, for example, gives 100 - 1 - 10 = 89.
    const int m = ring.GetWidth(), band = m / 2 - 1 - m / 20; // the ring's middle radius
    // Alpha of the ring at an angle in radians, measured from the x axis towards growing y.
    auto at = [&](double angle) {
        return ring.GetPixel32(static_cast<int>(m / 2.0 + band * std::cos(angle)),
            static_cast<int>(m / 2.0 + band * std::sin(angle))).a;
    };
    // An eighth of a turn is the middle of the gap, which lies between 0 and a quarter turn.
    EXPECT_EQ(at(3.14159 / 4), 0) << "the open quarter";
    // Half a turn, a quarter turn back, 135 degrees and about -11 degrees: the last two lie close
    // outside the gap and keep it from being wider than a quarter.
    for (double angle : { 3.14159, -3.14159 / 2, 3.14159 * 0.75, -0.2 })
        EXPECT_EQ(at(angle), 255) << angle;
    EXPECT_EQ(ring.GetPixel32(m / 2, m / 2).a, 0) << "a ring, not a disc";
}

}
