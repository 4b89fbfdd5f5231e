/*
 * Tests watermarking, scaling, saving and loading of textures, and also the screen rectangle of a
 * UI element and the label that looks up its own text. Filled supplies pictures of one colour, so
 * a changed pixel is easy to spot. Saving and loading use files under the fixture's data path.
 * Work on worker threads is awaited in real time, and loaded textures additionally need engine
 * frames before their callbacks run.
 */
#include "engine/core/Debug.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "foundation/Localization.h"
#include "foundation/LocalizationText.h"
#include "foundation/RectTransformExtension.h"
#include "foundation/Texture2DExtension.h"
#include "foundation/TextureUtil.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

using GameUtil::Texture2DExtension;

namespace {

std::shared_ptr<engine::Texture2D> Filled(int width, int height, engine::Color32 colour)
{
    auto texture = engine::Texture2D::Create(width, height);
    // The cast comes before the multiplication, so the pixel count is computed as size_t and not
    // as int.
    texture->SetPixels32(std::vector<engine::Color32>(static_cast<size_t>(width) * height, colour));
    texture->Apply();
    return texture;
}

class TextureHelpersTest : public testing_support::EngineFixture { };

TEST_F(TextureHelpersTest, WatermarkBlendsExactlyItsRectangle)
{
    auto source = Filled(1024, 1024, { 0, 0, 0, 255 });
    auto mark = Filled(100, 40, { 255, 255, 255, 255 });
    Texture2DExtension::AddWatermark(*source, *mark);
    int changed = 0, outside = 0;
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1024; ++x) {
            bool white = source->GetPixel32(x, y).r == 255;
            // The mark sits 20 pixels from the right and bottom edges: 1024 - 100 - 20 = 904 is
            // its first column and 904 + 99 = 1003 its last, with rows 20 to 59.
            bool inside = x >= 904 && x <= 1003 && y >= 20 && y <= 59;
            changed += white;
            // Counts disagreement in both directions: a white pixel outside the rectangle and a
            // black one inside it.
            outside += white != inside;
        }
    EXPECT_EQ(changed, 100 * 40);
    EXPECT_EQ(outside, 0);
}

TEST_F(TextureHelpersTest, WatermarkLargerThanThePictureIsClipped)
{
    auto source = Filled(50, 30, { 0, 0, 0, 255 });
    auto mark = Filled(100, 40, { 255, 255, 255, 128 });
    Texture2DExtension::AddWatermark(*source, *mark); // would start at x = -70
    // The start is 50 - 100 - 20 = -70, so columns 0 to 29 and rows 20 to 29 of the picture are
    // covered. White at alpha 128 over black gives 128.
    EXPECT_EQ(source->GetPixel32(0, 29).r, 128);
    EXPECT_EQ(source->GetPixel32(29, 19).r, 0) << "below the 20-row margin stays";
}

TEST_F(TextureHelpersTest, ScalesWithHalvesRoundedToEven)
{
    // 3 * 0.5 = 1.5 lies between 1 and 2 and goes to the even 2, as does the 2.5 checked last.
    auto scaled = Texture2DExtension::GetScaled(*Filled(3, 3, { 10, 20, 30, 255 }), 0.5f, 0.5f);
    EXPECT_EQ(scaled->GetWidth(), 2);
    EXPECT_EQ(scaled->GetHeight(), 2);
    EXPECT_EQ(Texture2DExtension::GetScaled(*Filled(5, 5, {}), 0.5f, 0.5f)->GetWidth(), 2) << "2.5 rounds to 2";
}

