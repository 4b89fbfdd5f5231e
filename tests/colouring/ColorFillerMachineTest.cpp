/*
 * Exercises loading, filling, saving, restarting and reopening a picture through the filler, and
 * checks its memory, its files and the statuses it reports. Most tests make picture "7", may
 * overwrite one of its files, and only then call Load, since the load is what reads them. Progress
 * lives in two files: "edit" lists the filled region ids, joined by commas in the order they were
 * filled, and "edit.png" holds the painted layer. Expected values are worked out from the
 * generated picture's own data, so they don't depend on the filler's answers.
 */
#include "colouring/ColorFillerMachine.h"
#include "colouring/ColorFiller.h"
#include "engine/gfx/Image.h"
#include "services/MyWorkManger.h"
#include "tests/colouring/PictureFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

using namespace Logic::ColorLib;
using namespace Logic::ColorLib::Filler;
using colouring_test::ColorStatus;
using engine::Color32;

namespace {

// Adds file access and lookups in the generated picture to the shared fixture. The helpers work in
// the folder of picture "7", so a test that uses another id can't rely on ReadFile or Exists.
class ColorFillerMachineTest : public colouring_test::PictureFixture {
protected:
    // Reads in binary so that PNG bytes can be compared unchanged. A file that can't be opened
    // gives an empty string, the same as an empty file; use Exists to tell the two apart.
    std::string ReadFile(const std::string& name) const
    {
        std::ifstream in(Folder("7") / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(Folder("7") / name); }

    // Every region id of the picture, number by number.
    static std::vector<int> AllRegions(const picture_maker::Picture& picture)
    {
        // The order is that of the plan, so back() of the result is the last region of the last
        // number.
        std::vector<int> ids;
        for (const auto& number : picture.numbers)
            ids.insert(ids.end(), number.regionIds.begin(), number.regionIds.end());
        return ids;
    }
    // Builds the text expected in "edit": 3 and 5 give "3,5", with no comma at either end, and an
    // empty list gives "".
    static std::string Joined(const std::vector<int>& ids)
    {
        std::string text;
        for (int id : ids)
            text += (text.empty() ? "" : ",") + std::to_string(id);
        return text;
    }
    // The layer pixel at the top-left of a region-map pixel's block.
    static Color32 LayerAt(AFillColorFiller& filler, int x, int y)
    {
        // The layer has two pixels for each map pixel in both directions. Map pixel (3, 2) is
        // therefore read at column 6 of row 4, index 4 * EditBitmapSizeX + 6.
        return filler.GetEditPixels()[static_cast<size_t>(2 * y) * filler.GetImageSize().EditBitmapSizeX + 2 * x];
    }
    // A region-map pixel of the region.
    static std::pair<int, int> PixelOf(const picture_maker::Picture& picture, int regionId)
    {
        // Scans row by row and takes the first match; in a map 5 wide, index 7 is the pixel (2,
        // 1).
        for (int i = 0; i < static_cast<int>(picture.regionMap.size()); ++i)
            if (picture.regionMap[i] == regionId)
                return { i % picture.regionWidth, i / picture.regionWidth };
        // The failure is recorded but does not stop the test, so a pair still has to be returned.
        ADD_FAILURE() << "no pixel of " << regionId;
        return { 0, 0 };
    }
};

}

// Compares what a fresh load produces with the plan and the region map: numbers, region counts,
// bounding boxes, image sizes and the progress calls.
TEST_F(ColorFillerMachineTest, LoadsNumbersLabelsAndBoxesOfAPicture)
{
    auto picture = MakePicture("7");
    std::vector<float> progress;
    auto filler = Load("7", picture, ImageType::Normal, &progress);
    ASSERT_TRUE(filler);
    EXPECT_EQ(progress, (std::vector<float> { 80, 90, 100 }));

    const auto& beans = *filler->GetNotFillNumberBeans();
    ASSERT_EQ(beans.size(), picture.numbers.size());
    // The list is indexed from 0 while the numbers count from 1, so beans[0] is number 1.
    for (size_t i = 0; i < beans.size(); ++i) {
        EXPECT_EQ(beans[i]->Number, static_cast<int>(i) + 1);
        EXPECT_EQ(beans[i]->TotalAreaCount, static_cast<int>(picture.numbers[i].regionIds.size()));
        EXPECT_EQ(beans[i]->CurrentAreaCount, 0);
        for (int id : picture.numbers[i].regionIds)
            EXPECT_EQ(filler->GetRegionNumberCenters().at(id).Number, static_cast<int>(i) + 1);
    }
    std::map<int, std::array<int, 4>> boxes; // left, top, right, bottom
    for (int i = 0; i < static_cast<int>(picture.regionMap.size()); ++i) {
        const int id = picture.regionMap[i], x = i % picture.regionWidth, y = i / picture.regionWidth;
        // Id 0 marks pixels that belong to no region, so it must get no box.
        if (id == 0)
            continue;
        // The first pixel of an id creates a box of one pixel and later ones only widen it. Pixels
        // (4, 2) and (3, 5) end as left 3, top 2, right 4, bottom 5, with all four edges
        // inclusive.
        auto [it, created] = boxes.try_emplace(id, std::array<int, 4> { x, y, x, y });
        auto& box = it->second;
        box = { std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y) };
    }
    // Equal sizes together with the lookups below show that the filler has exactly these regions
    // and no extra one.
    ASSERT_EQ(filler->GetFillColorAreaMap().size(), boxes.size());
    for (const auto& [id, box] : boxes) {
        const auto* area = filler->GetFillColorAreas(id);
        ASSERT_NE(area, nullptr);
        EXPECT_EQ((std::array<int, 4> { area->Left, area->Top, area->Right, area->Bottom }), box) << id;
        EXPECT_FALSE(area->IsFilled());
    }
    // The edit layer has the size of the PDF image, not that of the smaller region map.
    ASSERT_EQ(filler->GetEditPixels().size(), static_cast<size_t>(picture.pdfWidth) * picture.pdfHeight);
    EXPECT_EQ(filler->GetEditTexture()->GetWidth(), picture.pdfWidth);
    EXPECT_EQ(filler->GetPdfTexture()->GetHeight(), picture.pdfHeight);
    // Loading also leaves the rendered picture on disk.
    EXPECT_TRUE(Exists("origin.png"));
}

