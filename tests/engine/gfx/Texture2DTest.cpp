/*
 * Checks the texture's pixel storage, its change tracking and its image conversion. Rows run
 * bottom up in memory but top down in files, so the conversion tests use libpng directly as an
 * independent reference. Writes go through SetPixels32 or SetPixel, and Apply then publishes them
 * as an update; a consumer remembers the update count and later asks which rectangle changed
 * since. Further tests cover refused writes, destruction while owners remain, sampling, storage
 * formats and mip counts.
 */
#include "engine/gfx/Texture2D.h"
#include "engine/core/Debug.h"

#include <gtest/gtest.h>

#include <png.h>

#include <vector>

using namespace engine;

namespace {

constexpr Color32 kRed { 255, 0, 0, 255 };
constexpr Color32 kBlue { 0, 0, 255, 255 };

// Decodes with libpng's own simplified reader, which returns rows top first as files store them,
// so the tests do not check our codec with itself.
std::vector<Color32> ReadRowsTopFirst(const std::vector<uint8_t>& png, int& width, int& height)
{
    // libpng expects a zeroed structure with its version set before the first call.
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    EXPECT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
    // Set after the header is read, this makes libpng convert any file to four bytes per pixel,
    // which is how the Color32 buffer is filled.
    image.format = PNG_FORMAT_RGBA;
    std::vector<Color32> pixels(size_t(image.width) * image.height);
    // A row stride of 0 means tightly packed rows, top row first.
    EXPECT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    width = int(image.width);
    height = int(image.height);
    return pixels;
}

std::vector<uint8_t> WriteRowsTopFirst(const std::vector<Color32>& pixels, int width, int height)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // This libpng macro takes the structure itself, not its address, and does a dry run to find
    // the size needed.
    EXPECT_TRUE(png_image_write_get_memory_size(image, size, 0, pixels.data(), 0, nullptr));
    std::vector<uint8_t> out(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr));
    // The write call stores the number of bytes it really used in size.
    out.resize(size);
    return out;
}

}

TEST(Texture2DTest, EncodeToPngWritesRowZeroAsTheBottomRow)
{
    auto texture = Texture2D::Create(3, 2);
    // The first three pixels form row 0, the bottom row.
    texture->SetPixels32(std::vector<Color32> { kRed, kRed, kRed, kBlue, kBlue, kBlue });
    texture->Apply();

    int width = 0, height = 0;
    auto rows = ReadRowsTopFirst(texture->EncodeToPNG(), width, height);
    ASSERT_EQ(width, 3);
    ASSERT_EQ(height, 2);
    EXPECT_EQ(rows[0], kBlue); // the file's first row is the top
    // With a width of 3, index 3 starts the file's second row.
    EXPECT_EQ(rows[3], kRed);
}

TEST(Texture2DTest, LoadImageTakesTheFilesTopRowAsTheLastRow)
{
    auto png = WriteRowsTopFirst({ kBlue, kBlue, kRed, kRed, kRed, kRed }, 2, 3);
    // The 8 by 8 size is deliberately wrong for the file; loading replaces it with 2 by 3.
    auto texture = Texture2D::Create(8, 8, TextureFormat::RGBA32, false);
    ASSERT_TRUE(texture->LoadImage(png));
    EXPECT_EQ(texture->GetWidth(), 2);
    EXPECT_EQ(texture->GetHeight(), 3);
    EXPECT_EQ(texture->GetPixel32(1, 2), kBlue);
    EXPECT_EQ(texture->GetPixel32(1, 0), kRed);
}

TEST(Texture2DTest, BlockAccessUsesBottomLeftOrigin)
{
    auto texture = Texture2D::Create(4, 4);
    std::vector<Color32> block { { 1, 0, 0, 255 }, { 2, 0, 0, 255 }, { 3, 0, 0, 255 }, { 4, 0, 0, 255 },
        { 5, 0, 0, 255 }, { 6, 0, 0, 255 } };
    // The rectangle is x, y, width, height: columns 1 to 3 of rows 2 and 3. The block is filled
    // row by row from the bottom, so its fourth pixel lands at (1, 3).
    texture->SetPixels32({ 1, 2, 3, 2 }, block);

    EXPECT_EQ(texture->GetPixel32(1, 2).r, 1);
    EXPECT_EQ(texture->GetPixel32(3, 2).r, 3);
    EXPECT_EQ(texture->GetPixel32(1, 3).r, 4);
    EXPECT_EQ(texture->GetPixels32({ 1, 2, 3, 2 }), block);
    EXPECT_EQ(texture->GetPixels32()[2 * 4 + 2].r, 2); // index x + y * width
    // Pixels outside the block keep the zero value of a new texture.
    EXPECT_EQ(texture->GetPixel32(0, 0), Color32 {});
}

