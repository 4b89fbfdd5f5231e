/*
 * Makes pictures into temporary folders and checks that the files and the returned picture agree
 * with each other and with the options asked for. The region map is the reference for most checks:
 * it holds a region id per pixel and 0 for outlines, and the plan, the label positions and the
 * line art are compared with it. Some tests read the text files back, others use the returned
 * data, so both forms are covered. Another test damages a finished picture's files and checks that
 * the damage is the kind named.
 */
#include "tools/picture-maker/PictureMaker.h"
#include "engine/gfx/Image.h"
#include "host/PdfRasteriser.h"
#include "host/PictureDecoder.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <span>
#include <unordered_set>

namespace fs = std::filesystem;
using namespace picture_maker;

namespace {

// Gives an empty string when the file can't be opened. Two missing files would thus compare equal;
// in the seed test, the comparison with the other seed's file then fails.
std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// Returns one part more than there are separators and keeps empty ones: "1||2" gives "1", "" and
// "2", and an empty text gives one empty part. Counting parts therefore also notices stray
// separators.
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
    for (Subject subject : { Subject::Cells, Subject::Flowers }) {
        SCOPED_TRACE(static_cast<int>(subject));
        auto folder = temp.Path() / std::to_string(static_cast<int>(subject));
        // Created anew for each subject, so the seed set for folder `c` does not carry over to the
        // next subject.
        PictureOptions options;
        options.regions = 400;
        // The coloured image is among the files compared below, and special pictures are the ones
        // that come with it.
        options.special = true;
        options.subject = subject;
        ASSERT_TRUE(MakePicture(options, folder / "a"));
        ASSERT_TRUE(MakePicture(options, folder / "b"));
        options.seed = 2;
        ASSERT_TRUE(MakePicture(options, folder / "c"));
        for (const char* name : { "region.png", "origin.pdf", "plan.txt", "center.txt", "colored.png" }) {
            SCOPED_TRACE(name);
            EXPECT_EQ(Read(folder / "a" / name), Read(folder / "b" / name));
            EXPECT_NE(Read(folder / "a" / name), Read(folder / "c" / name));
        }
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
    // The region count also names each case's folder, so keep the counts different or two cases
    // would write to the same place.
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
        auto picture = MakePicture(options, temp.Path() / std::to_string(c.regions));
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->regionWidth, c.width);
        EXPECT_EQ(picture->regionHeight, c.height);
        EXPECT_EQ(picture->pdfWidth, c.width * 2);
        std::unordered_set<std::int32_t> inMap(picture->regionMap.begin(), picture->regionMap.end());
        // Id 0 marks outline pixels, not a region.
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
            // In "1,5,9#FF8800" the hash is at 5 and the length is 12, which leaves 12 - 5 - 1 = 6
            // colour digits.
            auto hash = entry.find('#');
            ASSERT_NE(hash, std::string::npos);
            EXPECT_EQ(entry.size() - hash - 1, 6u);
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
            // The map is stored row by row: at a width of 750, x = 10 and y = 2 is index 1510.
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
    // The text malformations are looked for in the second entry. `at` throws when there is none,
    // so the tiny picture needs at least two plan entries and two centres.
    auto entry1 = [](const std::string& text) { return Split(text, '|').at(1); };
    // Each check recognises one particular damage. A short colour leaves '#' and four digits, 5
    // characters instead of 7; a short centre has three of its four fields; a centre that is not a
    // number has "1.5" where a whole x is expected. Several checks capture `entry1` by reference,
    // so it has to be declared before this table.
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
        // Several cases damage the same file, so each starts from a fresh picture in a folder of
        // its own.
        auto folder = temp.Path() / std::to_string(static_cast<int>(c.malformation));
        ASSERT_TRUE(MakePicture(TinyFixture(), folder));
        std::string before = Read(folder / c.file);
        ASSERT_TRUE(Malform(folder, c.malformation));
        std::string after = Read(folder / c.file);
        EXPECT_TRUE(c.broken(after)) << after;
        // The damage must stay inside an entry: the number of parts is the same as before, so a
        // reader still meets the other entries.
        EXPECT_EQ(Split(after, '|').size(), Split(before, '|').size());
    }
}