// Pins how the lookups answer for input that is well formed but unusual: a label without a number,
// a label given twice, and an index out of range.
TEST_F(ColorFillerMachineTest, PlanAndCentreOddities)
{
    auto picture = MakePicture("7");
    const int first = picture.numbers[0].regionIds[0];
    const int second = picture.numbers[1].regionIds[0];
    // A centre names a region of no number and the first region's label is given twice.
    WriteFile("7", "center.txt",
        picture.centreText + "|901,1,2,3|" + std::to_string(first) + ",5,6,7|" + std::to_string(first) + ",8,9,10");
    auto filler = Load("7", picture);
    ASSERT_TRUE(filler);
    // Number 0 stands for "in no number"; the label itself is kept.
    EXPECT_EQ(filler->GetRegionNumberCenters().at(901).Number, 0);
    // Of two entries for one region the later wins, so 8,9,10 replaces both 5,6,7 and the entry in
    // the picture's own text.
    EXPECT_EQ(filler->GetRegionCenter(first), (Bean::RegionCenter { 8, 9, 10 }));
    // The argument is an index from 0, not the number shown to the player: 1 gives the regions of
    // the second number.
    EXPECT_EQ(filler->GetRegionIdByNumber(1)->front(), second);
    EXPECT_EQ(filler->GetRegionIdByNumber(-1), nullptr);
    // The size is the first index past the end, and like -1 it gives a null pointer.
    EXPECT_EQ(filler->GetRegionIdByNumber(static_cast<int>(picture.numbers.size())), nullptr);
    // A region without a number has no colour of its own and falls back to white. Cancel gives
    // white even for a region that has one.
    EXPECT_EQ(filler->GetColor32(901, Abstract::TaskType::Fill), engine::Color::White());
    EXPECT_EQ(filler->GetColor32(first, Abstract::TaskType::Cancel), engine::Color::White());
    EXPECT_EQ(filler->GetColor32(first, Abstract::TaskType::Hint), kHintColor);
}

