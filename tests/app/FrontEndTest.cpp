/*
 * Checks the desktop front end piece by piece: how mouse and wheel become touches, how the command
 * line is parsed, and how the headless and windowed runs end and write their captures. The pointer
 * tests feed a PointerMapper, step the engine by one frame and compare that frame's touches as
 * text, so what is called between two frames matters as much as the values. The run tests set the
 * screen size, load a scene where they need one, run, and then check the return code and the PNG
 * read back from the data folder.
 */
#include "app/DemoScene.h"
#include "app/DesktopWindow.h"
#include "app/HeadlessRun.h"
#include "app/Options.h"
#include "app/PointerMapper.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/gfx/Image.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Routine.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <limits>

using namespace engine;

namespace {

class PointerMapperTest : public testing_support::EngineFixture {
protected:
    InputSystem& GetInput() { return GetEngine().GetService<InputSystem>(); }
    // The touches of the next frame, as "id:phase@x,y".
    std::vector<std::string> Frame()
    {
        // Input given since the last frame becomes touches in this step, so reading them first
        // would show the previous frame.
        Step();
        std::vector<std::string> seen;
        // Indexed by the numeric value of the touch phase, so the order here has to follow that
        // enum.
        const char* phases[] = { "began", "moved", "stationary", "ended", "canceled" };
        // Positions are cut to whole pixels, not rounded: 290.9 is listed as 290.
        for (const auto& t : GetInput().GetTouches())
            seen.push_back(std::to_string(t.fingerId) + ":" + phases[int(t.phase)] + "@"
                + std::to_string(int(t.position.x)) + "," + std::to_string(int(t.position.y)));
        return seen;
    }
    using Touches = std::vector<std::string>;
};

}

TEST_F(PointerMapperTest, MouseIsOneFinger)
{
    app::PointerMapper mouse(GetInput());
    mouse.MouseDown({ 10, 20 }, false);
    EXPECT_EQ(Frame(), (Touches { "0:began@10,20" }));
    mouse.MouseMove({ 15, 25 });
    EXPECT_EQ(Frame(), (Touches { "0:moved@15,25" }));
    mouse.MouseUp();
    EXPECT_EQ(Frame(), (Touches { "0:ended@15,25" }));
    // An ended touch is reported for one frame and is gone in the next.
    EXPECT_EQ(Frame(), Touches {});
    mouse.MouseMove({ 30, 30 }); // hovering is no touch
    EXPECT_EQ(Frame(), Touches {});
}

TEST_F(PointerMapperTest, CtrlDragPinchesAroundWhereItStarted)
{
    app::PointerMapper mouse(GetInput());
    mouse.MouseDown({ 100, 100 }, true);
    // The two fingers start 40 pixels to either side of the pointer: 100 + 40 and 100 - 40.
    // Dragging 30 to the right below widens that to 70, giving 170 and 30 around the same centre.
    EXPECT_EQ(Frame(), (Touches { "1:began@140,100", "2:began@60,100" }));
    mouse.MouseMove({ 130, 100 }); // dragging outwards spreads the fingers
    EXPECT_EQ(Frame(), (Touches { "1:moved@170,100", "2:moved@30,100" }));
    mouse.MouseUp();
    EXPECT_EQ(Frame(), (Touches { "1:ended@170,100", "2:ended@30,100" }));
}

