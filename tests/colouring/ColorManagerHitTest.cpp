/*
 * Runs the manager's tap search and task lists against a small hand-drawn region map, so that each
 * expected region follows from pixel coordinates. SetUp writes the map and plan to disk, loads
 * them into a filler and puts that filler straight into the shared manager, which bypasses the
 * usual opening. Manager and test then work on the same filler, so a region coloured by the test
 * is seen by the next search. TearDown releases the manager, since the singleton outlives each
 * test.
 */
#include "colouring/ColorManager.h"
#include "tests/colouring/PictureFixture.h"
#include "tools/picture-maker/RegionPng.h"

#include <gtest/gtest.h>

using namespace Logic::ColorLib;
using engine::Color;

namespace {

// A 64 x 32 region map drawn for the tap search, black everywhere else:
//   1: x 2..9, y 2..9 and 2: x 0..1, y 0..1, both number 1 (2 listed first), touching at a corner;
//   4: x 20..22, y 20..22, number 2, three pixels down-right of the outline point (17, 17);
//   5: y 15, x 41..60, number 3, straight right of (40, 15), never on its diagonals;
//   6: x 63, number 4, at the right edge, which a probe left of x 0 reaches only by wrapping.
class ColorManagerHitTest : public colouring_test::PictureFixture {
protected:
    void SetUp() override
    {
        auto picture = MakePicture("9");
        std::vector<std::int32_t> map(64 * 32, 0);
        auto rect = [&](int id, int x0, int y0, int x1, int y1) {
            // Both corners are inclusive and a row is 64 entries long, so (63, 9) is index 639 and
            // (0, 10) is 640.
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x)
                    map[x + y * 64] = id;
        };
        rect(1, 2, 2, 9, 9);
        rect(2, 0, 0, 1, 1);
        rect(4, 20, 20, 22, 22);
        rect(5, 41, 15, 60, 15);
        rect(6, 63, 0, 63, 31);
        std::string error;
        ASSERT_TRUE(picture_maker::WriteRegionPng(
            Folder("9") / "region.png", map, 64, 32, picture_maker::RegionPngFormat::Rgb, error))
            << error;
        WriteFile("9", "plan.txt", "2,1#FF0000|4#00FF00|5#0000FF|6#FFFF00");
        WriteFile("9", "center.txt", "1,5,5,2|2,0,0,1|4,21,21,1|5,45,15,1|6,63,10,1");
        picture.regionMap = map;
        filler = Load("9", picture);
        ASSERT_TRUE(filler);
        manager = ColorManager::Instance();
        manager->ColorFiller = filler;
    }
    void TearDown() override { manager->OnRelease(); }

    // The index counts from 0 while the map notes count from 1, so ColourOf(0) is #FF0000. Nothing
    // checks the range, so callers stay within the plan's four entries.
    Color ColourOf(int number) { return filler->GetPreColorBlocks()[number].Color; }

    std::shared_ptr<Filler::ColorFillerMachine> filler;
    ColorManager* manager = nullptr;
};

}

TEST_F(ColorManagerHitTest, TapFindsTheTappedRegionOrTheFirstOneOnTheDiagonals)
{
    struct Case {
        const char* what;
        int x, y, number;
        int expected; // 0: no task
    };
    const Case cases[] = {
        { "an exact hit beats a nearer candidate", 2, 2, 0, 1 },
        { "found on the second ring", 17, 17, 1, 4 },
        { "straight beside the tap is not found", 40, 15, 2, 0 },
        { "no wrap at the left edge", 0, 10, 3, 0 },
        { "a number without plan entry", 2, 2, 7, 0 },
        { "off the map", -30, -30, 0, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Number 7 lies past the four plan entries, so it takes a stock colour instead of indexing
        // the blocks out of range.
        auto color = c.number < 4 ? ColourOf(c.number) : Color::Red();
        auto task = manager->GetFillColorArea({ c.x, c.y }, c.number, color);
        EXPECT_EQ(task ? task->RegionId : 0, c.expected);
        if (task) {
            EXPECT_EQ(task->Color, color);
            EXPECT_EQ(task->Areas.Left, filler->GetFillColorAreas(c.expected)->Left);
        }
    }
}

TEST_F(ColorManagerHitTest, AFilledRegionIsSkippedAndItsNeighbourFound)
{
    // Giving region 1 its number's colour marks it as filled. The tap at (2, 2) then has to step
    // diagonally to (1, 1), the corner of region 2.
    filler->GetFillColorAreas(1)->Color = ColourOf(0);
    auto task = manager->GetFillColorArea({ 2, 2 }, 0, ColourOf(0));
    ASSERT_TRUE(task);
    EXPECT_EQ(task->RegionId, 2);
}

TEST_F(ColorManagerHitTest, TasksOfANumberLeaveOutFilledRegions)
{
    auto hint = manager->GetFillColorAreas(0, Abstract::TaskType::Hint);
    ASSERT_TRUE(hint);
    ASSERT_EQ(hint->size(), 2u);
    EXPECT_EQ((*hint)[0].RegionId, 2);
    EXPECT_EQ((*hint)[0].Color, Filler::kHintColor);
    EXPECT_EQ(manager->GetHintTask(0)->RegionId, 2);

    filler->GetFillColorAreas(1)->Color = ColourOf(0);
    filler->GetFillColorAreas(2)->Color = ColourOf(0);
    // A known number with nothing left gives an empty list, while index 9, beyond the plan, gives
    // null.
    auto none = manager->GetFillColorAreas(0, Abstract::TaskType::Hint);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
    EXPECT_FALSE(manager->GetHintTask(0));
    EXPECT_FALSE(manager->GetFillColorAreas(9, Abstract::TaskType::Hint));
    EXPECT_FALSE(manager->GetFillColorTask(-1, Abstract::TaskType::Fill));
    EXPECT_FALSE(manager->GetFillColorTask(77, Abstract::TaskType::Fill));
}
