#include "app/DesktopWindow.h"
#include "app/StartUp.h"
#include "colouring/ColorManager.h"
#include "colouring/ColorPaintTemplate.h"
#include "colouring/FillColorMachine.h"
#include "colouring/NumberBean.h"
#include "colouring/NumberItemView.h"
#include "colouring/PinchZoom.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/render/Renderer.h"
#include "screens/BaseItemView.h"
#include "screens/HomeManager.h"
#include "screens/HonorClaim.h"
#include "host/AdNetworkPluginsOverlay.h"
#include "services/ImageItemBean.h"
#include "tests/app/window/VirtualDisplay.h"
#include "tests/support/ContentServerProcess.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <thread>

namespace {

using engine::Rect;
using engine::Vector2;
using Logic::ColorLib::ColorManager;
using Logic::ColorLib::PinchZoom;
using Logic::ColorLib::Machine::FillColorMachine;
using Logic::ColorLib::View::NumberItemView;
using Logic::Scripts::Home::Base::ImageItemBean;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// A screen rectangle of a UI object (overlay canvases: world units are screen pixels).
Rect ScreenRect(engine::GameObject* object)
{
    auto corners = object->GetRectTransform()->GetWorldCorners();
    return Rect(corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y);
}

// An active descendant named `name`, depth first.
engine::GameObject* FindActive(engine::GameObject* object, const std::string& name)
{
    for (int i = 0; i < object->GetChildCount(); ++i) {
        auto* child = object->GetChild(i);
        if (!child->IsActiveSelf())
            continue;
        if (child->GetName() == name)
            return child;
        if (auto* found = FindActive(child, name))
            return found;
    }
    return nullptr;
}

bool OnScreen(const Rect& r)
{
    return r.width > 0 && r.height > 0 && r.x >= 0 && r.y >= 0 && r.XMax() <= kWidth && r.YMax() <= kHeight;
}

// The whole game in its desktop window on a virtual display, against our content server, driven
// by the X server's mouse: what SDL gets from it goes the window's own way to the game.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!display.IsRunning())
            GTEST_SKIP() << "no virtual display: " << display.Problem();
        const auto source = std::filesystem::path(COLOUR_SOURCE_DIR);
        std::filesystem::copy(source / "content", Content(), std::filesystem::copy_options::recursive);
        std::filesystem::remove(Content() / "settings/AppSetting.local.json");
        const nlohmann::json keys = { { "decryptAes", "0123456789abcdef" }, { "decryptZip", "window-zip-password" },
            { "decryptAesIdConfig", "fedcba9876543210" }, { "quellAnalyzesSecretAndroid", "abcdefghijklmnop" },
            { "quellBiSecretAndroid", "ponmlkjihgfedcba" }, { "realNetTime", false } };
        std::ofstream(Content() / "settings/AppSetting.local.json") << keys.dump();
        server = std::make_unique<testing_support::ContentServerProcess>(
            source / "content/server", Content() / "settings/AppSetting.json");
        ASSERT_TRUE(server->IsRunning());
        // Every address of the settings on the content server, as `--server` does.
        auto settings = keys;
        for (const char* url : { "urlHttpBase", "urlHttpBaseDebug" })
            settings[url] = server->BaseUrl();
        for (const char* url : { "urlIdConfig", "urlIdConfigDebug" })
            settings[url] = server->BaseUrl() + "adconfig";
        settings["quellAnalyzeUrl"] = server->BaseUrl() + "track";
        settings["quellBiUrl"] = server->BaseUrl() + "abtest";
        std::ofstream(Content() / "settings/AppSetting.local.json") << settings.dump();

        setenv("DISPLAY", display.Name().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        std::filesystem::create_directories(Data());
        engine::Application::SetPersistentDataPath(Data());
        engine::Application::SetStreamingAssetsPath(Content() / "streaming");
        engine::Application::SetDataPath(Content());
        engine::Screen::SetSize(kWidth, kHeight);
        window = app::DesktopWindow::Open(kWidth, kHeight, false);
        ASSERT_TRUE(window) << "SDL opens no window on " << display.Name();
        ASSERT_TRUE(display.UseSdlWindow(window->GetWindowId()));
        game = std::make_unique<engine::Engine>(engine::EngineConfig { engine::ClockMode::Wall });
        game->GetService<engine::Renderer>();
        // As the game starts with a window: what lives outside the scenes, then the first scene.
        std::string error;
        ASSERT_TRUE(app::StartUp(error)) << error;
        app::LoadFirstScene(*game);
        window->Begin(*game);
        running = true;
    }
    void TearDown() override
    {
        if (running)
            window->End();
        game.reset();
        window.reset();
        unsetenv("SDL_VIDEODRIVER");
    }