// Each case damages one file of an otherwise good picture and expects Load to return null, not a
// partly loaded filler.
TEST_F(ColorFillerMachineTest, MalformedFilesFailTheLoad)
{
    struct Case {
        const char* file;
        const char* text; // nullptr: the picture-maker malformation
        std::optional<picture_maker::Malformation> malformation;
    };
    using M = picture_maker::Malformation;
    const Case cases[] = {
        { "plan.txt", nullptr, M::PlanWithoutHash },
        { "plan.txt", nullptr, M::PlanShortColour },
        { "plan.txt", nullptr, M::PlanNotANumber },
        { "center.txt", nullptr, M::CentreShortEntry },
        { "center.txt", nullptr, M::CentreNotANumber },
        { "region.png", nullptr, M::TruncatedRegion },
        { "origin.pdf", nullptr, M::NotAPdf },
        { "origin.pdf", nullptr, M::TruncatedPdf },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.text ? std::string(" ") + c.text : ""));
        // The folder is emptied and the picture made again so that the damage of one case can't
        // fail the next.
        std::filesystem::remove_all(Folder("7"));
        auto picture = MakePicture("7");
        if (c.malformation)
            ASSERT_TRUE(picture_maker::Malform(Folder("7"), *c.malformation));
        else
            WriteFile("7", c.file, c.text);
        EXPECT_EQ(Load("7", picture), nullptr);
    }
}

// Covers the round trip through disk: two fills are saved, and a second filler reads them back
// into the same pixels and counts.
TEST_F(ColorFillerMachineTest, SaveThenReloadGivesTheSameLayerAndProgress)
{
    auto picture = MakePicture("7");
    auto filler = Load("7", picture);
    ASSERT_TRUE(filler);
    const int a = picture.numbers[0].regionIds[0], b = picture.numbers[1].regionIds[0];
    Fill(*filler, a);
    Fill(*filler, b);
    filler->OnSaveData({});
    // The ids stand in the order of the fills.
    EXPECT_EQ(ReadFile("edit"), Joined({ a, b }));

    auto reloaded = Load("7", picture);
    ASSERT_TRUE(reloaded);
    EXPECT_TRUE(reloaded->GetEditPixels() == filler->GetEditPixels());
    EXPECT_TRUE(reloaded->GetFillColorAreas(a)->IsFilled());
    // A filled region has no label left, and that holds after a reload as well.
    EXPECT_FALSE(reloaded->GetRegionCenter(b).has_value());
    EXPECT_EQ(reloaded->GetNotFillNumberBeans()->at(0)->CurrentAreaCount, 1);
    // Restoring saved fills does not count as an edit.
    EXPECT_FALSE(reloaded->IsEdited());
}

