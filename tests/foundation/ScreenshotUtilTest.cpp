/*
 * Takes screenshots of a small 64 x 48 screen and checks when they are written, where they go and
 * what size they have. One test runs the capture as a routine that finishes at the end of a frame;
 * the other uses the on-screen control, which hides itself and returns later.
 */
#include "foundation/ScreenshotUtil.h"
#include "engine/core/Screen.h"
#include "engine/routine/Routine.h"
#include "foundation/TextureUtil.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

class ScreenshotUtilTest : public testing_support::EngineFixture {
protected:
    ScreenshotUtilTest() { engine::Screen::SetSize(64, 48); }
    // The screen size is global, so the usual one is restored for later tests.
    ~ScreenshotUtilTest() override { engine::Screen::SetSize(1080, 1920); }
};

TEST_F(ScreenshotUtilTest, CaptureWaitsForTheFrameEndAndWritesTheDefaultFile)
{
    auto* host = engine::GameObject::Create("Host")->AddComponent<ScreenShot>();
    std::string written;
    engine::StartRoutine(host, GameUtil::ScreenshotUtil::Capture([&](const std::string& path) { written = path; }));
    EXPECT_TRUE(written.empty());
    Step();
    EXPECT_EQ(written, GameUtil::ScreenshotUtil::SCREENSHOT_FILE_PATH());
    // The 2 x 2 passed in does not limit the result: the texture takes the size stored in the
    // file.
    auto shot = TextureUtil::LoadTexture2d(written, 2, 2);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->GetWidth(), 64);
    EXPECT_EQ(shot->GetHeight(), 48);
}

TEST_F(ScreenshotUtilTest, DeveloperControlHidesItselfAndComesBack)
{
    auto* control = engine::GameObject::Create("ScreenShotButton")->AddComponent<ScreenShot>();
    Step();
    control->CaptureScreen();
    EXPECT_FALSE(control->GetGameObject()->IsActiveSelf());
    // The file is there without another Step(), in a folder named after the screen size.
    EXPECT_TRUE(std::filesystem::exists(DataPath() / "64x48_" / "Screenshot_1.png"));
    StepSeconds(2.1f, 0.1f);
    EXPECT_TRUE(control->GetGameObject()->IsActiveSelf());
}

}
