/*
 * Calls the picture helpers by Java class and method name and compares their output with what the
 * picture maker says it drew. Generated files go into a folder under the fixture's temp folder,
 * the helpers decode or convert them, and the tests check the packed pixels or the written PNG.
 * Two row orders meet here: arrays returned by the helpers start with the top row, while
 * engine::Image starts with the bottom one, so several checks flip y. Failures are expected as a
 * result without a value or as false.
 */
#include "host/PictureHelpers.h"
#include "picturefiles/PluginHelper.h"
#include "engine/core/Debug.h"
#include "engine/gfx/Image.h"
#include "engine/java/JavaClass.h"
#include "host/PdfRasteriser.h"
#include "host/PictureDecoder.h"
#include "tests/support/EngineFixture.h"
#include "tools/picture-maker/PictureMaker.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;
using engine::JavaClass;
using engine::JavaRuntime;

namespace {

class PictureHelpersTest : public ::testing::Test {
protected:
    PictureHelpersTest()
    {
        JavaRuntime::Get().Reset();
        // The gallery is placed inside the temp folder, so saved copies go away with it. The
        // returned record is where vibrations and events sent through the helpers can be read
        // back.
        _record = host::RegisterPictureHelpers({ _temp.Path() / "gallery", 0 });
    }
    ~PictureHelpersTest() override { JavaRuntime::Get().Reset(); }

    picture_maker::Picture Make(picture_maker::PictureOptions options, const std::string& name = "p")
    {
        auto picture = picture_maker::MakePicture(options, _temp.Path() / name);
        EXPECT_TRUE(picture);
        // A failed make is reported by the EXPECT above, and the empty picture lets the test go on
        // without dereferencing an empty optional.
        return picture ? *picture : picture_maker::Picture {};
    }
    std::string PathOf(const std::string& name) const { return (_temp.Path() / name).string(); }
    static std::vector<std::int32_t> Pixels(const std::string& method, const std::string& path, int w, int h)
    {
        // The result holds one packed integer per pixel, w * h of them, with the top row first.
        // Callers assert the size before indexing.
        return JavaClass("com.vek.marlin.util.FillColorHelper")
            .CallStatic<std::vector<std::int32_t>>(method, path, w, h);
    }

    testing_support::TempFolder _temp;
    std::shared_ptr<host::PictureHelperRecord> _record;
};

// A page with a red square in the top-left quarter and a blue one in the bottom-right quarter.
void WriteTwoSquaresPdf(const std::string& path)
{
    // The page is 100 by 100 points with cairo's origin at the top left and y growing downwards,
    // so the rectangle at 0, 0 is the top-left quarter.
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), 100, 100);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_rectangle(cr, 0, 0, 50, 50);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_rectangle(cr, 50, 50, 50, 50);
    cairo_fill(cr);
    cairo_destroy(cr);
    // The context holds its own reference to the surface, so both must be released before cairo
    // finishes the PDF and the file can be read.
    cairo_surface_destroy(surface);
}

std::optional<engine::Image> ReadPng(const std::string& path)
{
    auto bytes = host::ReadFileBytes(path);
    return bytes ? engine::DecodeImage(*bytes) : std::nullopt;
}

}

TEST_F(PictureHelpersTest, RegionMapsComeBackWithTheExactIdsInEveryPngLayout)
{
    using Format = picture_maker::RegionPngFormat;
    // Region ids are stored as colours, so a gamma, sRGB or palette conversion that shifted a
    // channel by one would name another region. The same picture must therefore give the same ids
    // in all five layouts.
    for (auto format : { Format::Rgb, Format::Rgba, Format::RgbWithGamma, Format::RgbWithSrgb, Format::Palette }) {
        SCOPED_TRACE(static_cast<int>(format));
        auto options = picture_maker::TinyFixture();
        options.regionFormat = format;
        auto picture = Make(options);
        auto pixels = Pixels("getBitmapPixelsF", PathOf("p/region.png"), picture.regionWidth, picture.regionHeight);
        ASSERT_EQ(pixels.size(), picture.regionMap.size());
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            ASSERT_EQ(pixels[i] & 0xFFFFFF, picture.regionMap[i]) << "pixel " << i;
            // The cast matters: with alpha 0xFF the signed value is negative, and shifting it
            // would carry the sign down and give 0xFFFFFFFF instead of 0xFF.
            ASSERT_EQ(static_cast<std::uint32_t>(pixels[i]) >> 24, 0xFFu);
        }
    }
}

