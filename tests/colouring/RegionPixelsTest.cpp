/*
 * Checks the region scan, the conversion of colours to layer bytes and the painting of one region
 * into a layer. The scan runs on random maps and is compared with a slow reference scan kept here.
 * Painting is tried on a small hand-drawn map, and the areas it needs come from the real scan, so
 * a broken scan can show up in the painting tests too. The random maps use fixed seeds, so a
 * failure can be repeated.
 */
#include "colouring/RegionPixels.h"

#include <gtest/gtest.h>

#include <random>

using namespace Logic::ColorLib::Filler;
using engine::Color;
using engine::Color32;
using Logic::ColorLib::Bean::FillColorArea;

namespace {

// The straightforward scan: column by column, one map lookup per pixel.
FillColorAreaMap ReferenceAreas(const std::vector<std::int32_t>& raw, int width, int height)
{
    FillColorAreaMap areas;
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            // Only the low 24 bits are the id: 0xFF000000 becomes 0 and is skipped as outline,
            // while 0xFF010203 becomes 0x010203.
            int id = raw[x + y * width] & 0xFFFFFF;
            if (id == 0)
                continue;
            // One try_emplace both looks up and inserts. Its flag tells the first pixel of an id,
            // which starts the box with Init, from the later ones, which go to Record.
            auto [it, created] = areas.try_emplace(id);
            if (created)
                it->second.Init(x, y);
            else
                it->second.Record(x, y);
        }
    return areas;
}

// Random rectangles of random ids over an outline-black map, with alpha in the top byte.
std::vector<std::int32_t> RandomMap(int width, int height, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<std::int32_t> map(width * height, static_cast<std::int32_t>(0xFF000000));
    for (int i = 0; i < 60; ++i) {
        int x0 = random() % width, y0 = random() % height;
        // The far edges are exclusive and cut off at the map border, and the added 1 keeps each
        // rectangle at least one pixel wide and high. Later rectangles may cover earlier ones, so
        // a region can end up in pieces or vanish.
        int x1 = std::min(width, x0 + 1 + int(random() % 20)), y1 = std::min(height, y0 + 1 + int(random() % 20));
        // The factor runs from 1 to 25, so ids go from 0x010203 to 0x19324B. None is 0, and 60
        // rectangles have to share 25 ids, which gives regions made of several rectangles.
        std::int32_t id = static_cast<std::int32_t>(0xFF000000u | (1 + random() % 25) * 0x010203u);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                map[x + y * width] = id;
    }
    return map;
}

}

TEST(RegionPixelsTest, ScanGivesTheBoxesOfAPixelByPixelScanAndClearsTheTopByte)
{
    for (unsigned seed : { 1u, 2u, 3u }) {
        SCOPED_TRACE(seed);
        const int width = 97, height = 61;
        auto raw = RandomMap(width, height, seed);
        auto expected = ReferenceAreas(raw, width, height);
        // The scan clears the top byte in place, so it gets a copy and raw stays as it was for the
        // comparison at the end.
        auto ids = raw;
        auto areas = ScanRegionAreas(ids, width, height);
        // Equal sizes, together with finding every expected id below, rule out extra areas.
        ASSERT_EQ(areas.size(), expected.size());
        for (const auto& [id, area] : expected) {
            ASSERT_TRUE(areas.contains(id)) << id;
            const auto& got = areas.at(id);
            EXPECT_EQ(std::tie(got.Left, got.Top, got.Right, got.Bottom),
                std::tie(area.Left, area.Top, area.Right, area.Bottom))
                << id;
            EXPECT_FALSE(got.IsFilled());
        }
        for (size_t i = 0; i < ids.size(); ++i)
            ASSERT_EQ(ids[i], raw[i] & 0xFFFFFF);
    }
}

TEST(RegionPixelsTest, ScanOfAShortMapGivesNoAreas)
{
    // A 4 x 4 map needs 16 entries and this one has 10. The entries hold a valid id, so only the
    // length can make the result empty.
    std::vector<std::int32_t> ids(10, 5);
    EXPECT_TRUE(ScanRegionAreas(ids, 4, 4).empty());
}

TEST(RegionPixelsTest, LayerBytesAreTruncatedAndKeepEveryHexDigit)
{
    // 0.7137 * 255 is about 181.99, so truncation gives 181 where rounding would give 182.
    EXPECT_EQ(ToLayerPixel({ 0.7137f, 0.7137f, 0.7137f, 1 }), Color32(181, 181, 181, 255));
    EXPECT_EQ(ToLayerPixel(Color::White()), Color32(255, 255, 255, 255));
    // Channels are clamped to the range 0 to 1 first: -1 gives 0, 2 gives 255 and an alpha of 255
    // gives 255. The 0.5 becomes 127.5 and is cut to 127.
    EXPECT_EQ(ToLayerPixel({ -1, 2, 0.5f, 255 }), Color32(0, 255, 127, 255));
    // Dividing by 255 and multiplying back may land just below v in floating point, where bare
    // truncation would lose one, so all 256 values are tried.
    for (int v = 0; v < 256; ++v) {
        auto pixel = ToLayerPixel({ v / 255.0f, v / 255.0f, v / 255.0f, 255 });
        ASSERT_EQ(pixel.r, v);
    }
}