    std::filesystem::path Content() const { return _folder.Path() / "content"; }
    std::filesystem::path Data() const { return _folder.Path() / "data"; }

    // Frames at the window's pace until `done`; false when the window closed or `seconds` passed.
    bool RunUntil(const std::function<bool()>& done, double seconds = 20)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            if (!window->Frame()) {
                running = false;
                window->End();
                return done();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        return true;
    }
    void Wait(double seconds)
    {
        RunUntil([] { return false; }, seconds);
    }
    // A click as a hand makes it: over the point, press, a moment, release.
    void Click(Vector2 screenPoint)
    {
        display.MoveTo(static_cast<int>(screenPoint.x), kHeight - 1 - static_cast<int>(screenPoint.y));
        Wait(0.05);
        display.Button(1, true);
        Wait(0.1);
        display.Button(1, false);
        Wait(0.1);
    }

    // Waits for the home with a picture cell of a locked (`locked`) or free picture on screen,
    // closes the first run's honor pop-up over it, and answers the cell.
    Logic::Scripts::ListView::BaseItemView* OpenHome(bool locked)
    {
        Logic::Scripts::ListView::BaseItemView* cell = nullptr;
        auto find = [&] {
            cell = nullptr;
            for (auto* view : game->FindObjectsOfType<Logic::Scripts::ListView::BaseItemView>()) {
                auto picture = std::dynamic_pointer_cast<ImageItemBean>(view->ItemBean);
                if (view->IsActiveAndEnabled() && picture && picture->IsNeedReward() == locked
                    && OnScreen(ScreenRect(view->GetGameObject()))) {
                    cell = view;
                    return true;
                }
            }
            return false;
        };
        if (!RunUntil(find))
            return nullptr;
        Wait(1); // the grid settles
        // A first run has the login honor to claim: its pop-up comes over the home and is closed.
        for (auto* claim : game->FindObjectsOfType<Logic::Scripts::V2::Honor::HonorClaim>()) {
            auto* close = claim->IsActiveAndEnabled() ? FindActive(claim->GetGameObject(), "Close") : nullptr;
            if (!close)
                continue;
            Click(ScreenRect(close).Center());
            EXPECT_TRUE(RunUntil([&] { return !claim->IsActiveAndEnabled(); }, 5)) << "the honor pop-up did not close";
            Wait(0.5);
        }
        return find() ? cell : nullptr;
    }
    // The picture the home opened last, while its colouring screen is up.
    std::string OpenedPicture() const
    {
        auto* home = game->FindObjectOfType<HomeManager>();
        auto bean = home && Machine() ? home->GetCurrentColorBean() : nullptr;
        return bean ? bean->id.value_or("") : "";
    }
    FillColorMachine* Machine() const { return game->FindObjectOfType<FillColorMachine>(); }
    // The strip's cell of an open number other than the selected one, fully on screen.
    NumberItemView* AnotherNumber() const
    {
        auto* machine = Machine();
        for (auto* cell : game->FindObjectsOfType<NumberItemView>()) {
            const auto& bean = cell->GetNumberBean();
            if (cell->IsActiveAndEnabled() && bean && !bean->Filled() && machine
                && bean->Number != machine->GetSelectNumber() && OnScreen(ScreenRect(cell->GetGameObject())))
                return cell;
        }
        return nullptr;
    }
    int Filled() const
    {
        auto& filler = ColorManager::Instance()->ColorFiller;
        return filler ? static_cast<int>(filler->GetEditRegionIds().size()) : 0;
    }

    VirtualDisplay display;
    std::unique_ptr<testing_support::ContentServerProcess> server;
    std::unique_ptr<app::DesktopWindow> window;
    std::unique_ptr<engine::Engine> game;
    bool running = false;

private:
    testing_support::TempFolder _folder;
};

}