// The saved region list is enough to rebuild the layer: when "edit.png" can't be used, the load
// still succeeds and paints the listed regions.
TEST_F(ColorFillerMachineTest, AMissingOrWrongSizeSavedLayerIsRepaintedFromTheSavedRegions)
{
    auto picture = MakePicture("7");
    const int a = picture.numbers[0].regionIds[0], b = picture.numbers[2].regionIds[0];
    // A valid PNG of 16 opaque grey pixels: it decodes, so only its size gives it away.
    engine::Image small { .width = 4, .height = 4, .pixels = std::vector<Color32>(16, Color32(9, 9, 9, 255)) };
    const auto smallPng = engine::EncodePng(small);
    struct Case {
        const char* name;
        std::optional<std::string> savedLayer; // nothing: no file
    };
    const Case cases[] = {
        { "missing", std::nullopt },
        { "wrong size", std::string(smallPng.begin(), smallPng.end()) },
        { "not an image", std::string("\x89PNG\r\n\x1a\n cut short") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("7", "edit", Joined({ a, b }));
        // The picture is made once for all cases, so a layer left from the round before has to go,
        // above all for the case without a file.
        std::filesystem::remove(Folder("7") / "edit.png");
        if (c.savedLayer)
            WriteFile("7", "edit.png", *c.savedLayer);
        auto filler = Load("7", picture);
        ASSERT_TRUE(filler);
        ASSERT_EQ(filler->GetEditPixels().size(), static_cast<size_t>(picture.pdfWidth) * picture.pdfHeight);
        for (int id : { a, b }) {
            auto [x, y] = PixelOf(picture, id);
            // The layer stores colours in its own pixel form, so the fill colour is converted
            // before comparing.
            EXPECT_EQ(LayerAt(*filler, x, y), ToLayerPixel(filler->GetColor32(id, Abstract::TaskType::Fill))) << id;
        }
        EXPECT_EQ(LayerAt(*filler, 0, 0), Color32()); // outline
        // The repaint must reach the texture as well as the pixel buffer.
        auto texture = filler->GetEditTexture()->GetPixels32();
        EXPECT_TRUE(texture == filler->GetEditPixels());
    }
}

// A save that lists every region makes the picture count as filled straight after the load, with
// no label left to draw.
TEST_F(ColorFillerMachineTest, ACompleteSaveEmptiesTheNumberList)
{
    auto picture = MakePicture("7");
    WriteFile("7", "edit", Joined(AllRegions(picture)));
    auto filler = Load("7", picture);
    ASSERT_TRUE(filler);
    EXPECT_TRUE(filler->ImageFilled());
    EXPECT_TRUE(filler->GetRegionNumberCenters().empty());
}

// Saving an untouched picture leaves no "edit" or "edit.png" behind and reports no status, so
// merely opening one does not make it look started.
TEST_F(ColorFillerMachineTest, NothingIsWrittenBeforeTheFirstFill)
{
    auto picture = MakePicture("7");
    auto filler = Load("7", picture);
    ASSERT_TRUE(filler);
    filler->OnSaveData({});
    EXPECT_FALSE(Exists("edit"));
    EXPECT_FALSE(Exists("edit.png"));
    EXPECT_TRUE(statuses.empty());
}

// The id -1 is a mark, not a region. It is booked among the edits once however often it comes, and
// it and the first real fill together report a single start.
TEST_F(ColorFillerMachineTest, NothingLeftMarkIsBookedOnceAndStartsColouringOnce)
{
    auto picture = MakePicture("7");
    auto filler = Load("7", picture);
    ASSERT_TRUE(filler);
    filler->DoFilled(-1);
    filler->DoFilled(-1);
    Fill(*filler, picture.numbers[0].regionIds[0]);
    EXPECT_EQ(filler->GetEditRegionIds(), (std::vector<int> { -1, picture.numbers[0].regionIds[0] }));
    EXPECT_EQ(statuses, (std::vector<ColorStatus> { ColorStatus::StartColor }));
}

// Completion can be reached by several paths in one run, yet the callback and the Finished status
// must come once until a restart arms them again.
TEST_F(ColorFillerMachineTest, CompletionIsReportedOncePerLoadAndAgainAfterARestart)
{
    auto picture = MakePicture("7");
    int finishes = 0;
    auto filler = Load("7", picture, ImageType::Normal, nullptr, [&] { ++finishes; });
    ASSERT_TRUE(filler);
    auto colourEverything = [&] {
        for (int id : AllRegions(picture))
            Fill(*filler, id);
        // The numbers strip drops complete numbers and checks too; the last fill's DoFilled
        // and the strip both reach completion.
        filler->GetNotFillNumberBeans()->clear();
        // The list was emptied through the pointer to the filler's own list, so this check sees no
        // number left.
        filler->CheckFinished();
        // Repeats a region that is already filled, which must not finish the picture a second
        // time.
        filler->DoFilled(AllRegions(picture).back());
    };
    colourEverything();
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), ColorStatus::Finished), 1);
    EXPECT_TRUE(Exists("info.txt"));

    std::filesystem::remove(Folder("7") / "edit");
    // The same filler goes on after the restart: all numbers are back, the areas are unfilled and
    // the layer is blank.
    filler->OnRestartColor({});
    EXPECT_EQ(filler->GetNotFillNumberBeans()->size(), picture.numbers.size());
    EXPECT_FALSE(filler->GetFillColorAreas(AllRegions(picture).front())->IsFilled());
    EXPECT_TRUE(std::all_of(filler->GetEditPixels().begin(), filler->GetEditPixels().end(),
        [](Color32 pixel) { return pixel == Color32(); }));
    // With nothing filled this check must not report completion, so the count stays at 1 until the
    // second colouring.
    filler->CheckFinished();
    EXPECT_EQ(finishes, 1);
    colourEverything();
    EXPECT_EQ(finishes, 2);
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), ColorStatus::Finished), 2);
}