namespace {

// A 4 x 3 region map: region 7 is an L, region 8 fills the rest, one outline pixel.
//   7 7 8 8
//   7 0 8 8
//   7 8 8 8
struct SmallPicture {
    std::vector<std::int32_t> map { 7, 7, 8, 8, 7, 0, 8, 8, 7, 8, 8, 8 };
    // Two layer pixels per map pixel in each direction: 4 x 3 becomes 8 x 6. A default Color32
    // counts as unpainted in Painted.
    std::vector<Color32> layer = std::vector<Color32>(8 * 6);
    std::vector<Color32> colored = std::vector<Color32>(8 * 6);
    FillColorAreaMap areas;

    SmallPicture()
    {
        // The index in the red channel makes all 48 pixels different, so a pixel taken from the
        // wrong place is noticed.
        for (size_t i = 0; i < colored.size(); ++i)
            colored[i] = Color32(static_cast<std::uint8_t>(i), 1, 2, 255);
        auto ids = map;
        areas = ScanRegionAreas(ids, 4, 3);
    }
    // Painting through the target changes this object's layer, so the picture has to outlive the
    // target.
    PaintTarget Target(bool special)
    {
        PaintTarget target {
            .layer = layer, .layerWidth = 8, .regionMap = map, .regionWidth = 4, .scale = 2, .coloredPixels = {}
        };
        if (special)
            target.coloredPixels = colored;
        return target;
    }
    // Which layer pixels are not transparent, as rows of '#' and '.'.
    std::string Painted() const
    {
        std::string text;
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 8; ++c)
                text += layer[r * 8 + c] == Color32() ? '.' : '#';
            text += '\n';
        }
        return text;
    }
};

}

TEST(RegionPixelsTest, FillPaintsTwoByTwoBlocksOnlyOverItsOwnRegion)
{
    SmallPicture picture;
    auto box = PaintRegion(picture.Target(false), picture.areas.at(7), 7, { 1, 0, 0, 255 });
    // The box of region 7 covers map columns 0 and 1 in all three rows, but in the lower two rows
    // column 1 belongs to the outline and to region 8, so layer columns 2 and 3 stay clear there.
    EXPECT_EQ(picture.Painted(),
        "####....\n"
        "####....\n"
        "##......\n"
        "##......\n"
        "##......\n"
        "##......\n");
    EXPECT_EQ(picture.layer[0], Color32(255, 0, 0, 255));
    // The returned box is in layer pixels with inclusive edges: map columns 0 to 1 become 0 to 3,
    // and rows 0 to 2 become 0 to 5.
    EXPECT_EQ(std::tie(box.left, box.top, box.right, box.bottom), std::make_tuple(0, 0, 3, 5));
}

TEST(RegionPixelsTest, SpecialPicturesTakeColourImagePixelsButGreyAndWhiteStayPlain)
{
    struct Case {
        Color color;
        bool fromImage;
    };
    const Case cases[] = {
        { { 1, 0, 0, 255 }, true },
        { { 0.7137f, 0.7137f, 0.7137f, 1 }, false },
        { Color::White(), false },
    };
    for (const auto& c : cases) {
        SmallPicture picture;
        PaintRegion(picture.Target(true), picture.areas.at(8), 8, c.color);
        // Layer row 1, column 5 falls in map cell (2, 0). The index is 13, so a pixel taken from
        // the colour image has red 13.
        const size_t index = 1 * 8 + 5; // row 1, column 5: region 8
        EXPECT_EQ(picture.layer[index], c.fromImage ? picture.colored[index] : ToLayerPixel(c.color));
        EXPECT_EQ(picture.layer[0], Color32()); // region 7 untouched
    }
}

TEST(RegionPixelsTest, PaintNeverWritesPastAShorterLayer)
{
    SmallPicture picture;
    // Three rows end in the middle of the second map row. The full box would reach row 5, but the
    // returned one must stop at row 2, the last that exists.
    picture.layer.resize(8 * 3); // a saved layer of another size
    auto box = PaintRegion(picture.Target(false), picture.areas.at(7), 7, { 1, 0, 0, 255 });
    EXPECT_EQ(box.bottom, 2);
}
