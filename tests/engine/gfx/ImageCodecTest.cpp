/*
 * Checks that PNG keeps pixel values exactly, that JPEG keeps the picture within a tolerance, and
 * that bad input is refused without side effects. A small image with awkward colours and alpha
 * values goes through encoder and decoder. Other tests edit the encoded bytes first, inserting
 * chunks or changing the claimed size, and recompute the checksum so that the decoder gets past it
 * to the part under test.
 */
#include "engine/core/Debug.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Texture2D.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

using namespace engine;

namespace {

// Pixels a region map holds: ids packed into colours, including values near 0 and 255 where a
// gamma or colour-space conversion would move them.
Image RegionMapLike()
{
    Image image { 4, 3, {}, true };
    const uint32_t ids[] = { 0x000001, 0x000100, 0x010000, 0x7f8081, 0xfefefe, 0x0a0b0c, 0xffffff, 0x123456, 0x010101,
        0xfffffe, 0x800000, 0x000080 };
    // The id's high byte becomes red and its low byte blue: 0x123456 gives 0x12, 0x34, 0x56.
    for (uint32_t id : ids)
        image.pixels.push_back({ uint8_t(id >> 16), uint8_t(id >> 8), uint8_t(id), 255 });
    // Colour under zero or low alpha would be lost if the codec premultiplied, so these pixels
    // must come back with their colour intact.
    image.pixels[5].a = 0;
    image.pixels[6].a = 1;
    image.pixels[7].a = 128;
    return image;
}

// The CRC-32 that PNG chunks carry.
uint32_t Crc32(const uint8_t* data, size_t size)
{
    uint32_t crc = 0xffffffffu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // The mask is all ones when the low bit is set and zero otherwise, so the polynomial is
        // applied without a branch. The bits go lowest first, which is why the shift is to the
        // right.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// Overwrites four bytes in place, so the buffer must already reach at + 4.
void PutBigEndian(std::vector<uint8_t>& out, size_t at, uint32_t v)
{
    out[at] = uint8_t(v >> 24);
    out[at + 1] = uint8_t(v >> 16);
    out[at + 2] = uint8_t(v >> 8);
    out[at + 3] = uint8_t(v);
}

// A chunk placed right after IHDR, with a correct CRC.
std::vector<uint8_t> InsertChunk(std::vector<uint8_t> png, const char type[4], std::vector<uint8_t> data)
{
    // Twelve bytes surround the data: 4 for the length, 4 for the type and 4 for the CRC.
    std::vector<uint8_t> chunk(12 + data.size());
    PutBigEndian(chunk, 0, uint32_t(data.size()));
    std::memcpy(&chunk[4], type, 4);
    std::copy(data.begin(), data.end(), chunk.begin() + 8);
    // The CRC covers the type and the data but not the length, so it starts at offset 4.
    PutBigEndian(chunk, 8 + data.size(), Crc32(&chunk[4], 4 + data.size()));
    // The signature takes 8 bytes and IHDR 25: its 13 data bytes plus the 12 around them.
    png.insert(png.begin() + 8 + 25, chunk.begin(), chunk.end());
    return png;
}

// The IHDR's size fields rewritten, CRC fixed, as a hostile file would claim.
std::vector<uint8_t> ClaimSize(std::vector<uint8_t> png, uint32_t width, uint32_t height)
{
    // The width follows the 8-byte signature and the chunk's length and type, which puts it at 16
    // and the height at 20.
    PutBigEndian(png, 16, width);
    PutBigEndian(png, 20, height);
    // The checksum runs over the 4-byte type and 13 data bytes from offset 12. Left stale, it
    // could get the file refused for the wrong reason.
    PutBigEndian(png, 29, Crc32(&png[12], 17));
    return png;
}

}

TEST(ImageCodecTest, PngRoundTripKeepsEveryByte)
{
    Image image = RegionMapLike();
    // The row filter may change the file's bytes but never the decoded pixels.
    for (auto filter : { PngFilter::Adaptive, PngFilter::None }) {
        SCOPED_TRACE(static_cast<int>(filter));
        auto decoded = DecodePng(EncodePng(image, filter));
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->width, 4);
        EXPECT_EQ(decoded->height, 3);
        EXPECT_EQ(decoded->pixels, image.pixels);
    }

    auto texture = Texture2D::FromImage(image);
    // Starts at 1 by 1, so the load also has to resize the texture.
    auto reloaded = Texture2D::Create(1, 1);
    ASSERT_TRUE(reloaded->LoadImage(texture->EncodeToPNG()));
    EXPECT_EQ(reloaded->GetPixels32(), image.pixels);
}

