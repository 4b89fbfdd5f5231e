#include "engine/render/Font.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/Painter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine {
namespace {

// What a face draws of one line at 40 px on a black 200 x 80 frame.
Framebuffer Draw(Font& font, const std::string& line)
{
    Framebuffer frame(200, 80);
    frame.Fill(frame.GetBounds(), { 0, 0, 0, 255 });
    Painter painter(frame, frame.GetBounds());
    font.DrawLine(painter, line, 40, 10, 25, { 255, 255, 255, 255 });
    return frame;
}

int InkPixels(const Framebuffer& frame)
{
    int ink = 0;
    for (const auto& pixel : frame.GetPixels())
        ink += pixel.r > 0 ? 1 : 0;
    return ink;
}

struct Case {
    const char* what;
    const char* text;
    uint32_t codepoint; // the first code point of the text
    const char* face; // the face that has it
};

class FontFallbackTest : public ::testing::TestWithParam<Case> { };

// DejaVu draws its empty box for these; the label's face takes each glyph from the first
// fallback that has it, so the line shows what that face alone would draw.
TEST_P(FontFallbackTest, AGlyphTheFaceLacksComesFromTheFirstFaceThatHasIt)
{
    const Case& c = GetParam();
    auto label = FontLibrary::LoadInstalled(FontLibrary::kDefaultName);
    auto owner = FontLibrary::LoadInstalled(c.face);
    auto plain = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ASSERT_TRUE(label && owner && plain) << "fonts-dejavu-core, fonts-droid-fallback and "
                                            "fonts-material-design-icons-iconfont are installed by scripts/setup";
    ASSERT_FALSE(label->HasGlyph(c.codepoint)) << c.what;
    ASSERT_TRUE(owner->HasGlyph(c.codepoint)) << c.what;

    Framebuffer shown = Draw(*label, c.text);
    EXPECT_GT(InkPixels(shown), 40) << c.what;
    EXPECT_EQ(shown.Checksum(), Draw(*owner, c.text).Checksum()) << c.what;
    EXPECT_NE(shown.Checksum(), Draw(*plain, c.text).Checksum()) << c.what << ": still DejaVu's box";
    EXPECT_EQ(label->MeasureLineWidth(c.text, 40), owner->MeasureLineWidth(c.text, 40)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Glyphs, FontFallbackTest,
    ::testing::Values(Case { "full-width exclamation", "\xEF\xBC\x81", 0xFF01, "DroidSansFallbackFull" },
        Case { "Chinese state text", "\xE5\xB7\xB2\xE5\xAE\x8C\xE6\x88\x90", 0x5DF2, "DroidSansFallbackFull" },
        Case { "CJK category name", "\xE5\x8A\xA8\xE7\x89\xA9", 0x52A8, "DroidSansFallbackFull" },
        Case { "icon code point", "\xEE\xA2\x8A", 0xE88A, FontLibrary::kIconName }),
    [](const auto& info) { return std::to_string(info.index); });

TEST(FontFallback, MixedLinesKeepTheFaceOwnGlyphsAndItsMissingMarkWhenNoFaceHasOne)
{
    auto label = FontLibrary::LoadInstalled(FontLibrary::kDefaultName);
    auto plain = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ASSERT_TRUE(label && plain);
    // Latin letters stay DejaVu's own.
    EXPECT_EQ(Draw(*label, "Done").Checksum(), Draw(*plain, "Done").Checksum());
    // A code point no installed face has (unassigned plane-3 character) keeps the box.
    EXPECT_EQ(Draw(*label, "\xF0\xB0\x80\x80").Checksum(), Draw(*plain, "\xF0\xB0\x80\x80").Checksum());
    // In one line: the Latin part from DejaVu, the full-width mark from the fallback after it.
    const std::string mixed = "Done\xEF\xBC\x81";
    // A full-width mark advances about a whole em, where DejaVu's box is narrower.
    EXPECT_GE(label->GetAdvance(0xFF01, 40), 36);
    EXPECT_GE(label->MeasureLineWidth(mixed, 40), plain->MeasureLineWidth("Done", 40) + 36);
    EXPECT_GT(InkPixels(Draw(*label, mixed)), InkPixels(Draw(*label, "Done")));
}

}
}