// Drawn scenes: every region is one connected part wide enough for a finger, the plan and the
// centres name exactly the regions of the map, and the colours stay within the numbers asked for.
TEST(PictureMakerTest, ScenesHaveConnectedRegionsAFingerCanTap)
{
    testing_support::TempFolder temp;
    const Subject subjects[]
        = { Subject::Flowers, Subject::Animals, Subject::Ocean, Subject::Mandala, Subject::Pattern, Subject::Landscape };
    int made = 0;
    for (Subject subject : subjects) {
        for (PictureKind kind : { PictureKind::Square, PictureKind::Wallpaper }) {
            PictureOptions options;
            options.subject = subject;
            options.kind = kind;
            options.numbers = 12;
            // `made` varies the seed and names the folder, giving seeds 100 to 111 and folders 0
            // to 11. It is raised before the trace is set, so a failure traced as 1 belongs to
            // folder 0 and seed 100.
            options.seed = static_cast<std::uint32_t>(100 + made);
            // The literal 7s in the area and label checks below repeat this radius; change them
            // together.
            options.minRegionRadius = 7;
            auto folder = temp.Path() / std::to_string(made++);
            auto picture = MakePicture(options, folder);
            ASSERT_TRUE(picture);
            SCOPED_TRACE(made);
            const int width = picture->regionWidth, height = picture->regionHeight;
            const auto& map = picture->regionMap;

            // Connected: a flood from one pixel of each region reaches all of its pixels.
            std::map<std::int32_t, int> area;
            for (auto id : map)
                ++area[id];
            area.erase(0);
            std::set<std::int32_t> flooded;
            std::vector<std::uint8_t> seen(map.size());
            for (std::size_t start = 0; start < map.size(); ++start) {
                if (map[start] == 0 || seen[start])
                    continue;
                // The scan has met a pixel that no flood reached. If its region was flooded
                // before, the region has a second, separate part.
                ASSERT_TRUE(flooded.insert(map[start]).second) << "region " << map[start] << " is in two parts";
                std::vector<std::size_t> stack { start };
                // Pixels are marked when pushed, not when popped. Otherwise one could be pushed by
                // several neighbours and counted more than once.
                seen[start] = 1;
                int count = 0;
                while (!stack.empty()) {
                    std::size_t i = stack.back();
                    stack.pop_back();
                    ++count;
                    int x = static_cast<int>(i % width), y = static_cast<int>(i / width);
                    // Only the four side neighbours are followed, so parts that touch merely at a
                    // corner count as separate.
                    const int dx[] = { -1, 1, 0, 0 }, dy[] = { 0, 0, -1, 1 };
                    for (int k = 0; k < 4; ++k) {
                        int nx = x + dx[k], ny = y + dy[k];
                        // Without this check, a step right from the last column would land on the
                        // first pixel of the next row, and steps off the top or bottom would leave
                        // the map.
                        if (nx < 0 || ny < 0 || nx >= width || ny >= height)
                            continue;
                        std::size_t j = static_cast<std::size_t>(ny) * width + nx;
                        if (!seen[j] && map[j] == map[start]) {
                            seen[j] = 1;
                            stack.push_back(j);
                        }
                    }
                }
                EXPECT_EQ(count, area[map[start]]);
                // Wide enough: a disc of the minimum radius around its label fits inside it.
                EXPECT_GE(count, 3 * 7 * 7) << "region " << map[start];
            }
            EXPECT_GE(area.size(), 30u);

            std::set<std::int32_t> planned;
            for (const auto& number : picture->numbers) {
                EXPECT_FALSE(number.regionIds.empty());
                planned.insert(number.regionIds.begin(), number.regionIds.end());
            }
            // The 12 asked for is an upper limit, so a scene may use fewer numbers, though not
            // fewer than 4.
            EXPECT_LE(picture->numbers.size(), 12u);
            EXPECT_GE(picture->numbers.size(), 4u);
            EXPECT_EQ(planned, flooded);
            ASSERT_EQ(picture->centres.size(), planned.size());
            for (const auto& centre : picture->centres) {
                ASSERT_EQ(map[static_cast<std::size_t>(centre.y) * width + centre.x], centre.regionId);
                // The label stands at least the minimum radius away from every outline.
                for (int d = 1; d < 7; ++d) {
                    // Looks 1 to 6 pixels out in four directions, 24 probes per label. The pixel
                    // at distance 7 may already belong to the outline.
                    for (auto [px, py] : { std::pair { centre.x + d, centre.y }, { centre.x - d, centre.y },
                             { centre.x, centre.y + d }, { centre.x, centre.y - d } })
                        EXPECT_EQ(map[static_cast<std::size_t>(py) * width + px], centre.regionId);
                }
            }
        }
    }
}

TEST(PictureMakerTest, ScenesDrawTheirOutlinesInTheLineArtAndACover)
{
    testing_support::TempFolder temp;
    PictureOptions options;
    options.subject = Subject::Flowers;
    // The last two arguments ask for a cover as well, written beside the picture's folder with
    // sides of 256.
    ASSERT_TRUE(MakePicture(options, temp.Path() / "a", temp.Path() / "a.png", 256));
    // The cover: the finished picture at the size asked for.
    auto cover = Read(temp.Path() / "a.png");
    auto image = engine::DecodePng(std::span(reinterpret_cast<const std::uint8_t*>(cover.data()), cover.size()));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 256);
    EXPECT_EQ(image->height, 256);
    // Outline pixels of the region map are drawn in the line art, regions are left clear.
    auto pdf = Read(temp.Path() / "a" / "origin.pdf");
    // Drawn at the region map's size, although the page itself is twice as wide, so the two can be
    // compared pixel by pixel.
    auto ink = host::RasterisePdf(std::span(reinterpret_cast<const std::uint8_t*>(pdf.data()), pdf.size()), 1024, 1024);
    ASSERT_TRUE(ink);
    auto region = Read(temp.Path() / "a" / "region.png");
    auto map = engine::DecodePng(std::span(reinterpret_cast<const std::uint8_t*>(region.data()), region.size()));
    ASSERT_TRUE(map);
    int outline = 0, inked = 0, clear = 0, regionPixels = 0;
    for (int y = 0; y < 1024; ++y) {
        for (int x = 0; x < 1024; ++x) {
            const auto& p = map->pixels[static_cast<std::size_t>(1023 - y) * 1024 + x]; // decoded rows run from the bottom
            bool isOutline = p.r == 0 && p.g == 0 && p.b == 0;
            // The top byte of each pixel is its alpha: near 0 where the page was left clear, near
            // 255 under a line.
            std::uint32_t alpha = (*ink)[static_cast<std::size_t>(y) * 1024 + x] >> 24;
            if (isOutline) {
                ++outline;
                inked += alpha > 128;
            } else {
                ++regionPixels;
                clear += alpha < 128;
            }
        }
    }
    // One pixel in twenty may disagree, which leaves room for soft line edges. The comparison is
    // strict, so a map without any outline pixel fails too, because 0 is not greater than 0.
    EXPECT_GT(inked, outline * 95 / 100);
    EXPECT_GT(clear, regionPixels * 95 / 100);
}