TEST_F(PointerMapperTest, WheelPinchesUntilItRests)
{
    app::PointerMapper mouse(GetInput());
    mouse.Wheel({ 200, 300 }, 1, 0.0);
    EXPECT_EQ(Frame(), (Touches { "1:began@310,300", "2:began@90,300" }));
    mouse.Wheel({ 200, 300 }, -2, 0.1);
    mouse.Tick(0.2);
    Touches closer = Frame();
    // The expected numbers fit a factor of 1.1 per notch on a half distance of 100: one notch up
    // gives 110, two down give 110 / 1.21 = 90.9, so the fingers are at 290.9 and 109.1 before the
    // cut to whole pixels. The tick at 0.2 comes 0.1 s after the last notch and leaves them down.
    EXPECT_EQ(closer, (Touches { "1:moved@290,300", "2:moved@109,300" }));
    // Now 0.26 s have passed since the notch at 0.1, enough for the pinch to count as at rest.
    mouse.Tick(0.36);
    EXPECT_EQ(Frame().size(), 2u); // ended
    EXPECT_EQ(Frame(), Touches {});

    // A click ends a wheel pinch at once and becomes the one finger.
    mouse.Wheel({ 200, 300 }, 1, 1.0);
    // Lets the frame in which the pinch begins go by, so the next one shows just its end and the
    // new finger.
    Frame();
    mouse.MouseDown({ 5, 5 }, false);
    EXPECT_EQ(Frame(), (Touches { "1:ended@310,300", "2:ended@90,300", "0:began@5,5" }));
}

TEST(OptionsTest, ParsesWhatTheScriptsPassAndRejectsTheRest)
{
    std::string error;
    auto options = app::ParseOptions(
        { "--content", "/c", "--headless", "--frames", "30", "--capture", "x.png", "--size", "1080x1920" }, error);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->content, "/c");
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->frames, 30);
    EXPECT_EQ(options->capture, "x.png");
    EXPECT_EQ(options->width, 1080);
    EXPECT_EQ(options->height, 1920);
    EXPECT_TRUE(options->framesGiven);

    auto road = app::ParseOptions({ "--server", "http://127.0.0.1:9/", "--out", "o", "--autoplay", "--stop-after-fills",
                                      "40", "--kill-after-fills", "25", "--verbose" },
        error);
    ASSERT_TRUE(road);
    EXPECT_EQ(road->server, "http://127.0.0.1:9/");
    EXPECT_EQ(road->out, "o");
    EXPECT_TRUE(road->autoplay);
    EXPECT_EQ(road->stopAfterFills, 40);
    EXPECT_EQ(road->killAfterFills, 25);
    EXPECT_TRUE(road->verbose);
    EXPECT_FALSE(road->framesGiven) << "the road runs until it ends";

    // One case per way to fail: a value missing, zero, negative, empty or with trailing letters, a
    // size without its second number, and an unknown option.
    const std::vector<std::vector<std::string>> bad = { { "--frames" }, { "--frames", "0" }, { "--frames", "12x" },
        { "--size", "100" }, { "--size", "0x0" }, { "--seconds", "-1" }, { "--content", "" }, { "--bogus" },
        { "--server", "" }, { "--out" }, { "--stop-after-fills", "0" }, { "--kill-after-fills", "-3" } };
    for (const auto& arguments : bad) {
        SCOPED_TRACE(arguments[0]);
        EXPECT_FALSE(app::ParseOptions(arguments, error));
        EXPECT_FALSE(error.empty());
    }
}

class HeadlessRunTest : public testing_support::EngineFixture { };

// Hosts a routine.
class Waiter : public Component { };

TEST_F(HeadlessRunTest, RunsItsFramesAndWritesTheRequestedCaptures)
{
    Screen::SetSize(270, 480);
    app::RegisterDemoScene(GetEngine());
    GetEngine().LoadScene(app::kDemoSceneName);
    app::HeadlessRun run(GetEngine());
    // A bare name is written to the data folder, where the loop below looks for it; the capture of
    // the last frame is given as a full path.
    run.RequestCapture("first.png");
    run.CaptureLastFrame(DataPath() / "last.png");
    int before = GetEngine().GetFrameCount();
    EXPECT_EQ(run.Run(5), 0);
    EXPECT_EQ(GetEngine().GetFrameCount() - before, 5);
    for (const char* name : { "first.png", "last.png" }) {
        SCOPED_TRACE(name);
        std::ifstream in(DataPath() / name, std::ios::binary);
        std::vector<uint8_t> bytes { std::istreambuf_iterator<char>(in), {} };
        auto image = DecodePng(bytes);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, 270);
        EXPECT_EQ(image->height, 480);
    }

    LogCapture log;
    // The folder does not exist, so the write fails, and the failure has to show in the return
    // code of the next run.
    run.RequestCapture(DataPath() / "missing-folder" / "x.png");
    EXPECT_EQ(run.Run(1), 1);
    EXPECT_TRUE(log.Contains("cannot write the screenshot"));
}