// Points outside the map must give -1 rather than a neighbour's id.
TEST_F(ColorFillerMachineTest, RegionIdOffTheMapIsMinusOne)
{
    auto picture = MakePicture("7");
    auto filler = Load("7", picture);
    ASSERT_TRUE(filler);
    const int w = picture.regionWidth, h = picture.regionHeight;
    // The rows run from one above the map to one below it, so the corners are covered. Inside rows
    // matter too: in a map 5 wide, a plain y * 5 + x turns (-1, 1) into index 4, the last pixel of
    // row 0.
    for (int y = -1; y <= h; ++y) {
        EXPECT_EQ(filler->GetRegionId({ -1, y }), -1);
        EXPECT_EQ(filler->GetRegionId({ w, y }), -1);
    }
    EXPECT_EQ(filler->GetRegionId({ 0, -1 }), -1);
    EXPECT_EQ(filler->GetRegionId({ 0, h }), -1);
    auto [x, y] = PixelOf(picture, picture.numbers[0].regionIds[0]);
    EXPECT_EQ(filler->GetRegionId({ x, y }), picture.numbers[0].regionIds[0]);
}

TEST(ColorFillerMachineUnpackTest, PixelUnpackings)
{
    EXPECT_EQ(ColorFillerMachine::GetColorFromARGB(0), Color32());
    // Here the lowest byte is the first channel: 0x11, 0x22, 0x33 going up, with alpha 0x80 on
    // top. The value is negative as an int32, so the sign bit is covered too.
    EXPECT_EQ(
        ColorFillerMachine::GetColorFromARGB(static_cast<std::int32_t>(0x80332211)), Color32(0x11, 0x22, 0x33, 0x80));
    // Zero is special: it gives the all-zero pixel, not black with alpha 255.
    EXPECT_EQ(ColorFillerMachine::GetColorFromRGB(0), Color32());
    // In this form the first channel is the third byte from the bottom, the reverse of the one
    // above, and alpha becomes 255.
    EXPECT_EQ(
        ColorFillerMachine::GetColorFromRGB(static_cast<std::int32_t>(0x00112233)), Color32(0x11, 0x22, 0x33, 255));
    // The top byte is ignored: 0x7F changes nothing in the result.
    EXPECT_EQ(
        ColorFillerMachine::GetColorFromRGB(static_cast<std::int32_t>(0x7F112233)), Color32(0x11, 0x22, 0x33, 255));
}

// The first fill of the current picture has to put its record into the progress list.
TEST_F(ColorFillerMachineTest, TheWorksListsHearTheFirstFillOfTheCurrentPicture)
{
    using Logic::Scripts::Home::MyWork::MyWorkManger;
    // An empty handler replaces any set earlier, so no handler of a test takes the status.
    ColouringHooks::SetColorStatusHandler({});
    auto record = std::make_shared<Logic::Scripts::Home::Base::ImageItemBean>();
    record->id = "7";
    auto& works = MyWorkManger::Instance();
    // The record must be current before the fill, since the list is expected to hold its id.
    works.SetCurrentImageBean(record);
    auto picture = MakePicture("7");
    auto filler = Load("7", picture);
    ASSERT_TRUE(filler);
    Fill(*filler, picture.numbers[0].regionIds[0]);
    // The manager is shared through Instance(), so a count of 1 also requires that the list was
    // empty before this test.
    ASSERT_EQ(works.WorkProgressList.size(), 1u);
    EXPECT_EQ(works.WorkProgressList[0]->id, "7");
}