// One game per process, as a player runs it: its services are process-wide, so the whole road
// is one test. A locked picture through its rewarded video, a number of the strip, a region, the
// wheel, and the window's close button, all through the X server's mouse.
TEST_F(WindowTest, TheMouseUnlocksAPictureChoosesANumberFillsARegionAndClosingKeepsTheFill)
{
    auto* cell = OpenHome(true);
    ASSERT_TRUE(cell) << "the home shows no locked picture";
    const auto picture = std::dynamic_pointer_cast<ImageItemBean>(cell->ItemBean);
    const std::string id = picture->id.value_or("");
    auto* ads = window->GetAdOverlay();
    ASSERT_TRUE(ads);
    auto closeButton = [&] {
        auto rect = ads->CloseButtonScreenRect();
        return rect ? rect->Center() : Vector2 { -1, -1 };
    };

    // Closed at once: no reward, the picture stays locked and closed.
    Click(ScreenRect(cell->GetGameObject()).Center());
    ASSERT_TRUE(RunUntil([&] { return ads->FullScreenFormat() == host::AdFormat::RewardVideo; }, 5))
        << "a click on a locked picture showed no rewarded video";
    Click(closeButton());
    EXPECT_TRUE(RunUntil([&] { return !ads->TakesPointer(); }, 5)) << "the video's Close did not close it";
    Wait(1);
    EXPECT_TRUE(picture->IsNeedReward());
    EXPECT_EQ(OpenedPicture(), "") << "a video closed early opened the picture";

    // Watched to the end of its countdown: the picture opens, unlocked.
    Click(ScreenRect(cell->GetGameObject()).Center());
    ASSERT_TRUE(RunUntil([&] { return ads->FullScreenFormat() == host::AdFormat::RewardVideo; }, 5));
    ASSERT_TRUE(RunUntil([&] { return ads->SecondsLeft() <= 0; }, 10));
    Click(closeButton());
    EXPECT_TRUE(RunUntil([&] { return OpenedPicture() == id; }, 10)) << "the rewarded close did not open " << id;
    EXPECT_FALSE(picture->IsNeedReward()) << "the picture is still locked";

    // Its colouring screen, with the first open number chosen for the player.
    ASSERT_TRUE(RunUntil([&] { return Machine() && Machine()->GetSelectNumber() > 0 && AnotherNumber(); }))
        << "the picture's colouring screen did not open with its numbers strip";
    Wait(1); // the strip and the picture slide in
    const int first = Machine()->GetSelectNumber();
    auto* number = AnotherNumber();
    ASSERT_TRUE(number);
    const int chosen = number->GetNumberBean()->Number;
    ASSERT_NE(chosen, first);
    Click(ScreenRect(number->GetGameObject()).Center());
    EXPECT_TRUE(RunUntil([&] { return Machine()->GetSelectNumber() == chosen; }, 5))
        << "a click on number " << chosen << " of the strip did not choose it; chosen: " << Machine()->GetSelectNumber();

    // A region of the chosen number, clicked at its label.
    auto* pinch = game->FindObjectOfType<PinchZoom>();
    ASSERT_TRUE(pinch);
    Machine()->WaitForHighlights();
    auto label = Logic::Scripts::Color::LabelScreenPoint(*pinch, Machine()->GetSelectNumber());
    ASSERT_TRUE(label);
    const int before = Filled();
    const int numberFilledBefore = number->GetNumberBean()->CurrentAreaCount;
    Click(*label);
    ASSERT_TRUE(RunUntil([&] { return Filled() == before + 1; }, 5)) << "the click at the label filled nothing";
    EXPECT_EQ(number->GetNumberBean()->CurrentAreaCount, numberFilledBefore + 1) << "a region of another number filled";

    // The wheel zooms the picture in, as a spreading pinch.
    const float zoom = pinch->GetZoom();
    display.MoveTo(kWidth / 2, kHeight / 2);
    for (int notch = 0; notch < 3; ++notch) {
        display.Button(4, true);
        display.Button(4, false);
        Wait(0.05);
    }
    EXPECT_TRUE(RunUntil([&] { return pinch->GetZoom() > zoom * 1.1f; }, 3)) << "zoom stayed " << pinch->GetZoom();

    // Closing the window ends the game after the pause, which saves the fills.
    const auto editFile = ColorManager::Instance()->ColorFiller->GetImageBean().EditFile;
    const auto fills = ColorManager::Instance()->ColorFiller->GetEditRegionIds();
    display.AskWindowToClose();
    EXPECT_TRUE(RunUntil([&] { return !running; }, 5)) << "the window did not close";
    std::ifstream in(editFile);
    std::string saved { std::istreambuf_iterator<char>(in), {} };
    std::string expected;
    for (int region : fills)
        expected += (expected.empty() ? "" : ",") + std::to_string(region);
    EXPECT_EQ(saved, expected) << "the pause before quitting saves the filled regions";
}