TEST_F(HeadlessRunTest, WithoutAFrameBudgetItRunsUntilQuitOrItsRealTimeIsUp)
{
    // A routine that waits a second of real time, as the road waits for a slow reply: far more
    // frames than any fixed budget of the manual clock would have given it.
    auto* waiter = GameObject::Create("Waiter")->AddComponent<Waiter>();
    bool answered = false;
    const auto started = std::chrono::steady_clock::now();
    // The lambda captures nothing and takes its values as parameters: the lambda object is a
    // temporary that is gone while the routine still waits, whereas parameters live in the
    // coroutine's frame. The flag is passed by reference and has to outlive the routine, which the
    // test's local does.
    engine::StartRoutine(waiter, [](bool& answered, std::chrono::steady_clock::time_point started) -> engine::Routine {
        co_await engine::WaitUntil { [started] {
            return std::chrono::steady_clock::now() - started > std::chrono::seconds(1);
        } };
        answered = true;
        engine::Application::Quit();
    }(answered, started));
    app::HeadlessRun run(GetEngine());
    // Reaching the 30 s limit also returns 0, so the flag checked next is what tells a quit from a
    // timeout.
    EXPECT_EQ(run.Run(std::numeric_limits<int>::max(), 30), 0);
    EXPECT_TRUE(answered) << "the run lasted until the application quit";

    // Nothing quits: the real-time limit ends it.
    const auto limited = std::chrono::steady_clock::now();
    // The quit of the first run must not carry over, or this one would end before its 0.3 s.
    EXPECT_EQ(run.Run(std::numeric_limits<int>::max(), 0.3), 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - limited).count();
    EXPECT_GE(seconds, 0.3);
    EXPECT_LT(seconds, 5);
}

TEST_F(HeadlessRunTest, WindowShowsExactlyTheFramebuffer)
{
    // SDL's dummy video driver in tests: a real window pipeline with nothing on screen.
    Screen::SetSize(90, 160);
    app::RegisterDemoScene(GetEngine());
    GetEngine().LoadScene(app::kDemoSceneName);
    auto window = app::DesktopWindow::Open(90, 160, true);
    ASSERT_TRUE(window);
    auto path = DataPath() / "window.png";
    EXPECT_EQ(window->Run(GetEngine(), 0.2f, path), 0);

    std::ifstream in(path, std::ios::binary);
    auto image = DecodePng(std::vector<uint8_t> { std::istreambuf_iterator<char>(in), {} });
    ASSERT_TRUE(image);
    auto shown = GetEngine().GetService<Renderer>().GetFramebuffer().GetPixels();
    ASSERT_EQ(image->pixels.size(), shown.size());
    // Compared pixel for pixel with the last rendered frame, so scaling, a vertical flip or a
    // colour conversion on the way to the window would fail here.
    EXPECT_EQ(image->pixels, std::vector<Color32>(shown.begin(), shown.end()));
}

TEST_F(HeadlessRunTest, AWindowOfOneColourWritesNoCapture)
{
    // Nothing loaded: the window shows its clear colour alone, as a broken pipeline would.
    Screen::SetSize(90, 160);
    auto window = app::DesktopWindow::Open(90, 160, true);
    ASSERT_TRUE(window);
    auto path = DataPath() / "window.png";
    LogCapture log;
    EXPECT_EQ(window->Run(GetEngine(), 0.1f, path), 1);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(log.Contains("the window shows nothing but #")) << "the reason is logged";
}
