/*
 * Plays the built game from outside and judges it by what it leaves behind: its exit status, the
 * road.json report, the PNG captures and the requests the content server recorded. The fixture
 * copies the content into a temporary folder, adds test keys and starts the server; StartGame then
 * spawns the executable and Wait collects its status. Runs of one test share a data folder but
 * have output folders of their own, so a second run shows what the first one saved. Captures are
 * judged by counting pixels in areas given as shares of the picture, not by comparing with stored
 * images.
 */
#include "engine/gfx/Image.h"
#include "tests/support/ContentServerProcess.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

// POSIX leaves this declaration to the program; it is handed to posix_spawn so that the game
// inherits the test's environment.
extern char** environ;

namespace {

using nlohmann::json;

// Written as the local settings of the copied content, the folder both the server's settings file
// and the game's content come from, so the two sides work with the same keys.
const json kKeys = { { "decryptAes", "0123456789abcdef" }, { "decryptZip", "road-zip-password" },
    { "decryptAesIdConfig", "fedcba9876543210" }, { "quellAnalyzesSecretAndroid", "abcdefghijklmnop" },
    { "quellBiSecretAndroid", "ponmlkjihgfedcba" }, { "realNetTime", false } };

// A part of a capture, in shares of its width and height from the bottom left corner.
struct Area {
    // The defaults cover the whole capture, which is what the counting methods use when no area is
    // given.
    float left = 0, bottom = 0, right = 1, top = 1;
};

// The tab bar along the bottom of the home, and the picture area of the colouring screen
// between its numbers strip and its top bar.
constexpr float kTabBar = 160.0f / 1920;
constexpr Area kPictureArea { 0, 210.0f / 1920, 1, 1 - 270.0f / 1920 };
constexpr engine::Color32 kSelectedTab { 242, 89, 115, 255 };
// The library's picture grid under the banners, and its first cell.
constexpr Area kPictureGrid { 0, kTabBar, 1, 0.7f };
constexpr Area kFirstCell { 0.03f, 0.46f, 0.46f, 0.69f };

class Capture {
public:
    // A file that is missing or cannot be decoded leaves the image empty: IsValid is then false
    // and every count is 0.
    explicit Capture(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::vector<uint8_t> bytes { std::istreambuf_iterator<char>(in), {} };
        if (auto image = engine::DecodePng(bytes))
            _image = std::move(*image);
    }
    bool IsValid() const { return _image.width > 0; }

    template <typename Test> int Count(Area area, Test test) const
    {
        int count = 0;
        // Row 0 is the bottom one. The upper bounds are exclusive, so neighbouring areas share no
        // pixel: in a capture 1080 wide, tab 0 takes columns 0 to 269 and tab 1 columns 270 to
        // 539. The picture area of one 1920 high is rows 210 to 1649.
        for (int y = int(area.bottom * _image.height); y < int(area.top * _image.height); ++y)
            for (int x = int(area.left * _image.width); x < int(area.right * _image.width); ++x)
                count += test(_image.pixels[size_t(x + y * _image.width)]);
        return count;
    }
    // Pixels that are coloured: neither paper white nor line black nor grey.
    int Coloured(Area area = {}) const
    {
        return Count(area, [](engine::Color32 p) {
            // The distance between the strongest and the weakest channel: 0 for white, black and
            // any grey, but 242 - 89 = 153 for the selected tab's colour. The margin of 40 leaves
            // out faint tints.
            return std::max({ p.r, p.g, p.b }) - std::min({ p.r, p.g, p.b }) > 40;
        });
    }
    // Pixels of lines and text.
    int Dark(Area area = {}) const
    {
        // The channels average below 100.
        return Count(area, [](engine::Color32 p) { return p.r + p.g + p.b < 3 * 100; });
    }
    int Near(engine::Color32 colour, Area area = {}) const
    {
        return Count(area, [colour](engine::Color32 p) {
            // Each channel may be off by up to 29, which allows for blended edges.
            return std::abs(p.r - colour.r) < 30 && std::abs(p.g - colour.g) < 30 && std::abs(p.b - colour.b) < 30;
        });
    }
    // The share of pixels of `area` that differ clearly from the same pixel of `other`.
    double Differs(const Capture& other, Area area = {}) const
    {
        // Captures of different sizes count as wholly different; comparing them pixel by pixel
        // would read past the end of the smaller one.
        if (other._image.width != _image.width || other._image.height != _image.height)
            return 1;
        int count = 0;
        int total = 0;
        for (int y = int(area.bottom * _image.height); y < int(area.top * _image.height); ++y)
            for (int x = int(area.left * _image.width); x < int(area.right * _image.width); ++x) {
                const auto& a = _image.pixels[size_t(x + y * _image.width)];
                const auto& b = other._image.pixels[size_t(x + y * _image.width)];
                // The three channel differences are added up, so a shift of 20 in each, 60 in all,
                // still counts as the same.
                count += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60;
                ++total;
            }
        // An area without pixels gives 0 instead of a division by zero.
        return total ? double(count) / double(total) : 0;
    }
    // The column of the tab bar whose title shows the selected colour, or -1.
    int SelectedTab() const
    {
        int selected = -1;
        for (int tab = 0; tab < 4; ++tab)
            if (Near(kSelectedTab, { tab / 4.0f, 0, (tab + 1) / 4.0f, kTabBar }) > 20)
                selected = selected == -1 ? tab : -2;
        return selected;
    }

private:
    engine::Image _image;
};

// The game's executable against our content server, each run a separate process on one data
// folder, as a player starting the game again would see it.
class PictureRoadTest : public ::testing::Test {
protected:
    PictureRoadTest()
    {
        const auto source = std::filesystem::path(COLOUR_SOURCE_DIR);
        // The content is copied because the next lines change its settings, which must not touch
        // the source tree.
        std::filesystem::copy(source / "content", Content(), std::filesystem::copy_options::recursive);
        std::filesystem::remove(Content() / "settings/AppSetting.local.json");
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the server starts.
        std::ofstream(Content() / "settings/AppSetting.local.json") << kKeys.dump();
        server = std::make_unique<testing_support::ContentServerProcess>(
            source / "content/server", Content() / "settings/AppSetting.json");
    }

