#include "engine/render/Painter.h"
#include "engine/gfx/Texture2D.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr Color32 kBlack { 0, 0, 0, 255 };
constexpr Color32 kRed { 255, 0, 0, 255 };
constexpr Color32 kBlue { 0, 0, 255, 255 };

// 2 x 2: bottom row red, top row blue.
std::shared_ptr<Texture2D> TwoRows()
{
    auto texture = Texture2D::Create(2, 2);
    texture->SetPixels32(std::vector<Color32> { kRed, kRed, kBlue, kBlue });
    return texture;
}

// Counts exact matches only, so blended pixels at an edge are left out.
int Count(const Framebuffer& frame, Color32 color)
{
    int n = 0;
    for (auto p : frame.GetPixels())
        n += p == color;
    return n;
}

}

TEST(PainterTest, MirroredScaleShowsRowZeroAtTheTop)
{
    // The picture view scales by (s, -s) so that map row 0 is shown on top.
    Framebuffer frame(8, 8);
    Painter painter(frame, frame.GetBounds());
    Matrix2D flip { 2, 0, 0, -2, 4, 4 }; // local (-2..2) -> screen 0..8, y mirrored
    // Local y is mapped to 4 - 2y: the lower half of the rectangle, -2 to 0, lands on screen rows
    // 4 to 7. Texture row 0 is red and fills that half, 8 x 4 = 32 pixels.
    painter.DrawTexture(*TwoRows(), flip, { -2, -2, 4, 4 }, { 0, 0, 1, 1 }, Color::White(), FilterMode::Point);
    EXPECT_EQ(frame.GetPixel(3, 7), kRed);
    EXPECT_EQ(frame.GetPixel(3, 0), kBlue);
    EXPECT_EQ(Count(frame, kRed), 32);
}

TEST(PainterTest, NeverPaintsOutsideTheClip)
{
    struct Case {
        const char* name;
        Matrix2D toScreen;
    };
    // Each matrix maps the unit square over the 10 x 10 frame, so drawing would spill past the
    // clip without clipping. The rotated one first moves the square's centre to the origin, then
    // scales, turns and moves it to (5, 5).
    const Case cases[] = {
        { "axis aligned", { 10, 0, 0, 10, 0, 0 } },
        { "mirrored", { -10, 0, 0, -10, 10, 10 } },
        { "rotated", Matrix2D::TRS({ 5, 5 }, 30, { 10, 10 }) * Matrix2D { 1, 0, 0, 1, -0.5f, -0.5f } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Framebuffer frame(10, 10);
        RectInt clip { 2, 3, 4, 5 };
        Painter painter(frame, clip);
        painter.DrawTexture(
            *TwoRows(), c.toScreen, { 0, 0, 1, 1 }, { 0, 0, 1, 1 }, Color::White(), FilterMode::Bilinear);
        painter.FillQuad(c.toScreen, { 0, 0, 1, 1 }, Color::Green());
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                // The clip { 2, 3, 4, 5 } is position and size, so it covers x 2 to 5 and y 3 to
                // 7.
                bool inside = x >= 2 && x < 6 && y >= 3 && y < 8;
                if (!inside) {
                    ASSERT_EQ(frame.GetPixel(x, y), kBlack) << x << "," << y;
                }
            }
        // Guards against passing by drawing nothing at all. Green is drawn last and opaque, so it
        // must be present inside the clip.
        EXPECT_GT(Count(frame, Color32 { 0, 255, 0, 255 }), 0);
    }
}

