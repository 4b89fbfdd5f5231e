/*
 * Kills a process at several moments while it saves the same picture over and over, and then reads
 * what is left on disk. The parent makes one full save first, so there is something to find even
 * if a child dies before finishing its own. Each round forks a copy of the loaded filler, kills it
 * after a delay, waits for its end and reads both files.
 */
#include "colouring/PictureTexts.h"
#include "engine/gfx/Image.h"
#include "tests/colouring/PictureFixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace Logic::ColorLib;

namespace {

class SaveCrashTest : public colouring_test::PictureFixture { };

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), {} };
}

}

// A process killed while it saves must leave a readable "edit" and "edit.png" behind: the
// previous save or the new one, never a mix or half a file.
TEST_F(SaveCrashTest, AKilledSaveLeavesACompleteSaveBehind)
{
    auto options = picture_maker::TinyFixture();
    options.regionWidth = 256;
    options.regionHeight = 256;
    options.regions = 40;
    options.grid = false;
    auto picture = MakePicture("7", options);
    auto filler = Load("7", picture);
    ASSERT_TRUE(filler);
    std::vector<int> ids;
    for (const auto& number : picture.numbers)
        ids.insert(ids.end(), number.regionIds.begin(), number.regionIds.end());
    Fill(*filler, ids[0]);
    filler->OnSaveData({});

    for (int delayMs : { 3, 7, 11, 17, 23 }) {
        SCOPED_TRACE(delayMs);
        pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            // Save again and again, each time with one more region filled, until killed.
            for (size_t i = 1;; i = i % (ids.size() - 1) + 1) {
                // The parent has already filled ids[0], so the index runs from 1 to the last and
                // wraps: with 40 ids, 39 % 39 + 1 = 1.
                Fill(*filler, ids[i]);
                filler->OnSaveData({});
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        kill(child, SIGKILL);
        int status = 0;
        // Reading starts only when the child is gone, so it cannot write in between; this also
        // clears the dead process.
        waitpid(child, &status, 0);

        std::ifstream edit(Folder("7") / "edit", std::ios::binary);
        std::ostringstream text;
        text << edit.rdbuf();
        auto saved = Filler::ParseEditText(text.str());
        // A piece that cannot be read, or an id written twice, would turn up here.
        EXPECT_TRUE(saved.dropped.empty()) << text.str();
        EXPECT_FALSE(saved.ids.empty());
        auto image = engine::DecodePng(ReadBytes(Folder("7") / "edit.png"));
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->width, picture.pdfWidth);
        EXPECT_EQ(image->height, picture.pdfHeight);
    }
}