    std::filesystem::path Content() const { return _folder.Path() / "content"; }
    // The same for every run of a test, unlike the output folder: this is where a later run finds
    // the earlier one's work.
    std::filesystem::path Data() const { return _folder.Path() / "data"; }
    std::filesystem::path Out(int run) const { return _folder.Path() / ("out" + std::to_string(run)); }

    // With `relative`, the game starts in the test's folder and is given its folders relative
    // to it, as a player typing them would.
    pid_t StartGame(int run, std::vector<std::string> extra = {}, bool relative = false)
    {
        auto folder = [&](const std::filesystem::path& path) {
            return (relative ? std::filesystem::relative(path, _folder.Path()) : path).string();
        };
        std::vector<std::string> arguments { std::string(COLOUR_BINARY_DIR) + "/colour-game", "--headless", "--content",
            folder(Content()), "--data", folder(Data()), "--server", server->BaseUrl(), "--out", folder(Out(run)) };
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        // These pointers lead into the strings of the vector above, so it must not change from
        // here until the spawn; that is why the extra arguments are added first. The list has to
        // end with a null pointer.
        for (auto& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Changes the folder in the child alone; the test process stays where it is. The
        // executable's own path does not go through the conversion to relative paths.
        if (relative)
            posix_spawn_file_actions_addchdir_np(&actions, _folder.Path().c_str());
        pid_t pid = 0;
        // posix_spawn returns 0 or an error number. On failure the caller gets -1, which Wait
        // passes on as a failed run.
        const bool started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        return started ? pid : -1;
    }
    static int Wait(pid_t pid)
    {
        int status = 0;
        // A pid of -1 must not reach waitpid, where it means any child and could collect another
        // process. The -1 returned instead reads as neither a normal exit nor a death by signal,
        // so both kinds of check fail on it.
        if (pid <= 0 || waitpid(pid, &status, 0) != pid)
            return -1;
        return status;
    }
    // The wait status of one headless run.
    int RunGame(int run, std::vector<std::string> extra = {}, bool relative = false)
    {
        return Wait(StartGame(run, std::move(extra), relative));
    }
    json Report(int run) const
    {
        std::ifstream in(Out(run) / "road.json");
        // Without a report this is null, and with a broken one a discarded value; neither is an
        // object, which the first test asserts before reading fields.
        return in ? json::parse(in, nullptr, false) : json();
    }
    int Requests(const std::string& prefix) const
    {
        int count = 0;
        for (const auto& request : server->Requests())
            count += request.value("path", "").rfind(prefix, 0) == 0;
        return count;
    }
    Capture Shot(int run, const std::string& name) const { return Capture(Out(run) / name); }

    std::unique_ptr<testing_support::ContentServerProcess> server;

private:
    testing_support::TempFolder _folder;
};

// The exit code means something only after a normal exit, so that is checked first.
bool EndedWell(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

}

TEST_F(PictureRoadTest, WalksTheGameThroughTheHomeAndASecondRunFindsItsWorkKept)
{
    ASSERT_TRUE(server->IsRunning());
    ASSERT_TRUE(EndedWell(RunGame(1)));
    json first = Report(1);
    ASSERT_TRUE(first.is_object());
    EXPECT_EQ(first["result"], "finished");
    EXPECT_GE(Requests("/abtest"), 1) << "the first scene's A/B client asks for its configuration";
    ASSERT_EQ(first["pictures"].size(), 2u);
    const json one = first["pictures"][0];
    const json two = first["pictures"][1];
    EXPECT_EQ(one["downloaded"], true);
    EXPECT_EQ(one["restoredAtOpen"], 0);
    EXPECT_GT(one["regions"].get<int>(), 0);
    // Half is rounded up: of 7 regions, 4 are filled before leaving and must be back on reopening.
    EXPECT_EQ(one["restoredAtReopen"], (one["regions"].get<int>() + 1) / 2) << "left half-way, reopened as left";
    // Restored regions do not count as fills: with 7 regions, 4 fills before leaving and 3 after
    // reopening make 7.
    EXPECT_EQ(one["fills"], one["regions"]);
    EXPECT_EQ(one["filled"], one["regions"]);
    EXPECT_EQ(one["finished"], true);
    EXPECT_EQ(one["openedFinished"], false);
    EXPECT_EQ(one["shownFinished"], true) << "its home cell shows it finished";
    EXPECT_EQ(first["finished"], true);
    EXPECT_EQ(first["rateUs"], true) << "the second return of the day asks for a rating";
    EXPECT_EQ(two["locked"], true);
    EXPECT_EQ(two["unlocked"], true) << "through the rewarded video";
    EXPECT_EQ(two["finished"], false);
    EXPECT_EQ(two["filled"], (two["regions"].get<int>() + 1) / 2);
    EXPECT_EQ(first["fills"], one["fills"].get<int>() + two["fills"].get<int>());
    EXPECT_EQ(first["downloaded"], true);

    // Every capture the report names exists and shows its screen.
    std::set<std::string> named;
    // Collected in a set, so the order of the captures in the report does not matter.
    for (const auto& name : first["captures"])
        named.insert(name.get<std::string>());
    for (const char* name : { "start-screen.png", "home-0.png", "home-1.png", "home-2.png", "home-3.png", "theme.png",
             "honors.png", "colour-start.png", "colour-half.png", "colour-end.png", "finish.png", "rate-us.png",
             "home-finished.png", "second-start.png", "second-half.png" }) {
        EXPECT_TRUE(named.contains(name)) << name;
        EXPECT_TRUE(Shot(1, name).IsValid()) << name;
    }
    const auto start = Shot(1, "start-screen.png");
    for (engine::Color32 quarter : { engine::Color32 { 242, 89, 115, 255 }, engine::Color32 { 250, 191, 64, 255 },
             engine::Color32 { 77, 179, 140, 255 }, engine::Color32 { 77, 140, 230, 255 } })
        EXPECT_GT(start.Near(quarter, { 0.25f, 0.4f, 0.75f, 0.8f }), 500) << "the start screen's icon";
    for (int tab = 0; tab < 4; ++tab)
        EXPECT_EQ(Shot(1, "home-" + std::to_string(tab) + ".png").SelectedTab(), tab);
    EXPECT_EQ(Shot(1, "home-finished.png").SelectedTab(), 0);
    // Compares the same cell before and after colouring; the tab check above makes sure that both
    // captures show the library.
    EXPECT_GT(Shot(1, "home-finished.png").Differs(Shot(1, "home-0.png"), kFirstCell), 0.3)
        << "the first cell shows the picture as coloured";
    EXPECT_GT(Shot(1, "home-0.png").Dark(kPictureGrid), 5000) << "the library's pictures (their line art)";
    EXPECT_GT(Shot(1, "theme.png").Differs(Shot(1, "home-1.png")), 0.3) << "the theme page covers the tab";
    // The overlay covers the whole home and lists the honors: their titles, counts and bars.
    const auto honors = Shot(1, "honors.png");
    EXPECT_EQ(honors.SelectedTab(), -1) << "no tab bar over the honors";
    // A looser limit than the one Dark uses, a sum below 384 instead of 300, so mid-dark text
    // counts as well.
    EXPECT_GT(honors.Count({ 0, 0.05f, 1, 0.8f }, [](engine::Color32 p) { return p.r + p.g + p.b < 3 * 128; }), 3000)
        << "the honors list is filled";
    EXPECT_GT(Shot(1, "finish.png").Differs(Shot(1, "colour-end.png")), 0.2) << "the finish panel";
    EXPECT_GT(Shot(1, "finish.png").Coloured({ 0.1f, 0.35f, 0.9f, 0.82f }), 50000) << "showing the coloured picture";
    EXPECT_GT(Shot(1, "rate-us.png").Differs(Shot(1, "home-finished.png")), 0.1) << "the rate dialog";
    // The same area in all three captures, without the numbers strip and the top bar, whose
    // colours would otherwise be counted as fills.
    const int uncoloured = Shot(1, "colour-start.png").Coloured(kPictureArea);
    const int half = Shot(1, "colour-half.png").Coloured(kPictureArea);
    const int end = Shot(1, "colour-end.png").Coloured(kPictureArea);
    EXPECT_EQ(uncoloured, 0) << "a fresh picture is uncoloured";
    EXPECT_GT(half, 0);
    EXPECT_GT(end, half);

    // The same data folder again: nothing is fetched, the finished picture opens finished and
    // the one left half-way opens where it was left.
    server->ClearRequests();
    // The relative paths lead to the same data folder, so this run also shows that they are
    // resolved correctly.
    ASSERT_TRUE(EndedWell(RunGame(2, {}, true)));
    json second = Report(2);
    EXPECT_EQ(second["result"], "finished");
    ASSERT_EQ(second["pictures"].size(), 2u);
    EXPECT_EQ(second["pictures"][0]["id"], one["id"]);
    EXPECT_EQ(second["pictures"][0]["downloaded"], false);
    EXPECT_EQ(second["pictures"][0]["restoredAtOpen"], one["regions"]);
    EXPECT_EQ(second["pictures"][0]["finished"], true);
    EXPECT_EQ(second["pictures"][0]["openedFinished"], true) << "straight to its finish page";
    EXPECT_EQ(second["pictures"][0]["fills"], 0);
    EXPECT_EQ(second["pictures"][1]["id"], two["id"]);
    EXPECT_EQ(second["pictures"][1]["downloaded"], false);
    EXPECT_EQ(second["pictures"][1]["restoredAtOpen"], two["filled"]);
    EXPECT_EQ(second["pictures"][1]["unlocked"], true) << "unlocked for good";
    EXPECT_EQ(second["downloaded"], false);
    EXPECT_EQ(Requests("/zip/"), 0) << "the pictures' files were already there";
    // The home shows the pictures from the device's files this time: the finished one in its
    // colours, as the first run left the home.
    EXPECT_GT(Shot(2, "home-0.png").Dark(kPictureGrid), 5000);
    // A small share may differ, as the cell is now drawn from the files on the device.
    EXPECT_LT(Shot(2, "home-0.png").Differs(Shot(1, "home-finished.png"), kFirstCell), 0.05);
}

TEST_F(PictureRoadTest, AKilledRunLosesNoFillMadeBeforeTheKill)
{
    ASSERT_TRUE(server->IsRunning());
    int status = RunGame(1, { "--kill-after-fills", "25" });
    // SIGKILL cannot be caught, so the game had no chance to save on its way out: what the next
    // run restores was already stored when each fill was made.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    // One more fill is enough: the report then tells the 25 restored regions from the 1 made in
    // this run.
    ASSERT_TRUE(EndedWell(RunGame(2, { "--stop-after-fills", "1" })));
    json report = Report(2);
    EXPECT_EQ(report["result"], "stopped");
    ASSERT_EQ(report["pictures"].size(), 1u);
    EXPECT_EQ(report["pictures"][0]["downloaded"], false);
    EXPECT_EQ(report["pictures"][0]["restoredAtOpen"], 25);
    EXPECT_EQ(report["pictures"][0]["fills"], 1);
    EXPECT_EQ(report["finished"], false);
    EXPECT_EQ(report["downloaded"], false);
}

TEST_F(PictureRoadTest, ASlowContentServerDoesNotEndTheRun)
{
    ASSERT_TRUE(server->IsRunning());
    // Every answer of the first seconds comes 8 s late: the start waits for them in real time.
    server->SetFaults({ { "delayMs", 8000 } });
    // Started without waiting, because the delay has to be lifted while the game is running.
    const pid_t game = StartGame(1, { "--stop-after-fills", "3" });
    // Longer than the 8 s delay, so a late answer can arrive and be used before the server turns
    // fast again.
    std::this_thread::sleep_for(std::chrono::seconds(10));
    server->SetFaults(json::object());
    ASSERT_TRUE(EndedWell(Wait(game)));
    json report = Report(1);
    EXPECT_EQ(report["result"], "stopped");
    EXPECT_EQ(report["fills"], 3);
}
