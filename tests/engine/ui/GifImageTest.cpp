#include "engine/ui/GifImage.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/Texture2D.h"
#include "tests/support/EngineFixture.h"
#include "tools/gif-maker/GifWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// One 2 x 2 frame per delay, frame i filled with palette colour i + 1 (red i x 40).
std::vector<uint8_t> Frames(const std::vector<int>& delaysCentiseconds, int repeats)
{
    GifMaker::File file;
    file.width = file.height = 2;
    for (int i = 0; i <= int(delaysCentiseconds.size()); ++i)
        file.palette.push_back({ uint8_t(i * 40), 0, 0 });
    file.repeats = repeats;
    for (size_t i = 0; i < delaysCentiseconds.size(); ++i) {
        GifMaker::Frame frame;
        frame.width = frame.height = 2;
        frame.indices.assign(4, uint8_t(i + 1));
        frame.delayCentiseconds = delaysCentiseconds[i];
        file.frames.push_back(frame);
    }
    return GifMaker::WriteGif(file);
}

class GifImageTest : public testing_support::EngineFixture {
protected:
    ui::GifImage* Make(const std::vector<uint8_t>& bytes)
    {
        auto* gif = GameObject::CreateUI("Gif")->AddComponent<ui::GifImage>();
        EXPECT_TRUE(gif->LoadGif(bytes));
        return gif;
    }
    // The frame the texture shows, told by its red channel.
    static int Shown(const ui::GifImage& gif) { return gif.GetTexture()->GetPixel32(0, 0).r / 40 - 1; }
};

}

// Delays of 0.1, 0.3 and 0.2 s, seen every 0.045 s (a step that never lands on a change):
// each frame shows for its own time, and after the last the first comes again at 0.6 s.
TEST_F(GifImageTest, FramesShowForTheirDelaysAndLoop)
{
    auto* gif = Make(Frames({ 10, 30, 20 }, 0));
    std::string seen;
    for (int step = 0; step < 27; ++step) { // 1.215 s: two plays of 0.6 s
        seen += char('0' + gif->GetFrameIndex());
        EXPECT_EQ(Shown(*gif), gif->GetFrameIndex());
        Step(1, 0.045f);
    }
    // 0: 0-0.1 s, 1: 0.1-0.4 s, 2: 0.4-0.6 s; again from 0.6 s.
    EXPECT_EQ(seen, "000111111222220011111112222");
    EXPECT_EQ(gif->GetPlaysDone(), 2);
    EXPECT_FALSE(gif->IsFinished());
}

TEST_F(GifImageTest, AFileThatPlaysTwiceStopsOnItsLastFrameAndStartsAgainWhenShownAgain)
{
    auto* gif = Make(Frames({ 10, 10 }, 1));
    StepSeconds(1, 0.05f);
    EXPECT_TRUE(gif->IsFinished());
    EXPECT_EQ(gif->GetPlaysDone(), 2);
    EXPECT_EQ(gif->GetFrameIndex(), 1);
    EXPECT_EQ(Shown(*gif), 1);

    gif->GetGameObject()->SetActive(false);
    gif->GetGameObject()->SetActive(true);
    EXPECT_FALSE(gif->IsFinished());
    EXPECT_EQ(gif->GetFrameIndex(), 0);
    EXPECT_EQ(Shown(*gif), 0);
}

TEST_F(GifImageTest, TheLoaderRunsOnlyWhenTheImageFirstShowsAndBadBytesLeaveItEmpty)
{
    auto* object = GameObject::CreateUI("Gif");
    object->SetActive(false);
    auto* gif = object->AddComponent<ui::GifImage>();
    int loads = 0;
    gif->SetAnimationLoader([&] {
        ++loads;
        auto decoded = DecodeGif(Frames({ 10 }, 0));
        return decoded ? std::make_shared<const GifAnimation>(std::move(*decoded)) : nullptr;
    });
    Step();
    EXPECT_EQ(loads, 0);
    object->SetActive(true);
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(gif->GetFrameCount(), 1);

    EXPECT_FALSE(gif->LoadGif(std::vector<uint8_t>(40, 0x47)));
    EXPECT_EQ(gif->GetFrameCount(), 0);
    EXPECT_EQ(gif->GetTexture(), nullptr);
    Step(3); // nothing to play, nothing to fail
}
