/*
 * Checks the parsers of three picture texts with tables of good and bad input. Plan and centre
 * texts are all or nothing: one bad piece and no value comes back. Edit texts are lenient: the ids
 * that can be read are kept, and the pieces left out are returned beside them.
 */
#include "colouring/PictureTexts.h"

#include <gtest/gtest.h>

using namespace Logic::ColorLib::Filler;

TEST(PictureTextsTest, PlanTextsParseOrFailAsAWhole)
{
    struct Case {
        const char* text;
        bool valid;
        // Counts the groups between the bars, not the ids: "1,2#FF0000|3#00ff00" names three ids
        // but has two entries.
        size_t entries;
    };
    const Case cases[] = {
        { "1,2#FF0000|3#00ff00", true, 2 },
        { "1,2#FF0000|3#00ff00\n", true, 2 }, // a file's trailing newline
        { " 4 , 5 #0a0B0c", true, 1 },
        { "7#FFFFFF99", true, 1 }, // characters after the sixth digit are ignored
        { "1,2FF0000|3#00ff00", false, 0 }, // no "#"
        { "1,x2#FF0000", false, 0 }, // not a decimal int
        { "1,,2#FF0000", false, 0 }, // empty piece
        { "1.5#FF0000", false, 0 },
        { "1#FF00", false, 0 }, // short hex
        { "1#GG0000", false, 0 }, // not hexadecimal
        { "1#FF0000|", false, 0 }, // an empty last entry
        { "", false, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto plan = ParsePlanText(c.text);
        // An assertion, so that the first wrong verdict ends the test.
        ASSERT_EQ(plan.has_value(), c.valid);
        if (plan) {
            EXPECT_EQ(plan->size(), c.entries);
        }
    }
}

TEST(PictureTextsTest, PlanKeepsIdsOnceInFirstOrderAndColoursExactly)
{
    auto plan = ParsePlanText("5,3,5,9#0A80FF|2#000001");
    ASSERT_TRUE(plan);
    // The second 5 is dropped and the first keeps its place, so the order is that of first
    // appearance, not sorted.
    EXPECT_EQ((*plan)[0].Areas, (std::vector<int> { 5, 3, 9 }));
    // 0A, 80 and FF are 10, 128 and 255, each divided by 255; the alpha is expected as 255,
    // undivided.
    EXPECT_EQ((*plan)[0].Color, engine::Color(10 / 255.0f, 128 / 255.0f, 1.0f, 255.0f));
    EXPECT_EQ((*plan)[1].Areas, (std::vector<int> { 2 }));
}

TEST(PictureTextsTest, CentreTextsParseOrFail)
{
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        { "1,10,20,30|2,5,6,7", true },
        { "1,10,20,30,99,extra", true }, // fields after the fourth are ignored
        { "1,10,20", false }, // fewer than four fields
        { "1,10,20,30|2,5,6", false },
        { "1,1.5,20,30", false },
        { "1,10,,30", false },
        { "1,10,20,30|", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseCenterText(c.text).has_value(), c.valid);
    }
    auto centres = ParseCenterText("4,10,20,30|9,1,2,3");
    ASSERT_TRUE(centres);
    // The first field is the id; the other three fill the centre in the order they are written.
    EXPECT_EQ(centres->at(0).first, 4);
    EXPECT_EQ(centres->at(0).second, (Logic::ColorLib::Bean::RegionCenter { 10, 20, 30 }));
}

TEST(PictureTextsTest, EditTextsKeepWhatReadsAndNameWhatIsLeftOut)
{
    struct Case {
        const char* text;
        std::vector<int> ids;
        std::vector<std::string> dropped;
    };
    // An empty text has no pieces, but a gap between commas or after the last one is reported as
    // an empty piece. A semicolon separates nothing, so "7;3" is a single unreadable piece.
    const Case cases[] = {
        { "", {}, {} },
        { "\n", {}, {} },
        { "7,3,-1", { 7, 3 }, {} }, // the old nothing-left mark is no fill
        { "12", { 12 }, {} },
        { "7,,3", { 7, 3 }, { "" } }, // an empty piece
        { "7,3,", { 7, 3 }, { "" } },
        { "7;3", {}, { "7;3" } },
        { "99999999999,4", { 4 }, { "99999999999" } }, // out of int range
        { "5,-4,5,x", { 5 }, { "-4", "5", "x" } }, // negative, repeat, junk
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = ParseEditText(c.text);
        EXPECT_EQ(parsed.ids, c.ids);
        EXPECT_EQ(parsed.dropped, c.dropped);
    }
}