TEST(Texture2DTest, RefusesWritesThatDoNotFitAndChangesNothing)
{
    struct Case {
        const char* name;
        RectInt block;
        size_t count;
    };
    // The first three cases supply the right number of pixels for a block that leaves the 4 by 4
    // texture, such as columns 3 and 4. The next two fit the texture but bring the wrong count.
    const Case cases[] = {
        { "past the right edge", { 3, 0, 2, 1 }, 2 },
        { "below the bottom", { 0, -1, 1, 1 }, 1 },
        { "past the top", { 0, 3, 1, 2 }, 2 },
        { "too few pixels", { 0, 0, 2, 2 }, 3 },
        { "too many pixels", { 0, 0, 1, 1 }, 2 },
        { "empty block", { 0, 0, 0, 0 }, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto texture = Texture2D::Create(4, 4);
        LogCapture log;
        texture->SetPixels32(c.block, std::vector<Color32>(c.count, kRed));
        texture->Apply();
        EXPECT_TRUE(log.Contains("ignored"));
        // A refused write is dropped whole: even the pixels that would have fitted stay untouched.
        EXPECT_EQ(texture->GetPixels32(), std::vector<Color32>(16));
        EXPECT_FALSE(texture->GetChangesSince(texture->GetUpdateCount()));
    }
}

TEST(Texture2DTest, ApplyReportsOnlyTheRowsThatChanged)
{
    auto texture = Texture2D::Create(8, 8);
    // Plays the part of a consumer that remembers the last update it has drawn.
    uint64_t seen = texture->GetUpdateCount();

    // A whole-layer upload after a small change reports just the changed rows.
    auto layer = texture->GetPixels32();
    // These are pixels (5, 3) and (1, 4).
    layer[3 * 8 + 5] = kRed;
    layer[4 * 8 + 1] = kRed;
    texture->SetPixels32(layer);
    texture->Apply();
    // Comparing a whole layer narrows the change to rows, not columns, so the rectangle is the
    // full 8 wide and covers rows 3 and 4.
    EXPECT_EQ(texture->GetChangesSince(seen), (RectInt { 0, 3, 8, 2 }));

    // Nothing new: nothing to redraw, and re-applying identical pixels is no change.
    seen = texture->GetUpdateCount();
    texture->SetPixels32(layer);
    texture->Apply();
    EXPECT_FALSE(texture->GetChangesSince(seen));

    // Two updates since a consumer looked are united.
    texture->SetPixel(0, 0, Color::Blue());
    texture->Apply();
    texture->SetPixels32({ 6, 6, 2, 1 }, std::vector<Color32>(2, kBlue));
    texture->Apply();
    // The union runs from row 0 to row 6, including the unchanged rows between the two updates.
    EXPECT_EQ(texture->GetChangesSince(seen), (RectInt { 0, 0, 8, 7 }));

    // A whole layer with its changed box named copies and reports just that box.
    seen = texture->GetUpdateCount();
    layer = texture->GetPixels32();
    layer[1 * 8 + 2] = kBlue;
    texture->SetPixels32(layer, { 2, 1, 2, 2 });
    texture->Apply();
    EXPECT_EQ(texture->GetPixel32(2, 1), kBlue);
    // The named box covers rows 1 and 2, but only row 1 differs, so the height shrinks to 1. The
    // columns stay as the box gave them.
    EXPECT_EQ(texture->GetChangesSince(seen), (RectInt { 2, 1, 2, 1 }));

    // A consumer that fell far behind redraws everything.
    for (int i = 0; i < 40; ++i) {
        texture->SetPixel(i % 8, 0, Color(float(i % 2), 0, 0, 1));
        texture->Apply();
    }
    // Although only row 0 was written, the answer is the whole texture, because a consumer this
    // far behind no longer gets an exact rectangle.
    EXPECT_EQ(texture->GetChangesSince(seen), (RectInt { 0, 0, 8, 8 }));
}

TEST(Texture2DTest, DestroyFreesThePixelsAndKillsHandles)
{
    auto texture = Texture2D::Create(4, 4);
    Handle<Texture2D> handle(texture.get());
    // A second owner keeps the object itself alive, so the checks below may still call it after
    // Destroy has released its pixels.
    auto keptByAView = texture;

    texture->Destroy();

    // The handle follows destruction, not ownership: it is empty although shared owners remain.
    EXPECT_FALSE(handle);
    EXPECT_TRUE(keptByAView->IsDestroyed());
    EXPECT_EQ(keptByAView->GetWidth(), 0);
    EXPECT_TRUE(keptByAView->GetRawPixels().empty());
    LogCapture log;
    keptByAView->SetPixels32(std::vector<Color32>(16, kRed)); // a late upload does nothing
    keptByAView->Apply();
    EXPECT_TRUE(log.Contains("destroyed texture"));
    EXPECT_TRUE(keptByAView->EncodeToPNG().empty());

    // The temporary shared pointer is the only owner and ends with this statement, so the handle
    // is empty by the next line.
    handle = Handle<Texture2D>(Texture2D::Create(1, 1).get()); // freed with its last owner
    EXPECT_FALSE(handle);
}

TEST(Texture2DTest, BilinearSamplesBlendNeighboursAndClampAtEdges)
{
    auto texture = Texture2D::Create(2, 1);
    texture->SetPixels32(std::vector<Color32> { { 0, 0, 0, 255 }, { 255, 255, 255, 255 } });
    struct Case {
        float u;
        float expected;
    };
    // With two pixels the centres lie at u = 0.25 and 0.75, and the blend is u * 2 - 0.5. So 0.375
    // gives 0.25, a quarter of the way to white, while -3 and 7 are clamped to the edge pixels.
    const Case cases[]
        = { { 0.5f, 0.5f }, { 0.25f, 0.0f }, { 0.75f, 1.0f }, { 0.375f, 0.25f }, { -3.0f, 0.0f }, { 7.0f, 1.0f } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.u);
        EXPECT_NEAR(texture->GetPixelBilinear(c.u, 0.5f).r, c.expected, 1e-5);
    }
}

