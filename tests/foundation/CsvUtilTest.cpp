/*
 * Checks the CSV reader against tables of lines and expected cells, then whole texts against
 * expected rows. ParseLine is tried alone first, so a failure in LoadCsv points to line splitting
 * or comment skipping. A separate test sets a screen size and density and reads the tablet flag
 * that CheckTheCurrentDevice leaves behind.
 */
#include "foundation/CsvUtil.h"
#include "foundation/DeviceUtils.h"

#include "engine/core/Screen.h"

#include <gtest/gtest.h>

using BaseFramework::CsvUtil;
using Rows = CsvUtil::Rows;

TEST(CsvUtilTest, CellsFollowTheScannerRules)
{
    struct Case {
        const char* line;
        std::vector<std::string> cells;
    };
    // Expected rows end with an empty cell whether or not the line ends in a comma: "a,b" and
    // "a,b," give the same three cells.
    const Case cases[] = {
        { "a,b", { "a", "b", "" } },
        { "a,b,", { "a", "b", "" } },
        { ",", { "", "" } },
        { "audio/sound,  audio/sound ", { "audio/sound", "audio/sound ", "" } },
        { R"("x, y",z)", { "x, y", "z", "" } },
        { R"("say ""hi""" , end)", { R"(say ""hi"")", "end", "" } }, // doubled quotes are kept
        { R"("open,quote)", { "\"open", "quote", "" } }, // an unclosed quote is plain text
        { "one", { "one", "" } },
        { "a, ", { "a", "", "" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(CsvUtil::ParseLine(c.line), c.cells);
    }
}

TEST(CsvUtilTest, LinesAreSplitAndCommentsSkipped)
{
    auto rows = CsvUtil::LoadCsv("# name map\r\nsound,audio/sound\n\n// old\nhonor,data/config/honor\r");
    ASSERT_TRUE(rows);
    EXPECT_EQ(*rows, (Rows { { "sound", "audio/sound", "" }, { "honor", "data/config/honor", "" } }));

    EXPECT_EQ(CsvUtil::LoadCsv(""), std::nullopt);
    EXPECT_EQ(CsvUtil::LoadCsv("\r\n\n"), std::nullopt);
    // A comment counts as content, so the result is an empty list and not nullopt as for blank
    // lines.
    EXPECT_EQ(CsvUtil::LoadCsv("# only a comment"), Rows {});
}

TEST(DeviceUtilsTest, TabletsHaveADiagonalOfSevenInchesOrMore)
{
    struct Case {
        int width, height;
        float dpi;
        bool tablet;
    };
    // The diagonal in pixels over the density gives inches: 1536 by 2048 is 2560 pixels, and 2560
    // / 264 is about 9.7.
    const Case cases[] = {
        { 1080, 1920, 420, false }, // about 5.2 inches
        { 1536, 2048, 264, true }, // about 9.7 inches
        { 1080, 1920, 0, true }, // no density reported
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        engine::Screen::SetSize(c.width, c.height);
        engine::Screen::SetDpi(c.dpi);
        Base::Util::Device::DeviceUtils::CheckTheCurrentDevice();
        EXPECT_EQ(Base::Util::Device::DeviceUtils::BIsTablet, c.tablet);
    }
    engine::Screen::SetSize(1080, 1920);
    engine::Screen::SetDpi(420);
}
