/*
 * Plays a picture from download to completion with the real executable and a local content server,
 * and judges it by what each process leaves behind: its wait status, a JSON report and
 * screenshots. The runs of one test share a data folder, so progress can pass from one to the next
 * only through files, while each run writes its results to its own numbered folder. The server's
 * request log shows whether an archive was fetched again. The content and its settings have to be
 * in place before the server starts, and the server has to be running before the game does.
 */
#include "app/ColouringScene.h"
#include "engine/gfx/Image.h"
#include "tests/support/ContentServerProcess.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sys/wait.h>

// POSIX leaves this declaration to the program; it is passed on so that the game inherits the
// test's environment.
extern char** environ;

namespace {

using nlohmann::json;

const json kKeys = { { "decryptAes", "0123456789abcdef" }, { "decryptZip", "road-zip-password" },
    { "decryptAesIdConfig", "fedcba9876543210" }, { "quellAnalyzesSecretAndroid", "abcdefghijklmnop" },
    { "quellBiSecretAndroid", "ponmlkjihgfedcba" }, { "realNetTime", false } };

// The game's executable against our content server, each run a separate process on one data
// folder, as a player starting the game again would see it.
class PictureRoadTest : public ::testing::Test {
protected:
    PictureRoadTest()
    {
        const auto source = std::filesystem::path(COLOUR_SOURCE_DIR);
        // Works on a copy, so that replacing the local settings leaves the source tree as it was.
        std::filesystem::copy(source / "content", Content(), std::filesystem::copy_options::recursive);
        std::filesystem::remove(Content() / "settings/AppSetting.local.json");
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the server is started.
        std::ofstream(Content() / "settings/AppSetting.local.json") << kKeys.dump();
        server = std::make_unique<testing_support::ContentServerProcess>(
            source / "content/server", Content() / "settings/AppSetting.json");
    }

    std::filesystem::path Content() const { return _folder.Path() / "content"; }
    std::filesystem::path Data() const { return _folder.Path() / "data"; }
    std::filesystem::path Out(int run) const { return _folder.Path() / ("out" + std::to_string(run)); }

    // The wait status of one headless run.
    int RunGame(int run, std::vector<std::string> extra = {})
    {
        std::vector<std::string> arguments { std::string(COLOUR_BINARY_DIR) + "/colour-game", "--headless", "--content",
            Content().string(), "--data", Data().string(), "--server", server->BaseUrl(), "--out", Out(run).string() };
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        // The pointers refer to the characters inside the argument strings, so the list has to be
        // complete before this loop and stay unchanged until the spawn. The null pointer added at
        // the end marks where the list stops.
        std::vector<char*> argv;
        for (auto& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
            return -1;
        int status = 0;
        // Blocks until the game has ended, so the report and the captures can be read as soon as
        // RunGame returns.
        waitpid(pid, &status, 0);
        return status;
    }
    json Report(int run) const
    {
        std::ifstream in(Out(run) / "road.json");
        // A report that is not there gives a null value, and one that cannot be parsed gives a
        // discarded value instead of an exception.
        return in ? json::parse(in, nullptr, false) : json();
    }
    int ArchiveRequests() const
    {
        int count = 0;
        // Searching backwards from position 0 can match only at the start, so this counts the
        // paths that begin with "/zip/".
        for (const auto& request : server->Requests())
            count += request.value("path", "").rfind("/zip/", 0) == 0;
        return count;
    }
    // How many of a capture's picture pixels are coloured (neither paper white nor line black
    // nor grey). The numbers strip along the bottom shows every open number's colour, so its
    // rows are left out.
    int ColouredPixels(const std::filesystem::path& file) const
    {
        std::ifstream in(file, std::ios::binary);
        std::vector<uint8_t> bytes { std::istreambuf_iterator<char>(in), {} };
        auto image = engine::DecodePng(bytes);
        if (!image)
            return -1;
        // Decoded rows run from the bottom, so the strip is the first rows.
        const int width = image->width;
        // The strip's height is given at the reference width and is scaled to the capture's width.
        // Rounding up leaves out a row that the strip covers only in part.
        const int strip = static_cast<int>(std::ceil(
            app::ColouringScene::kStripHeight * static_cast<float>(width) / app::ColouringScene::kReferenceSize.x));
        int count = 0;
        for (int i = strip * width; i < width * image->height; ++i) {
            // A grey of 120, 120, 120 has a spread of 0 and is not counted, nor is a pale 250,
            // 240, 215 with 35; a red of 200, 30, 30 has 170 and is.
            const auto& p = image->pixels[static_cast<size_t>(i)];
            count += std::max({ p.r, p.g, p.b }) - std::min({ p.r, p.g, p.b }) > 40;
        }
        return count;
    }

    std::unique_ptr<testing_support::ContentServerProcess> server;

private:
    testing_support::TempFolder _folder;
};

// The exit code has a meaning only when the process ended by itself, so that is tested first. A
// run ended by a signal does not count as well ended.
bool EndedWell(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

}

TEST_F(PictureRoadTest, DownloadsOnceColoursToTheEndAndResumesWhereItLeft)
{
    ASSERT_TRUE(server->IsRunning());
    ASSERT_TRUE(EndedWell(RunGame(1, { "--stop-after-fills", "40" })));
    json first = Report(1);
    EXPECT_EQ(first["result"], "stopped");
    EXPECT_EQ(first["downloaded"], true);
    EXPECT_EQ(first["restoredAtOpen"], 0);
    EXPECT_EQ(ArchiveRequests(), 1);

    // Forgets the first run's download, so the count of 0 below speaks for the second run alone.
    server->ClearRequests();
    ASSERT_TRUE(EndedWell(RunGame(2)));
    json second = Report(2);
    EXPECT_EQ(second["result"], "finished");
    EXPECT_EQ(second["picture"], first["picture"]);
    EXPECT_EQ(second["downloaded"], false);
    EXPECT_EQ(ArchiveRequests(), 0) << "the picture's files were already there";
    // These 40 also enter the half-way sum below. If this run made 61 fills, the whole picture
    // would be 101 and (40 + 61 + 1) / 2 = 51, half of it rounded up.
    EXPECT_EQ(second["restoredAtOpen"], 40) << "progress of the first run";
    // Left and reopened half-way: everything filled before leaving came back.
    EXPECT_EQ(second["restoredAtReopen"], (40 + second["fills"].get<int>() + 1) / 2);
    EXPECT_EQ(second["finished"], true);

    const int start = ColouredPixels(Out(2) / "start.png");
    const int half = ColouredPixels(Out(2) / "half.png");
    const int end = ColouredPixels(Out(2) / "end.png");
    EXPECT_GT(start, 0) << "40 regions were coloured before";
    EXPECT_GT(half, start);
    EXPECT_GT(end, half);
    EXPECT_EQ(ColouredPixels(Out(1) / "start.png"), 0) << "a fresh picture is uncoloured";
}

TEST_F(PictureRoadTest, AKilledRunLosesNoFillMadeBeforeTheKill)
{
    ASSERT_TRUE(server->IsRunning());
    int status = RunGame(1, { "--kill-after-fills", "25" });
    // SIGKILL cannot be handled, so the game gets no chance to save on its way out. The 25 fills
    // restored below must have been on disk by then.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    ASSERT_TRUE(EndedWell(RunGame(2, { "--stop-after-fills", "1" })));
    json report = Report(2);
    EXPECT_EQ(report["downloaded"], false);
    EXPECT_EQ(report["restoredAtOpen"], 25);
    // Counts the fills of this run only; the 25 restored ones are reported separately.
    EXPECT_EQ(report["fills"], 1);
}