TEST(Texture2DTest, FormatsKeepWhatTheyCanStore)
{
    const Color32 written { 0x12, 0x34, 0x56, 0x78 };
    struct Case {
        TextureFormat format;
        Color32 expected;
    };
    // RGB565 keeps 5, 6 and 5 bits and widens them by repeating the top bits. Red 0x12 is cut to 2
    // and returns as 0x10, and blue 0x56 is cut to 10 and returns as 0x52. Green 0x34 happens to
    // survive. Formats without alpha read back as opaque.
    const Case cases[] = {
        { TextureFormat::RGBA32, written },
        { TextureFormat::ARGB32, written },
        { TextureFormat::RGB24, { 0x12, 0x34, 0x56, 0xff } },
        { TextureFormat::RGB565, { 0x10, 0x34, 0x52, 0xff } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.format));
        auto texture = Texture2D::Create(1, 1, c.format);
        texture->SetPixels32(std::vector<Color32> { written });
        // The loss shows at once, without Apply, so reads give what the format can hold and not
        // what was written.
        EXPECT_EQ(texture->GetPixel32(0, 0), c.expected);
        // A texture that takes a prepared buffer stores it the same way.
        EXPECT_EQ(Texture2D::FromPixels(1, 1, { written }, c.format)->GetPixel32(0, 0), c.expected);
    }
}

TEST(Texture2DTest, FromPixelsTakesTheBufferAsTheWholeTexture)
{
    std::vector<Color32> pixels(4 * 2, kBlue);
    pixels[1 * 4 + 3] = kRed; // row 1 is the top row
    // Noted before the move, to be compared with the texture's storage afterwards.
    const auto* buffer = pixels.data();
    auto texture = Texture2D::FromPixels(4, 2, std::move(pixels));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetRawPixels().data(), buffer) << "the buffer is taken over, not copied";
    EXPECT_EQ(texture->GetWidth(), 4);
    EXPECT_EQ(texture->GetPixel32(3, 1), kRed);
    // The initial content counts as an update, so a consumer starting from 0 gets the whole
    // texture.
    EXPECT_EQ(texture->GetChangesSince(0), (RectInt { 0, 0, 4, 2 }));

    LogCapture log;
    // 4 by 2 needs 8 pixels, so 7 are refused.
    EXPECT_FALSE(Texture2D::FromPixels(4, 2, std::vector<Color32>(7)));
    // The count matches here, 0 for 0 by 0, but an empty texture is refused all the same.
    EXPECT_FALSE(Texture2D::FromPixels(0, 0, {}));
    EXPECT_TRUE(log.Contains("do not make a"));
}

TEST(Texture2DTest, MipChainCountsLevelsDownToOnePixel)
{
    // 2048 is 2 to the power 11: eleven halvings down to 1, plus the full-size level, make 12.
    EXPECT_EQ(Texture2D::Create(2048, 2048)->GetMipmapCount(), 12);
    EXPECT_EQ(Texture2D::Create(2048, 2048, TextureFormat::RGBA32, false)->GetMipmapCount(), 1);
}