TEST(PainterTest, BlendsByAlphaAndTint)
{
    struct Case {
        const char* name;
        Color32 texel;
        Color tint;
        Color32 expected; // over black
    };
    // Texel and tint are multiplied, then blended over black by the resulting alpha. In "half",
    // 200 * 128 / 255 is about 100; in "tinted", the channels become 200 * 0.5, 100 * 1 and 50 *
    // 0.
    const Case cases[] = {
        { "opaque", { 200, 100, 50, 255 }, Color::White(), { 200, 100, 50, 255 } },
        { "transparent", { 200, 100, 50, 0 }, Color::White(), kBlack },
        { "half", { 200, 100, 50, 128 }, Color::White(), { 100, 50, 25, 255 } },
        { "tinted", { 200, 100, 50, 255 }, Color(0.5f, 1, 0, 1), { 100, 100, 0, 255 } },
        { "faded by tint alpha", { 200, 100, 50, 255 }, Color(1, 1, 1, 0.5f), { 100, 50, 25, 255 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto texture = Texture2D::Create(1, 1);
        texture->SetPixels32(std::vector<Color32> { c.texel });
        Framebuffer frame(1, 1);
        Painter painter(frame, frame.GetBounds());
        painter.DrawTexture(*texture, Matrix2D::Identity(), { 0, 0, 1, 1 }, { 0, 0, 1, 1 }, c.tint, FilterMode::Point);
        Color32 got = frame.GetPixel(0, 0);
        // One step of tolerance allows for either way of rounding the blend.
        EXPECT_NEAR(got.r, c.expected.r, 1);
        EXPECT_NEAR(got.g, c.expected.g, 1);
        EXPECT_NEAR(got.b, c.expected.b, 1);
    }
}

TEST(PainterTest, NineSliceKeepsCornersAtTheirSize)
{
    // 4 x 4 sprite: a 1-pixel red frame around a blue centre.
    auto texture = Texture2D::Create(4, 4);
    std::vector<Color32> pixels(16, kRed);
    for (int i : { 5, 6, 9, 10 })
        pixels[i] = kBlue;
    texture->SetPixels32(pixels);
    Framebuffer frame(20, 10);
    Painter painter(frame, frame.GetBounds());
    // The border is given in texels and the 2 after it scales it to local units, so the frame is 2
    // units wide whatever size the target has.
    painter.DrawNineSlice(*texture, Matrix2D::Identity(), { 0, 0, 20, 10 }, { 0, 0, 4, 4 }, { 1, 1, 1, 1 }, 2,
        Color::White(), FilterMode::Point);
    // Borders are 2 pixels wide at 2 units per texture pixel; the centre stretches.
    for (int x : { 0, 1, 18, 19 })
        EXPECT_EQ(frame.GetPixel(x, 5), kRed) << x;
    for (int y : { 0, 1, 8, 9 })
        EXPECT_EQ(frame.GetPixel(10, y), kRed) << y;
    EXPECT_EQ(frame.GetPixel(2, 2), kBlue);
    EXPECT_EQ(frame.GetPixel(17, 7), kBlue);
    // What remains inside the borders is (20 - 4) x (10 - 4). The exact count also rules out gaps
    // or blended pixels where the slices meet.
    EXPECT_EQ(Count(frame, kBlue), 16 * 6);
}

TEST(PainterTest, StackedLayersPaintAsTwoSeparateDraws)
{
    // Every mix of clear, partial and opaque texels in both layers, over a non-black backdrop.
    // Row 0 of the under layer is clear, row 1 partly transparent, row 2 opaque.
    const uint8_t alphas[] = { 0, 90, 255 };
    // The outer loop sets the alpha of the under layer per row and the inner one that of the over
    // layer per column, so the nine texels cover all nine pairs.
    auto under = Texture2D::Create(3, 3), over = Texture2D::Create(3, 3);
    std::vector<Color32> u, o;
    for (uint8_t a : alphas)
        for (uint8_t b : alphas) {
            u.push_back({ 200, 40, 10, a });
            o.push_back({ 10, 60, 220, b });
        }
    under->SetPixels32(u);
    over->SetPixels32(o);
    under->Apply();
    over->Apply();
    Matrix2D zoom { -4, 0, 0, 4, 12, 0 }; // mirrored and magnified: one texel per 4 x 4 pixels
    Rect local { 0, 0, 3, 3 }, uv { 0, 0, 1, 1 };
    // Lives outside the lambda on purpose: the second run updates a copy that already holds the
    // old layers, instead of building a new one.
    FlattenedLayers flat;

    auto expectSameAsSeparateDraws = [&] {
        Framebuffer separate(12, 12);
        separate.Fill(separate.GetBounds(), { 30, 120, 30, 255 });
        // The clip leaves out one pixel on each side, so it cuts through the 4 x 4 blocks of the
        // outer texels.
        Painter a(separate, { 1, 1, 10, 10 });
        a.DrawTexture(*under, zoom, local, uv, Color::White(), FilterMode::Point);
        a.DrawTexture(*over, zoom, local, uv, Color::White(), FilterMode::Point);
        std::vector<Color32> expected(separate.GetPixels().begin(), separate.GetPixels().end());
        flat.Update(*under, *over);
        // Null makes DrawLayers work from the two layers themselves, and the pointer lets it use
        // the flattened copy. Both must equal the separate draws exactly, with no tolerance, so
        // either path can stand in for the other.
        for (const FlattenedLayers* from : std::initializer_list<const FlattenedLayers*> { nullptr, &flat }) {
            SCOPED_TRACE(from ? "from the flattened copy" : "from both layers");
            Framebuffer fused(12, 12);
            fused.Fill(fused.GetBounds(), { 30, 120, 30, 255 });
            Painter b(fused, { 1, 1, 10, 10 });
            b.DrawLayers(*under, *over, zoom, local, uv, from);
            EXPECT_EQ(std::vector<Color32>(fused.GetPixels().begin(), fused.GetPixels().end()), expected);
        }
    };
    expectSameAsSeparateDraws();

    // The flattened copy follows later changes to either layer: the opaque row turns partly
    // transparent, the partial row opaque, and a line appears over the clear row.
    SCOPED_TRACE("after changes");
    under->SetPixel(1, 2, Color(0.5f, 0.5f, 0.5f, 0.4f));
    // Replaces row 1 only, three texels from (0, 1), leaving the edit in row 2 above as it is.
    under->SetPixels32({ 0, 1, 3, 1 }, std::vector<Color32>(3, Color32 { 90, 90, 200, 255 }));
    under->Apply();
    over->SetPixel(2, 0, Color(0, 0, 0, 1));
    over->Apply();
    expectSameAsSeparateDraws();
}

// The straight (axis-aligned) bilinear draw works out each column's taps once for all rows; it
// must sample as the general transformed draw does, scaled up, down, mirrored and tinted.
TEST(PainterTest, StraightBilinearDrawsSampleAsTheGeneralDraw)
{
    auto texture = Texture2D::Create(37, 23);
    std::vector<Color32> texels(37 * 23);
    uint32_t seed = 12345;
    for (auto& texel : texels) {
        seed = seed * 1664525u + 1013904223u;
        texel = { uint8_t(seed >> 24), uint8_t(seed >> 16), uint8_t(seed >> 8), uint8_t(seed >> 4 | 0x40) };
    }
    texture->SetPixels32(texels);
    struct Case {
        const char* name;
        Matrix2D toScreen;
        Color tint;
    };
    const Case cases[] = {
        { "half size", { 0.5f, 0, 0, 0.5f, 3.25f, 2.5f }, Color::White() },
        { "enlarged", { 1.7f, 0, 0, 1.7f, -4.1f, 1.3f }, Color::White() },
        { "mirrored", { 2.0f, 0, 0, -2.0f, 1.0f, 60.0f }, Color::White() },
        { "faded", { 0.5f, 0, 0, 0.5f, 0, 0 }, Color(1, 1, 1, 0.07f) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Framebuffer straight(80, 64), general(80, 64);
        const Rect local { 0, 0, 37, 23 };
        Painter(straight, straight.GetBounds())
            .DrawTexture(*texture, c.toScreen, local, { 0, 0, 1, 1 }, c.tint, FilterMode::Bilinear);
        // A full radial sweep takes the general path with the same transform.
        Painter(general, general.GetBounds())
            .DrawTextureRadial(*texture, c.toScreen, local, { 0, 0, 1, 1 }, c.tint, FilterMode::Bilinear, 1, true);
        int differing = 0, drawn = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 80; ++x) {
                Color32 a = straight.GetPixel(x, y), b = general.GetPixel(x, y);
                drawn += a != Color32 {};
                // The two map pixel centres to texels with differently ordered float sums.
                bool close = std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2
                    && std::abs(a.a - b.a) <= 2;
                differing += !close;
            }
        EXPECT_GT(drawn, 100);
        EXPECT_EQ(differing, 0);
    }
}

// Magnified with bilinear filtering, the edge of an opaque texel beside a see-through black one
// fades out in its own colour: never darker than the white below it would allow.
TEST(PainterTest, BilinearEdgesBesideSeeThroughTexelsKeepTheirColour)
{
    Framebuffer frame(16, 1);
    frame.Fill(frame.GetBounds(), { 255, 255, 255, 255 });
    auto texture = Texture2D::Create(2, 1);
    texture->SetPixels32(std::vector<Color32> { kRed, Color32 { 0, 0, 0, 0 } });
    Painter painter(frame, frame.GetBounds());
    painter.DrawTexture(
        *texture, Matrix2D::Identity(), { 0, 0, 16, 1 }, { 0, 0, 1, 1 }, Color::White(), FilterMode::Bilinear);
    for (int x = 0; x < 16; ++x) {
        Color32 p = frame.GetPixel(x, 0);
        SCOPED_TRACE(x);
        EXPECT_EQ(p.r, 255) << "red over white keeps full red";
        EXPECT_EQ(p.g, p.b);
    }
    EXPECT_LT(frame.GetPixel(0, 0).g, 10) << "solid red at the left";
    EXPECT_GT(frame.GetPixel(15, 0).g, 245) << "white through at the right";
}

// Stretches of equal texels (the edges and centre of a nine-slice sprite) are mixed once for the
// stretch; what shows must be what sampling every pixel shows, also at the stretch's ends.
TEST(PainterTest, StretchesOfEqualTexelsSampleAsTheGeneralDraw)
{
    // A 9 x 7 sprite: a varied border one texel wide round an even middle, with a column of its
    // own left of the centre, so that a stretch has other texels on both sides.
    auto texture = Texture2D::Create(9, 7);
    std::vector<Color32> texels(9 * 7, Color32 { 200, 210, 220, 255 });
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x) {
            if (x == 0 || y == 0 || x == 8 || y == 6)
                texels[size_t(y) * 9 + size_t(x)] = { uint8_t(x * 25), uint8_t(y * 30), 90, uint8_t(120 + x * 10) };
            else if (x == 2)
                texels[size_t(y) * 9 + size_t(x)] = { 10, 200, 10, 255 };
        }
    texture->SetPixels32(texels);
    struct Case {
        const char* name;
        Matrix2D toScreen;
        Rect uv;
    };
    const Case cases[] = {
        { "whole, enlarged", { 7.3f, 0, 0, 6.1f, 1.2f, 0.4f }, { 0, 0, 1, 1 } },
        { "middle row stretched", { 9.0f, 0, 0, 0.9f, 0, 3 }, { 0, 2 / 7.0f, 1, 3 / 7.0f } },
        { "middle column stretched, mirrored", { -0.8f, 0, 0, 8.0f, 60, 0 }, { 2 / 9.0f, 0, 5 / 9.0f, 1 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Framebuffer straight(70, 60), general(70, 60);
        straight.Fill(straight.GetBounds(), { 30, 40, 50, 255 });
        general.Fill(general.GetBounds(), { 30, 40, 50, 255 });
        const Rect local { 0, 0, 9, 7 };
        Painter(straight, straight.GetBounds())
            .DrawTexture(*texture, c.toScreen, local, c.uv, Color(0.9f, 0.8f, 1, 1), FilterMode::Bilinear);
        Painter(general, general.GetBounds())
            .DrawTextureRadial(
                *texture, c.toScreen, local, c.uv, Color(0.9f, 0.8f, 1, 1), FilterMode::Bilinear, 1, true);
        int differing = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 70; ++x) {
                Color32 a = straight.GetPixel(x, y), b = general.GetPixel(x, y);
                differing += std::abs(a.r - b.r) > 2 || std::abs(a.g - b.g) > 2 || std::abs(a.b - b.b) > 2;
            }
        EXPECT_EQ(differing, 0);
    }
}