TEST_F(PictureHelpersTest, ARealisticRegionMapDecodesExactlyAtItsSize)
{
    picture_maker::PictureOptions options;
    options.regions = 3000;
    options.numbers = 40;
    options.regionFormat = picture_maker::RegionPngFormat::RgbWithGamma;
    auto picture = Make(options);
    // The size is written out here, and the loop indexes regionMap with the same i, so the maker's
    // default region map has to be 1024 by 1024.
    auto pixels = Pixels("getBitmapPixelsF", PathOf("p/region.png"), 1024, 1024);
    ASSERT_EQ(pixels.size(), 1024u * 1024u);
    // Mismatches are counted, so a bad decode gives one failure with its extent instead of
    // stopping at the first wrong pixel.
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i)
        wrong += (pixels[i] & 0xFFFFFF) != picture.regionMap[i];
    EXPECT_EQ(wrong, 0u);
}

TEST_F(PictureHelpersTest, ImagesAreToldByContentAndResampledByNearestNeighbour)
{
    auto picture = Make(picture_maker::TinyFixture());
    // The same region map under a name without an extension, decoded at twice its size.
    fs::copy_file(_temp.Path() / "p/region.png", _temp.Path() / "p/region");
    auto pixels = Pixels("getBitmapPixelsF", PathOf("p/region"), 128, 64);
    ASSERT_EQ(pixels.size(), 128u * 64u);
    // The map is 64 by 32, so each source pixel covers a 2 by 2 block: output 5, 3 comes from 2,
    // 1, index 1 * 64 + 2 = 66. Blending neighbours would produce ids that belong to other
    // regions.
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 128; ++x)
            ASSERT_EQ(pixels[y * 128 + x] & 0xFFFFFF, picture.regionMap[(y / 2) * 64 + x / 2]) << x << "," << y;
    }

    // A JPEG named like a PNG: orange above blue stays so, top row first.
    engine::Image image { 32, 32, std::vector<engine::Color32>(1024, engine::Color32(250, 120, 10, 255)), false };
    for (int i = 0; i < 512; ++i)
        image.pixels[i] = engine::Color32(0, 0, 250, 255); // the bottom half, in the engine's row order
    auto jpeg = engine::EncodeJpeg(image, 100);
    std::ofstream(PathOf("colored.png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
    auto colour = Pixels("getBitmapPixelsF", PathOf("colored.png"), 32, 32);
    ASSERT_EQ(colour.size(), 1024u);
    // JPEG is lossy, so each channel may be off by up to 11. Here red sits in bits 16 to 23 and
    // blue in the low byte, the reverse of the line-art packing tested below.
    auto near = [](std::int32_t packed, int r, int g, int b) {
        return std::abs((packed >> 16 & 255) - r) < 12 && std::abs((packed >> 8 & 255) - g) < 12
            && std::abs((packed & 255) - b) < 12;
    };
    EXPECT_TRUE(near(colour[0], 250, 120, 10)) << std::hex << colour[0];
    EXPECT_TRUE(near(colour[31 * 32 + 31], 0, 0, 250)) << std::hex << colour[31 * 32 + 31];
}

TEST_F(PictureHelpersTest, LineArtHasTransparentPaperAndOpaqueStrokesWhereTheMakerDrewThem)
{
    auto picture = Make(picture_maker::TinyFixture());
    auto pixels = Pixels("getBitmapPixelsPdf", PathOf("p/origin.pdf"), picture.pdfWidth, picture.pdfHeight);
    ASSERT_EQ(pixels.size(), std::size_t(picture.pdfWidth) * picture.pdfHeight);
    // The drawing is rastered at twice the region map's size, so a centre at 10, 5 is looked up at
    // column 20, row 10. A value of 0 there means paper with no ink and no alpha.
    for (const auto& centre : picture.centres)
        EXPECT_EQ(pixels[std::size_t(centre.y * 2) * picture.pdfWidth + centre.x * 2], 0) << centre.regionId;
    int outlines = 0;
    for (int y = 0; y < picture.regionHeight; ++y) {
        for (int x = 0; x < picture.regionWidth; ++x) {
            // Id 0 marks the outline between regions, and only those pixels must carry a stroke.
            if (picture.regionMap[std::size_t(y) * picture.regionWidth + x] != 0)
                continue;
            ++outlines;
            // Each map pixel covers a 2 by 2 block of the raster, and the added 1 picks the lower
            // right pixel of that block.
            auto stroke = static_cast<std::uint32_t>(pixels[std::size_t(y * 2 + 1) * picture.pdfWidth + x * 2 + 1]);
            ASSERT_EQ(stroke, 0xFF000000u) << x << "," << y;
        }
    }
    // Without this count the loop would pass on a map that has no outline at all.
    EXPECT_GT(outlines, 100);
}

TEST_F(PictureHelpersTest, LineArtIsPackedAlphaBlueGreenRedTopRowFirst)
{
    WriteTwoSquaresPdf(PathOf("squares.pdf"));
    auto pixels = Pixels("getBitmapPixelsPdf", PathOf("squares.pdf"), 40, 40);
    ASSERT_EQ(pixels.size(), 1600u);
    // Read from the top byte down, 0xFF0000FF is alpha 255, blue 0, green 0, red 255. Pixel 5, 5
    // of 40 lies at about 12.5 of 100 on the page, well inside the red square.
    EXPECT_EQ(static_cast<std::uint32_t>(pixels[5 * 40 + 5]), 0xFF0000FFu); // red, top left
    EXPECT_EQ(static_cast<std::uint32_t>(pixels[35 * 40 + 35]), 0xFFFF0000u); // blue, bottom right
    EXPECT_EQ(pixels[5 * 40 + 35], 0); // paper

    // Anti-aliased edges of black strokes are black ink with partial alpha, not opaque greys,
    // so the line art lies cleanly over any colour.
    picture_maker::PictureOptions options;
    options.regionWidth = options.regionHeight = 256;
    options.regions = 100;
    Make(options);
    auto line = Pixels("getBitmapPixelsPdf", PathOf("p/origin.pdf"), 512, 512);
    ASSERT_EQ(line.size(), 512u * 512u);
    int partial = 0;
    for (auto pixel : line) {
        auto p = static_cast<std::uint32_t>(pixel);
        // A pixel is either wholly empty or has zero colour with some alpha: 0x80000000 passes as
        // half-covered black, while an opaque grey such as 0xFF808080 fails.
        ASSERT_TRUE(p == 0 || (p & 0xFFFFFF) == 0) << std::hex << p;
        // Alpha from 1 to 254 counts as partial. The total checked afterwards shows that edges
        // were smoothed, since purely opaque strokes would also pass the colour check.
        partial += p != 0 && p >> 24 != 255;
    }
    EXPECT_GT(partial, 1000);
}

TEST_F(PictureHelpersTest, BandsGiveTheSameRasterAsOnePass)
{
    picture_maker::PictureOptions options;
    options.regions = 2000;
    options.numbers = 20;
    Make(options);
    auto bytes = host::ReadFileBytes(PathOf("p/origin.pdf"));
    ASSERT_TRUE(bytes);
    auto single = host::RasterisePdf(*bytes, 1024, 1024, 1);
    ASSERT_TRUE(single);
    // 1024 rows do not divide evenly by 3 but give 128 each for 8, so both uneven and even splits
    // are compared with the single pass.
    for (int bands : { 3, 8 }) {
        auto banded = host::RasterisePdf(*bytes, 1024, 1024, bands);
        ASSERT_TRUE(banded);
        EXPECT_TRUE(*banded == *single) << bands << " bands";
    }
}

TEST_F(PictureHelpersTest, BrokenOrMissingFilesAreFailedDecodes)
{
    // Each kind of damage gets its own folder, so the other files there stay usable. The cases
    // below rely on that, taking the intact region.png from the "text" folder.
    Make(picture_maker::TinyFixture(), "truncated");
    Make(picture_maker::TinyFixture(), "text");
    Make(picture_maker::TinyFixture(), "region");
    ASSERT_TRUE(picture_maker::Malform(_temp.Path() / "truncated", picture_maker::Malformation::TruncatedPdf));
    ASSERT_TRUE(picture_maker::Malform(_temp.Path() / "text", picture_maker::Malformation::NotAPdf));
    ASSERT_TRUE(picture_maker::Malform(_temp.Path() / "region", picture_maker::Malformation::TruncatedRegion));
    struct Case {
        const char* method;
        std::string path;
        int width, height;
    };
    // The last two cases use a good region map, so only the size can make them fail: a width of 0,
    // and 1 << 20 on each side, which is 2^40 pixels and beyond a 32-bit count.
    const Case cases[] = {
        { "getBitmapPixelsPdf", PathOf("truncated/origin.pdf"), 128, 64 },
        { "getBitmapPixelsPdf", PathOf("text/origin.pdf"), 128, 64 },
        { "getBitmapPixelsPdf", PathOf("text/region.png"), 128, 64 },
        { "getBitmapPixelsPdf", PathOf("missing.pdf"), 128, 64 },
        { "getBitmapPixelsPdf", PathOf("text/plan.txt"), 128, 64 },
        { "getBitmapPixelsF", PathOf("region/region.png"), 64, 32 },
        { "getBitmapPixelsF", PathOf("text/origin.pdf"), 64, 32 },
        { "getBitmapPixelsF", PathOf("missing.png"), 64, 32 },
        { "getBitmapPixelsF", PathOf("text/region.png"), 0, 32 },
        { "getBitmapPixelsF", PathOf("text/region.png"), 1 << 20, 1 << 20 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // A new capture for each case means every failure has to log something itself, not lean on
        // an earlier case's output.
        engine::LogCapture log;
        EXPECT_FALSE(JavaClass("com.vek.marlin.util.FillColorHelper")
                         .InvokeStatic(c.method, { c.path, c.width, c.height })
                         .has_value());
        EXPECT_NE(log.Text(), "");
    }
    // A wrong signature fails the same way.
    engine::LogCapture log;
    // File and size are good here; only the width's type differs, a 64-bit integer where the calls
    // above pass an int. The value 64 would fit, so the refusal rests on the type alone.
    EXPECT_FALSE(JavaClass("com.vek.marlin.util.FillColorHelper")
                     .InvokeStatic("getBitmapPixelsF", { PathOf("text/region.png"), std::int64_t(64), 32 })
                     .has_value());
}

TEST_F(PictureHelpersTest, SavePdfToPngWritesTheLineArtWithTransparentPaper)
{
    auto picture = Make(picture_maker::TinyFixture());
    JavaClass helper("com.vek.marlin.util.FillColorHelper");
    ASSERT_TRUE(helper.CallStatic<bool>("savePdfToPng", PathOf("p/origin.pdf"), PathOf("p/origin.png"), 64, 32));
    auto png = ReadPng(PathOf("p/origin.png"));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 64);
    EXPECT_EQ(png->height, 32);
    // Engine rows run bottom first: the picture's top-left corner is on the outline, a label
    // position is paper.
    EXPECT_EQ(png->pixels[std::size_t(31) * 64], engine::Color32(0, 0, 0, 255));
    const auto& centre = picture.centres[0];
    // The centre's y counts from the top, so in 32 bottom-first rows it becomes 31 - y: a centre
    // at y 5 is in row 26.
    EXPECT_EQ(png->pixels[std::size_t(31 - centre.y) * 64 + centre.x].a, 0);

    engine::LogCapture log;
    EXPECT_FALSE(helper.CallStatic<bool>("savePdfToPng", PathOf("p/plan.txt"), PathOf("p/bad.png"), 64, 32));
    // A failed conversion must leave no output file, or a caller testing for the file would take
    // it as done.
    EXPECT_FALSE(fs::exists(_temp.Path() / "p/bad.png"));
}

TEST_F(PictureHelpersTest, ThumbnailsShowTheColourLayerUnderTheLineArtTheRightWayUp)
{
    // Colour layer 8x8, saved as the game saves it: buffer row 0 (the picture's top) first, so
    // it lands at the bottom of the file. Its top two rows are red, the rest unpainted.
    engine::Image edit { 8, 8, std::vector<engine::Color32>(64, engine::Color32(0, 0, 0, 0)), true };
    // Sixteen pixels are two rows of eight. Scaled from 8 by 8 to the 4 by 4 thumbnail they fill
    // exactly one row, so red is expected in the top row only.
    for (int i = 0; i < 16; ++i)
        edit.pixels[i] = engine::Color32(255, 0, 0, 255);
    auto editPng = engine::EncodePng(edit);
    ASSERT_TRUE(host::WriteFileAtomically(PathOf("edit.png"), editPng));
    // Line art 4x4 in normal orientation: a black top-left pixel on transparent paper.
    engine::Image line { 4, 4, std::vector<engine::Color32>(16, engine::Color32(0, 0, 0, 0)), true };
    line.pixels[12] = engine::Color32(0, 0, 0, 255); // engine rows run bottom first: row 3 is the top
    ASSERT_TRUE(host::WriteFileAtomically(PathOf("origin.png"), engine::EncodePng(line)));

    ASSERT_TRUE(
        JavaClass("com.vek.marlin.util.FillColorHelper")
            .CallStatic<bool>("saveThumbImage", PathOf("origin.png"), PathOf("edit.png"), PathOf("thumb.png"), 4, 4));
    auto thumb = ReadPng(PathOf("thumb.png"));
    ASSERT_TRUE(thumb);
    ASSERT_EQ(thumb->width, 4);
    // Converts a row counted from the top to the image's bottom-first order: 0, 0 reads index 12,
    // the same pixel that was made black in the line art.
    auto at = [&](int x, int yFromTop) { return thumb->pixels[std::size_t(3 - yFromTop) * 4 + x]; };
    // The four checks cover the stacking: the stroke hides the red beneath it, red shows through
    // transparent paper, and where neither layer has paint the thumbnail is opaque white.
    EXPECT_EQ(at(0, 0), engine::Color32(0, 0, 0, 255));
    EXPECT_EQ(at(1, 0), engine::Color32(255, 0, 0, 255));
    EXPECT_EQ(at(1, 1), engine::Color32(255, 255, 255, 255));
    EXPECT_EQ(at(3, 3), engine::Color32(255, 255, 255, 255));

    engine::LogCapture log;
    // A missing colour layer fails the whole call; no thumbnail is written from the line art
    // alone.
    EXPECT_FALSE(
        JavaClass("com.vek.marlin.util.FillColorHelper")
            .CallStatic<bool>("saveThumbImage", PathOf("origin.png"), PathOf("none.png"), PathOf("t2.png"), 4, 4));
    EXPECT_FALSE(fs::exists(_temp.Path() / "t2.png"));
}

TEST_F(PictureHelpersTest, TheGalleryGetsACopyUnderAPlainName)
{
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // copy is made.
    std::ofstream(PathOf("temp.png")) << "picture";
    JavaClass images("com.vek.marlin.util.ImageUtil");
    EXPECT_TRUE(images.CallStatic<bool>("saveToGallery", PathOf("temp.png"), "1042.png"));
    std::ifstream copy(_temp.Path() / "gallery" / "1042.png");
    std::string text;
    copy >> text;
    EXPECT_EQ(text, "picture");

    engine::LogCapture log;
    for (const char* name : { "../1042.png", "", "..", "a/b.png" })
        EXPECT_FALSE(images.CallStatic<bool>("saveToGallery", PathOf("temp.png"), name)) << name;
    // From the gallery folder, "../1042.png" would land here in the temp folder, so this checks
    // that the refused name wrote nothing outside the gallery.
    EXPECT_FALSE(fs::exists(_temp.Path() / "1042.png"));
    EXPECT_FALSE(images.CallStatic<bool>("saveToGallery", PathOf("missing.png"), "x.png"));
}

TEST_F(PictureHelpersTest, VibrationsAndEventsThroughTheGameHelperAreRecorded)
{
    // The fixture resets the runtime and registers only the picture helpers, so the player class
    // and its current activity are added here, before the game helper's Init.
    JavaRuntime::Get()
        .Register(engine::kJavaPlayerClass)
        .Field(engine::kJavaCurrentActivityField, engine::JavaObject::Make("org.example.GameActivity"));
    auto& helper = Logic::ColorLib::Plugins::PluginHelper::Instance();
    helper.Init();
    helper.Vibration();
    helper.EventWithLabel("open_picture", "1042");
    helper.EventWithAttributes("finish", { { "id", "1042" }, { "seconds", "95" } });
    helper.EventWithAttributes("empty", {});

    EXPECT_EQ(_record->GetVibrationCount(), 1);
    auto events = _record->GetEvents();
    // The vibration is counted separately, so three events remain, in the order they were sent.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].key, "open_picture");
    EXPECT_EQ(events[0].label, "1042");
    EXPECT_EQ(events[1].attributes,
        (std::vector<std::pair<std::string, std::string>> { { "id", "1042" }, { "seconds", "95" } }));
    // An event sent with an empty attribute list is still recorded as one with attributes, which
    // the flag keeps apart from an event that had none.
    EXPECT_TRUE(events[2].hasAttributes);
    EXPECT_TRUE(events[2].attributes.empty());
}