TEST(ImageCodecTest, PngDecodeIgnoresGammaAndColourProfileChunks)
{
    Image image = RegionMapLike();
    auto png = EncodePng(image);
    auto withGamma = InsertChunk(png, "gAMA", { 0x00, 0x00, 0x27, 0x10 }); // gamma 0.1, far from sRGB
    auto withSrgb = InsertChunk(png, "sRGB", { 0x00 });
    for (const auto* bytes : { &withGamma, &withSrgb }) {
        auto decoded = DecodePng(*bytes);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->pixels, image.pixels);
    }
}

TEST(ImageCodecTest, RgbImagesRoundTripOpaque)
{
    Image image = RegionMapLike();
    // The pixels keep their varied alpha values; only the flag tells the encoder to drop them, and
    // the decoder then fills in 255.
    image.hasAlpha = false;
    auto decoded = DecodePng(EncodePng(image));
    ASSERT_TRUE(decoded);
    EXPECT_FALSE(decoded->hasAlpha);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        Color32 expected = image.pixels[i];
        expected.a = 255;
        EXPECT_EQ(decoded->pixels[i], expected) << i;
    }
}

TEST(ImageCodecTest, JpegKeepsOrientationAndColoursWithinLoss)
{
    Image image { 16, 16, {}, true };
    // Row 0 is the bottom row, so the lower half is red and the upper half blue.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            image.pixels.push_back(y < 8 ? Color32 { 220, 30, 30, 255 } : Color32 { 30, 30, 220, 255 });
    auto jpeg = EncodeJpeg(image, 75);
    ASSERT_FALSE(jpeg.empty());
    EXPECT_EQ(DetectImageFileType(jpeg), ImageFileType::Jpeg);
    auto decoded = DecodeImage(jpeg);
    ASSERT_TRUE(decoded);
    EXPECT_FALSE(decoded->hasAlpha);
    // Rows 2 and 13 lie well away from the colour edge at row 8, where lossy compression would mix
    // the two.
    Color32 bottom = decoded->pixels[2 * 16 + 2], top = decoded->pixels[13 * 16 + 2];
    EXPECT_NEAR(bottom.r, 220, 12);
    EXPECT_NEAR(bottom.b, 30, 12);
    EXPECT_NEAR(top.b, 220, 12);
    EXPECT_EQ(top.a, 255);

    // Lower quality gives a smaller file of the same picture.
    EXPECT_LT(EncodeJpeg(image, 10).size(), EncodeJpeg(image, 95).size());
}

TEST(ImageCodecTest, RefusesImagesPastTheSizeLimitBeforeAllocating)
{
    Image small { 2, 2, std::vector<Color32>(4, { 1, 2, 3, 255 }), true };
    auto png = EncodePng(small);
    struct Case {
        const char* name;
        uint32_t width, height;
    };
    // The first two cases break a single side's limit with a tiny pixel count. The third keeps
    // both sides within the limit, so only their product can be refused. The last claims 2^60
    // pixels, far more than 32-bit arithmetic can hold.
    const Case cases[] = {
        { "wide", kMaxImageDimension + 1, 1 },
        { "tall", 1, kMaxImageDimension + 1 },
        { "too many pixels", kMaxImageDimension, kMaxImageDimension },
        { "a bomb", 1u << 30, 1u << 30 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // The file still holds the compressed data of 2 by 2 pixels; just the header lies.
        EXPECT_FALSE(DecodePng(ClaimSize(png, c.width, c.height)));
        EXPECT_TRUE(log.Contains("cannot decode PNG"));
    }
}

TEST(ImageCodecTest, CorruptDataFailsCleanlyAndLeavesTheTextureAsItWas)
{
    Image image = RegionMapLike();
    auto png = EncodePng(image);
    auto jpeg = EncodeJpeg(image);
    auto flipped = png;
    // Inverting all bits guarantees that the byte really changes.
    flipped[flipped.size() / 2] ^= 0xff;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        { "empty", {} },
        { "not an image", { 'h', 'e', 'l', 'l', 'o' } },
        { "png signature only", { png.begin(), png.begin() + 8 } },
        { "truncated png", { png.begin(), png.begin() + ptrdiff_t(png.size() / 2) } },
        { "png with a damaged body", flipped },
        { "truncated jpeg", { jpeg.begin(), jpeg.begin() + ptrdiff_t(jpeg.size() / 2) } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh texture for each case, so damage from one cannot hide in or spread to the next.
        auto texture = Texture2D::FromImage(image);
        LogCapture log;
        EXPECT_FALSE(texture->LoadImage(c.bytes));
        EXPECT_TRUE(log.Contains("gfx:"));
        EXPECT_EQ(texture->GetWidth(), 4);
        EXPECT_EQ(texture->GetPixels32(), image.pixels);
    }
}
