#include "engine/gfx/Gif.h"
#include "tools/gif-maker/GifWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Palette: 0 clear, 1 red, 2 green, 3 blue.
const std::vector<std::array<uint8_t, 3>> kPalette { { 0, 0, 0 }, { 255, 0, 0 }, { 0, 255, 0 }, { 0, 0, 255 } };
constexpr Color32 kClear {};
constexpr Color32 kRed { 255, 0, 0, 255 };
constexpr Color32 kGreen { 0, 255, 0, 255 };
constexpr Color32 kBlue { 0, 0, 255, 255 };

GifMaker::Frame Fill(int left, int top, int width, int height, uint8_t index, int disposal = 1, int delay = 10)
{
    GifMaker::Frame frame;
    frame.left = left;
    frame.top = top;
    frame.width = width;
    frame.height = height;
    frame.indices.assign(size_t(width) * size_t(height), index);
    frame.disposal = disposal;
    frame.delayCentiseconds = delay;
    frame.transparent = 0;
    return frame;
}

std::vector<uint8_t> Write(std::vector<GifMaker::Frame> frames, int repeats = 0, int size = 4)
{
    GifMaker::File file;
    file.width = size;
    file.height = size;
    file.palette = kPalette;
    file.repeats = repeats;
    file.frames = std::move(frames);
    auto bytes = GifMaker::WriteGif(file);
    EXPECT_FALSE(bytes.empty());
    return bytes;
}

// Pixel (x, y) counted from the top, as GIF rows are.
Color32 At(const GifAnimation& gif, size_t frame, int x, int y)
{
    const auto& image = gif.frames[frame].image;
    return image.pixels[size_t(x) + size_t(image.height - 1 - y) * size_t(image.width)];
}

}

// Each frame is the canvas as it shows then: a frame kept stays under the next one, a frame
// cleared leaves its area clear, and a frame restored leaves the canvas as it was before it.
TEST(GifCodecTest, FramesShowTheCanvasAfterEachDisposal)
{
    auto bytes = Write({
        Fill(0, 0, 4, 4, 1, 1), // red everywhere, kept
        Fill(0, 0, 2, 2, 2, 2), // green top-left, then cleared
        Fill(2, 2, 2, 2, 3, 3), // blue bottom-right, then restored away
        Fill(0, 2, 1, 1, 0, 1), // a clear index changes nothing
    });
    auto gif = DecodeGif(bytes);
    ASSERT_TRUE(gif);
    ASSERT_EQ(gif->frames.size(), 4u);
    EXPECT_EQ(gif->width, 4);
    struct Case {
        size_t frame;
        int x, y;
        Color32 expected;
    };
    const Case cases[] = {
        { 0, 0, 0, kRed },
        { 0, 3, 3, kRed },
        { 1, 0, 0, kGreen },
        { 1, 1, 1, kGreen },
        { 1, 2, 0, kRed },
        { 2, 0, 0, kClear },
        { 2, 1, 1, kClear },
        { 2, 3, 3, kBlue },
        { 2, 2, 0, kRed },
        { 3, 3, 3, kRed },
        { 3, 0, 0, kClear },
        { 3, 0, 2, kRed },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.frame) + ": " + std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(At(*gif, c.frame, c.x, c.y), c.expected);
    }
}

TEST(GifCodecTest, DelaysAndLoopCountsAreRead)
{
    struct Case {
        int repeats;
        int plays;
    };
    for (const Case& c : { Case { 0, 0 }, Case { 2, 3 }, Case { -1, 1 } }) {
        SCOPED_TRACE(c.repeats);
        auto gif = DecodeGif(Write({ Fill(0, 0, 4, 4, 1, 1, 25), Fill(0, 0, 4, 4, 2, 1, 0) }, c.repeats));
        ASSERT_TRUE(gif);
        EXPECT_EQ(gif->plays, c.plays);
        EXPECT_FLOAT_EQ(gif->frames[0].delay, 0.25f);
        EXPECT_FLOAT_EQ(gif->frames[1].delay, kGifDefaultDelay) << "no delay shows at the usual pace";
    }
}

TEST(GifCodecTest, InterlacedRowsLandInTheirPlaces)
{
    GifMaker::Frame frame = Fill(0, 0, 1, 9, 0);
    for (int y = 0; y < 9; ++y)
        frame.indices[size_t(y)] = uint8_t(1 + y % 3);
    frame.interlaced = true;
    auto gif = DecodeGif(Write({ frame }, 0, 9));
    ASSERT_TRUE(gif);
    const Color32 byRow[] = { kRed, kGreen, kBlue };
    for (int y = 0; y < 9; ++y)
        EXPECT_EQ(At(*gif, 0, 0, y), byRow[y % 3]) << "row " << y;
}

// Bad input never reads or writes out of bounds: it decodes to nothing, or to the frames that
// came before the damage.
TEST(GifCodecTest, DamagedFilesGiveNothingOrTheFramesBeforeTheDamage)
{
    auto two = Write({ Fill(0, 0, 4, 4, 1), Fill(0, 0, 4, 4, 2) });
    auto one = Write({ Fill(0, 0, 4, 4, 1) });

    auto cut = two;
    cut.resize(one.size() + 12); // into the second frame's pixels
    auto kept = DecodeGif(cut);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->frames.size(), 1u);
    EXPECT_EQ(At(*kept, 0, 1, 1), kRed);

    // A frame partly off the canvas is clipped to it.
    auto wide = DecodeGif(Write({ Fill(2, 2, 6, 6, 3) }));
    ASSERT_TRUE(wide);
    EXPECT_EQ(At(*wide, 0, 3, 3), kBlue);
    EXPECT_EQ(At(*wide, 0, 1, 1), kClear);

    auto header = two;
    header.resize(20); // inside the first frame
    std::vector<uint8_t> huge = one;
    huge[6] = huge[7] = huge[8] = huge[9] = 0xff; // a 65535 x 65535 canvas
    for (const auto& bytes : { header, std::vector<uint8_t> {}, std::vector<uint8_t>(64, 'G'), huge }) {
        SCOPED_TRACE(bytes.size());
        EXPECT_FALSE(DecodeGif(bytes));
    }
}

TEST(GifCodecTest, IndicesPastTheColourTableShowClear)
{
    GifMaker::File file;
    file.width = file.height = 2;
    file.palette = { { 255, 0, 0 }, { 0, 255, 0 }, { 0, 0, 255 } }; // padded to 4 colours on write
    file.frames = { Fill(0, 0, 2, 2, 3) };
    file.frames[0].transparent = -1;
    auto bytes = GifMaker::WriteGif(file);
    ASSERT_FALSE(bytes.empty());
    // Shrink the stored table to 2 entries behind the writer's back: index 3 is now past it.
    bytes[10] = uint8_t((bytes[10] & ~0x07) | 0x00);
    bytes.erase(bytes.begin() + 13 + 6, bytes.begin() + 13 + 12);
    auto gif = DecodeGif(bytes);
    ASSERT_TRUE(gif);
    EXPECT_EQ(At(*gif, 0, 0, 0), kClear);
}