// A save that can't write must leave the files of the last good save as they were and still call
// back, or a caller waiting for the end would hang.
TEST_F(ColorFillerMachineTest, AFailedSaveKeepsThePreviousSaveAndStillFinishes)
{
    auto picture = MakePicture("7");
    auto filler = Load("7", picture);
    ASSERT_TRUE(filler);
    const int a = picture.numbers[0].regionIds[0], b = picture.numbers[1].regionIds[0];
    Fill(*filler, a);
    filler->OnSaveData({});
    const auto png = ReadFile("edit.png");
    // Something in the way of both temporary files: the writes fail.
    std::filesystem::create_directory(Folder("7") / "edit.part");
    // A directory with the name of the temporary file keeps it from being opened for writing.
    std::filesystem::create_directory(Folder("7") / "edit.png.part");
    Fill(*filler, b);
    bool finished = false;
    filler->OnSaveData([&] { finished = true; });
    EXPECT_TRUE(finished);
    // Region b is filled in memory only; on disk the list still names a alone, matching the old
    // layer.
    EXPECT_EQ(ReadFile("edit"), std::to_string(a));
    EXPECT_EQ(ReadFile("edit.png"), png);
}

// Builds a ColorFiller directly, without Load, and gives it a wrong region size of 1 by 1 to show
// that the real size comes from the region image.
TEST_F(ColorFillerMachineTest, TheInAppFillerReadsTheRegionMapAtItsOwnSize)
{
    auto picture = MakePicture("7");
    auto size = SizeOf(picture);
    size.RegionSizeX = size.RegionSizeY = 1; // learnt from the image
    auto filler = std::make_shared<ColorFiller>(ImageBean("7", 0, ImageType::Normal, storage), size, nullptr);
    // Empty until the callback runs, so "not called" can be told from "called with false".
    std::optional<bool> initialised;
    filler->Init([&](bool success) { initialised = success; });
    Step(3);
    ASSERT_EQ(initialised, true);
    EXPECT_EQ(filler->GetPdfTexture()->GetWidth(), picture.pdfWidth);
    // SetUpFiller comes after Init has reported success, and it too needs steps before its results
    // are there.
    ASSERT_TRUE(filler->SetUpFiller({}));
    Step(3);
    // A count equal to the whole map shows that the size of 1 by 1 was not used.
    EXPECT_EQ(filler->GetCalculatePixels().size(), picture.regionMap.size());
    EXPECT_EQ(filler->GetFillColorAreaMap().size(), AllRegions(picture).size());
}

