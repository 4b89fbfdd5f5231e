// Colours a whole picture through the colouring page's parts as a player would: real taps at
// the number labels of the selected number, the strip handing the selection on, until the
// picture completes. Writes two screen captures under the build folder ("captures/"), half-way
// and at the end, for anyone who wants to look.
#include "app/ColouringScene.h"
#include "colouring/ColorManager.h"
#include "colouring/FillColorMachine.h"
#include "colouring/NumbersListView.h"
#include "colouring/PinchZoom.h"
#include "picturefiles/ColorFileLocalStorage.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedTouches.h"
#include "engine/render/ScreenCapture.h"
#include "tests/colouring/PictureFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

using namespace Logic::ColorLib;

namespace {

class ColouringTestScenePlayTest : public colouring_test::PictureFixture {
protected:
    // Steps frames until `done`, giving the loading workers time; false after a few seconds.
    bool StepUntil(const std::function<bool()>& done)
    {
        for (int frame = 0; frame < 3000 && !done(); ++frame) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
};

TEST_F(ColouringTestScenePlayTest, APictureIsColouredToTheEndByTapsAtItsLabels)
{
    engine::Screen::SetSize(1080, 1920);
    picture_maker::PictureOptions options;
    options.regions = 36;
    options.numbers = 5;
    options.seed = 11;
    // The game's own pictures folder, fixed for the process at its first use.
    const auto folder = std::filesystem::path(ColorFileLocalStorage::Instance().GetBaseFilePath()) / "play";
    const auto made = picture_maker::MakePicture(options, folder);
    ASSERT_TRUE(made);
    const auto& picture = *made;
    int totalRegions = 0;
    for (const auto& number : picture.numbers)
        totalRegions += static_cast<int>(number.regionIds.size());

    bool finished = false;
    std::optional<bool> loaded;
    ColorManager::Instance()->SetUpColorManager(
        "play", 0, 0, [&] { finished = true; }, [&](bool success) { loaded = success; }, nullptr);
    ASSERT_TRUE(StepUntil([&] { return loaded.has_value(); }));
    ASSERT_TRUE(*loaded);

    app::ColouringScene scene(GetEngine());
    scene.Show();
    Step(2);
    scene.machine->WaitForHighlights();
    Step();

    const auto captures = std::filesystem::path(COLOUR_BINARY_DIR) / "captures";
    std::filesystem::create_directories(captures);
    engine::ScriptedTouches touches(GetEngine());
    int taps = 0;
    bool capturedHalf = false;
    while (!finished && taps < 4 * totalRegions) {
        const auto label = scene.LabelScreenPoint(scene.machine->GetSelectNumber());
        ASSERT_TRUE(label) << "selected number " << scene.machine->GetSelectNumber() << " has no label left";
        ASSERT_GT(label->y, scene.pinch->BarLine());
        touches.Tap(*label);
        ++taps;
        // A completed number collapses for 0.3 s; the strip announces the next a frame later,
        // and its highlight runs on the machine's worker.
        StepSeconds(0.4f);
        Step(2);
        scene.machine->WaitForHighlights();
        Step();
        if (!capturedHalf
            && static_cast<int>(ColorManager::Instance()->ColorFiller->GetEditRegionIds().size()) * 2 >= totalRegions) {
            capturedHalf = true;
            EXPECT_TRUE(engine::ScreenCapture::CaptureScreenshot(captures / "colouring-half.png"));
        }
    }
    EXPECT_TRUE(finished);
    EXPECT_EQ(taps, totalRegions);
    EXPECT_TRUE(ColorManager::Instance()->IsFilled());
    EXPECT_TRUE(scene.numbers->GetData()->empty());
    EXPECT_TRUE(engine::ScreenCapture::CaptureScreenshot(captures / "colouring-end.png"));
    EXPECT_TRUE(std::filesystem::exists(captures / "colouring-half.png"));
    ColorManager::Instance()->OnRelease();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}
