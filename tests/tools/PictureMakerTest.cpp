/*
 * Runs the picture maker into temporary folders and reads its files back to check three things:
 * equal options give equal files, the plan, label and region outputs agree on one set of region
 * ids, and each tested malformation damages its file in the expected way. Read and Split are the
 * shared helpers. The text files hold entries separated by '|', with ',' and '#' dividing the
 * fields inside an entry. Each test has its own temporary folder, so no output carries over to
 * another test.
 */
#include "tools/picture-maker/PictureMaker.h"
#include "host/PictureDecoder.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <unordered_set>

namespace fs = std::filesystem;
using namespace picture_maker;

namespace {

std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// Keeps empty pieces, so n separators always give n + 1 parts: "1,2," becomes "1", "2" and "", and
// an empty text gives one empty part. Callers that count parts depend on this.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1)
        parts.push_back(text.substr(start, end - start));
    parts.push_back(text.substr(start));
    return parts;
}

}

TEST(PictureMakerTest, TheSameSeedGivesTheSameFilesAndAnotherSeedOthers)
{
    testing_support::TempFolder temp;
    PictureOptions options;
    options.regions = 400;
    options.special = true;
    ASSERT_TRUE(MakePicture(options, temp.Path() / "a"));
    ASSERT_TRUE(MakePicture(options, temp.Path() / "b"));
    // Only the seed changes before the third run, so a difference in folder c comes from it alone.
    // This needs the default seed to be something other than 2.
    options.seed = 2;
    ASSERT_TRUE(MakePicture(options, temp.Path() / "c"));
    for (const char* name : { "region.png", "origin.pdf", "plan.txt", "center.txt", "colored.png" }) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Read(temp.Path() / "a" / name), Read(temp.Path() / "b" / name));
        EXPECT_NE(Read(temp.Path() / "a" / name), Read(temp.Path() / "c" / name));
    }
}

TEST(PictureMakerTest, PlanCentresAndRegionMapDescribeTheSameRegions)
{
    testing_support::TempFolder temp;
    struct Case {
        PictureKind kind;
        int regions, numbers;
        int width, height;
        bool mandala;
    };
    const Case cases[] = {
        { PictureKind::Square, 300, 10, 1024, 1024, false },
        { PictureKind::Wallpaper, 3000, 40, 750, 1334, false },
        { PictureKind::Square, 800, 16, 1024, 1024, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.regions);
        PictureOptions options;
        options.kind = c.kind;
        options.regions = c.regions;
        options.numbers = c.numbers;
        options.mandala = c.mandala;
        // The folder is named after the region count, so each case needs its own count or two
        // cases would write to the same place.
        auto picture = MakePicture(options, temp.Path() / std::to_string(c.regions));
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->regionWidth, c.width);
        EXPECT_EQ(picture->regionHeight, c.height);
        EXPECT_EQ(picture->pdfWidth, c.width * 2);
        std::unordered_set<std::int32_t> inMap(picture->regionMap.begin(), picture->regionMap.end());
        // Id 0 is not a region: left in, it would add one to the count and spoil the comparison
        // with the plan below.
        inMap.erase(0);
        // The maker may miss the requested count by less than a tenth either way: for 300 regions,
        // 271 to 329 pass.
        EXPECT_GT(inMap.size(), std::size_t(c.regions) * 9 / 10);
        EXPECT_LT(inMap.size(), std::size_t(c.regions) * 11 / 10);

        // The plan text: one entry per number, each "ids#RRGGBB", naming every region once.
        auto entries = Split(Read(temp.Path() / std::to_string(c.regions) / "plan.txt"), '|');
        EXPECT_EQ(entries.size(), std::size_t(c.numbers));
        std::set<std::int32_t> planned;
        for (const auto& entry : entries) {
            auto hash = entry.find('#');
            ASSERT_NE(hash, std::string::npos);
            EXPECT_EQ(entry.size() - hash - 1, 6u);
            // insert reports false for an id it already holds, so a region listed twice fails,
            // whether under one number or two.
            for (const auto& id : Split(entry.substr(0, hash), ','))
                EXPECT_TRUE(planned.insert(std::stoi(id)).second);
        }
        EXPECT_EQ(planned, std::set<std::int32_t>(inMap.begin(), inMap.end()));

        // Every label position lies inside its own region.
        auto centres = Split(Read(temp.Path() / std::to_string(c.regions) / "center.txt"), '|');
        EXPECT_EQ(centres.size(), planned.size());
        for (const auto& entry : centres) {
            auto fields = Split(entry, ',');
            ASSERT_EQ(fields.size(), 4u);
            int id = std::stoi(fields[0]), x = std::stoi(fields[1]), y = std::stoi(fields[2]);
            // The map is stored row by row: at width 1024, x = 3 and y = 2 is index 2 * 1024 + 3 =
            // 2051.
            ASSERT_EQ(picture->regionMap[std::size_t(y) * c.width + x], id) << entry;
            EXPECT_GE(std::stoi(fields[3]), 3);
        }
    }
}

TEST(PictureMakerTest, MalformedVariantsBreakWhatTheyName)
{
    testing_support::TempFolder temp;
    struct Case {
        Malformation malformation;
        const char* file;
        std::function<bool(const std::string&)> broken;
    };
    // The text malformations are looked for in the second entry; at() throws if the text has only
    // one.
    auto entry1 = [](const std::string& text) { return Split(text, '|').at(1); };
    // The short colour check counts the '#' as well, so 5 means '#' plus four digits: "7#ABCD" has
    // size 6 and its '#' at 1.
    const Case cases[] = {
        { Malformation::TruncatedPdf, "origin.pdf", [](const std::string& t) { return t.size() == 200; } },
        { Malformation::NotAPdf, "origin.pdf",
            [](const std::string& t) { return t.find("%PDF") == std::string::npos; } },
        { Malformation::PlanWithoutHash, "plan.txt",
            [&](const std::string& t) { return entry1(t).find('#') == std::string::npos; } },
        { Malformation::PlanShortColour, "plan.txt",
            [&](const std::string& t) { return entry1(t).size() - entry1(t).find('#') == 5; } },
        { Malformation::PlanNotANumber, "plan.txt", [&](const std::string& t) { return entry1(t)[0] == 'x'; } },
        { Malformation::CentreShortEntry, "center.txt",
            [&](const std::string& t) { return Split(entry1(t), ',').size() == 3; } },
        { Malformation::CentreNotANumber, "center.txt",
            [&](const std::string& t) { return Split(entry1(t), ',').at(1) == "1.5"; } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Several cases damage the same file, so each gets a fresh picture in a folder named after
        // the enum value.
        auto folder = temp.Path() / std::to_string(static_cast<int>(c.malformation));
        ASSERT_TRUE(MakePicture(TinyFixture(), folder));
        std::string before = Read(folder / c.file);
        ASSERT_TRUE(Malform(folder, c.malformation));
        std::string after = Read(folder / c.file);
        EXPECT_TRUE(c.broken(after)) << after;
        // For the text files this shows that the damage stays inside an entry and no separator is
        // lost or added.
        EXPECT_EQ(Split(after, '|').size(), Split(before, '|').size());
    }
}