// A damaged region list opens with what can be kept of it: the entries that name a region of
// the picture, in their order. Nothing else is counted as filled, and the next save writes
// only what was kept.
TEST_F(ColorFillerMachineTest, ADamagedRegionListKeepsItsGoodEntries)
{
    // This picture only supplies the ids for the table. Each case makes its own, which relies on
    // MakePicture giving the same ids every time.
    auto probe = MakePicture("7");
    const int a = probe.numbers[0].regionIds[0], b = probe.numbers[1].regionIds[0];
    const int outsidePlan = 0xFFFFFF; // no plan entry names it, no region map pixel has it
    struct Case {
        const char* what;
        std::string edit;
    };
    const std::string ids = std::to_string(a) + "," + std::to_string(b);
    // With a = 3 and b = 5 the first row is "3,x1,5"; each row must come down to 3 and 5.
    const Case cases[] = {
        { "a piece that is no number", std::to_string(a) + ",x1," + std::to_string(b) },
        { "an empty piece", std::to_string(a) + ",," + std::to_string(b) + "," },
        { "a negative id", "-7," + ids },
        { "an id unknown to the picture", ids + "," + std::to_string(outsidePlan) },
        { "a repeat", ids + "," + std::to_string(a) },
        { "the old nothing-left mark", std::to_string(a) + ",-1," + std::to_string(b) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(Folder("7"));
        auto picture = MakePicture("7");
        WriteFile("7", "edit", c.edit);
        auto filler = Load("7", picture);
        ASSERT_TRUE(filler) << "the picture opens";
        EXPECT_EQ(filler->GetEditRegionIds(), (std::vector<int> { a, b })) << "what the player had is kept";
        const auto& beans = *filler->GetNotFillNumberBeans();
        ASSERT_GE(beans.size(), 2u);
        // A count of 1 also shows that the repeated id is not counted twice.
        EXPECT_EQ(beans[0]->CurrentAreaCount, 1);
        EXPECT_EQ(beans[1]->CurrentAreaCount, 1);
        EXPECT_TRUE(filler->GetFillColorAreas(a)->IsFilled());
        EXPECT_EQ(filler->GetRegionCenter(a), std::nullopt);
        EXPECT_EQ(ReadFile("edit"), c.edit) << "nothing is written before a fill";
        Fill(*filler, picture.numbers[2].regionIds[0]);
        filler->OnSaveData({});
        // The kept ids come first and the new one last, so 3, 5 and a new 8 are saved as "3,5,8"
        // without the damaged pieces.
        EXPECT_EQ(ReadFile("edit"), ids + "," + std::to_string(picture.numbers[2].regionIds[0]));
    }
}

// A region the plan lists but the region map lacks can never be tapped: it is left out of its
// number, so filling every region there is finishes the picture.
TEST_F(ColorFillerMachineTest, ARegionTheMapLacksIsLeftOutOfItsNumber)
{
    // An id that no pixel of the map is expected to have; the case of a whole number uses the one
    // below it as well.
    const int missing = 0xFFFFFE;
    struct Case {
        const char* what;
        bool wholeNumber; // every region of number 1 is missing
    };
    for (const Case& c : { Case { "one region of a number", false }, Case { "a whole number", true } }) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(Folder("7"));
        auto picture = MakePicture("7");
        auto plan = picture.planText;
        // The text before the first '#' is the id list of number 1.
        const auto hash = plan.find('#');
        // Replacing that list gives "16777214,16777213#...", while the insertion turns "3,4#..."
        // into "3,4,16777214#...".
        if (c.wholeNumber)
            plan.replace(0, hash, std::to_string(missing) + "," + std::to_string(missing - 1));
        else
            plan.insert(hash, "," + std::to_string(missing));
        WriteFile("7", "plan.txt", plan);
        WriteFile("7", "center.txt", picture.centreText + "|" + std::to_string(missing) + ",1,2,3");
        auto filler = Load("7", picture);
        ASSERT_TRUE(filler);
        EXPECT_EQ(filler->GetRegionCenter(missing), std::nullopt) << "no label for a region nobody can tap";
        const auto& beans = *filler->GetNotFillNumberBeans();
        if (c.wholeNumber) {
            // The emptied number is dropped from the list but the others keep their numbers, so
            // the first entry is number 2.
            ASSERT_EQ(beans.size(), picture.numbers.size() - 1);
            EXPECT_EQ(beans[0]->Number, 2) << "a number with nothing to tap is complete";
        } else {
            ASSERT_EQ(beans.size(), picture.numbers.size());
            EXPECT_EQ(beans[0]->TotalAreaCount, static_cast<int>(picture.numbers[0].regionIds.size()));
        }
        // Index 0 still means number 1 here, even when that number is no longer among the
        // unfinished ones.
        const auto* first = filler->GetRegionIdByNumber(0);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(std::count(first->begin(), first->end(), missing), 0);
        std::vector<int> reachable;
        // When number 1 was replaced, its original regions are in no number any more, so filling
        // starts from the second.
        for (size_t n = c.wholeNumber ? 1 : 0; n < picture.numbers.size(); ++n)
            reachable.insert(reachable.end(), picture.numbers[n].regionIds.begin(), picture.numbers[n].regionIds.end());
        for (int id : reachable)
            Fill(*filler, id);
        filler->OnSaveData({});
        // The save has to come before the release, because the reopened filler learns of the fills
        // only from disk.
        filler->Release();
        auto reopened = Load("7", picture);
        ASSERT_TRUE(reopened);
        EXPECT_TRUE(reopened->ImageFilled()) << "every region there is was filled: the picture is complete";
    }
}