TEST_F(TextureHelpersTest, SaveChoosesTheCodecByExactSuffix)
{
    auto texture = Filled(4, 4, { 1, 2, 3, 255 });
    struct Case {
        const char* name;
        uint8_t first;
    };
    // The first byte tells the codecs apart: 0x89 starts a PNG and 0xFF a JPEG. The suffix is
    // compared with its case, so "x.JPG" is written as a PNG.
    const Case cases[] = { { "x.JPG", 0x89 }, { "x.jpg", 0xFF }, { "x.jpeg", 0xFF }, { "x.png", 0x89 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto path = (DataPath() / c.name).string();
        ASSERT_TRUE(Texture2DExtension::Save(*texture, path));
        std::ifstream in(path, std::ios::binary);
        EXPECT_EQ(static_cast<uint8_t>(in.get()), c.first);
        // No temporary file may remain beside the finished one.
        EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    }
    engine::LogCapture capture;
    // The folder does not exist and Save does not create it, so the write fails and is logged.
    EXPECT_FALSE(Texture2DExtension::Save(*texture, (DataPath() / "missing" / "x.png").string()));
    EXPECT_TRUE(capture.Contains("cannot write"));
}

TEST_F(TextureHelpersTest, AsyncLoadAnswersExactlyOnce)
{
    int missingAnswers = 0;
    TextureUtil::LoadTexture2dAsync((DataPath() / "missing.png").string(), [&](auto texture) {
        EXPECT_EQ(texture, nullptr);
        ++missingAnswers;
    });
    EXPECT_EQ(missingAnswers, 1) << "a missing file answers before the call returns";

    std::ofstream(DataPath() / "corrupt.png") << "not an image";
    Texture2DExtension::Save(*Filled(8, 6, { 9, 9, 9, 255 }), (DataPath() / "good.png").string());
    std::vector<std::pair<std::string, bool>> answers;
    // The callback keeps its own copy of name, because it runs after the loop has moved on;
    // answers is shared by reference and must outlive the callbacks.
    for (const char* name : { "corrupt.png", "good.png" })
        TextureUtil::LoadTexture2dAsync((DataPath() / name).string(),
            [&answers, name](auto texture) { answers.emplace_back(name, texture && texture->GetWidth() == 8); });
    EXPECT_TRUE(answers.empty()) << "a file that exists answers in a later frame";
    // The decodes run on workers: step frames in real time until both answered.
    for (int i = 0; i < 2000 && answers.size() < 2; ++i) {
        // The pause gives the workers real time, and the step lets finished results be delivered.
        // The limit of 2000 rounds ends the wait if an answer never comes.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Step(1);
    }
    // A few more frames would bring out a second answer, which the exact comparison below would
    // then reject.
    Step(3);
    // The workers may finish in either order, so the answers are sorted before comparing.
    std::sort(answers.begin(), answers.end());
    EXPECT_EQ(answers, (std::vector<std::pair<std::string, bool>> { { "corrupt.png", false }, { "good.png", true } }));
}

TEST_F(TextureHelpersTest, SaveSpriteWritesTheWholeFileOnAWorker)
{
    auto path = (DataPath() / "thumb.png").string();
    TextureUtil::SaveSprite(path, *Filled(16, 16, { 200, 100, 50, 255 }));
    // The write runs on a pool thread: wait for it in real time, not in frames.
    for (int i = 0; i < 2000 && !std::filesystem::exists(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Loading as soon as the path exists relies on the file appearing there complete. PNG is
    // lossless, so the colour must match exactly.
    auto loaded = TextureUtil::LoadTexture2d(path, 2, 2);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetPixel32(5, 5), (engine::Color32 { 200, 100, 50, 255 }));
}

TEST_F(TextureHelpersTest, ScreenRectOfAnOverlayElement)
{
    auto* canvasObject = engine::GameObject::CreateUI("Canvas");
    canvasObject->AddComponent<engine::ui::Canvas>();
    auto* panel = engine::GameObject::CreateUI("Panel", canvasObject)->GetRectTransform();
    panel->SetSizeDelta({ 200.5f, 100 });
    panel->SetAnchoredPosition({ 0, 0 });
    Step();
    // The panel is centred on 1080 x 1920, so its left edge is 540 - 100.25 = 439.75 and its lower
    // edge 960 - 50 = 910. The result is in whole pixels: x becomes 440 and the width 200.
    auto rect = GameUtil::RectTransformExtension::GetScreenRect(*panel);
    EXPECT_FLOAT_EQ(rect.width, 200);
    EXPECT_FLOAT_EQ(rect.height, 100);
    EXPECT_FLOAT_EQ(rect.x, 440);
    EXPECT_FLOAT_EQ(rect.y, 910);
}

TEST_F(TextureHelpersTest, LocalizationTextReplacesOnlyWithAFoundText)
{
    auto& table = *BaseFramework::Localization::Instance();
    // The table is a shared instance, so it is reset here and again at the end to keep its entries
    // away from other tests.
    table.ResetForTests();
    table.Init("title,Hello", "en");
    auto* found = engine::GameObject::CreateUI("Found");
    // Switched off before the component is added, so the lookup waits until the object is shown
    // and the authored text can be checked first.
    found->SetActive(false);
    found->AddComponent<engine::ui::Text>()->SetText("authored");
    found->AddComponent<BaseFramework::LocalizationText>("title");
    auto* missing = engine::GameObject::CreateUI("Missing");
    missing->AddComponent<engine::ui::Text>()->SetText("authored");
    missing->AddComponent<BaseFramework::LocalizationText>("nothing");
    EXPECT_EQ(found->GetComponent<engine::ui::Text>()->GetText(), "authored") << "not yet shown";
    found->SetActive(true);
    EXPECT_EQ(found->GetComponent<engine::ui::Text>()->GetText(), "Hello");
    // This object was active from the start, so its lookup has already run and, finding no
    // "nothing" entry, left the text alone.
    EXPECT_EQ(missing->GetComponent<engine::ui::Text>()->GetText(), "authored");
    table.ResetForTests();
}

}
