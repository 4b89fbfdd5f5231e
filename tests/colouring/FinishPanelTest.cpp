#include "colouring/FinishColorPanel.h"
#include "colouring/FinishColorPanelTemplate.h"
#include "picturefiles/ColorAndroidHelper.h"
#include "picturefiles/ColorFileLocalStorage.h"
#include "picturefiles/ImageBean.h"
#include "picturefiles/PluginHelper.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/FileIo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/gfx/Image.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/BurstEffect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GifImage.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "foundation/CountdownCounter.h"
#include "foundation/Localization.h"
#include "foundation/MessageItemView.h"
#include "foundation/MessageManager.h"
#include "foundation/SoundManager.h"
#include "foundation/Texture2DExtension.h"
#include "host/PictureHelpers.h"
#include "host/SystemStandIns.h"
#include "services/HonorManager.h"
#include "services/ImageItemBean.h"
#include "services/ImageRewardManager.h"
#include "services/MyWorkManger.h"
#include "tests/ads/placements/PlacementFixture.h"
#include "tools/picture-maker/PictureMaker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using Logic::ColorLib::ImageBean;
using Logic::ColorLib::ImageType;
using Logic::Scripts::Color::FinishColorPanel;
using Logic::Scripts::Manger::ImageRewardManager;
using Logic::Scripts::Manger::SoundManager;
using Logic::Scripts::V2::Honor::Logic::HonorManager;
namespace fs = std::filesystem;
using namespace placements_test;

// One key and text per line, split at the comma. The {0} in the last two texts is where the count
// or the percentage goes, so ten pictures read "Finished 10 pictures".
const char* kTexts = "share_success,Shared!\nshare_failed,No share\ndownload_success,Saved\n"
                     "download_error_tips,Not saved\nerror_no_ads,No video\n"
                     "text_finish_count,Finished {0} pictures\ntext_beat,Better than {0}";

// The id and the key differ on purpose of lookup: ShareHonorCount finds this entry by its key
// "share", not by "share1".
const char* kHonors = R"([{"id":"share1","key":"share","show":true,"levels":[{"level":"1","count":5,"reward":1}]}])";

// The gallery goes through the Android helper to the desktop stand-in; every other call is
// recorded as the placement fixture records it.
class GalleryPlugin : public services_test::RecordingPlugin {
public:
    using RecordingPlugin::RecordingPlugin;
    bool SaveImageToGallery(const std::string& filePath, const std::string& fileName) override
    {
        return _android.SaveImageToGallery(filePath, fileName);
    }

private:
    Logic::ColorLib::Plugins::Android::ColorAndroidHelper _android;
};

// A 1080 x 1920 canvas with the finish panel's templates, the ad fixture's rewarded video, the
// share and gallery stand-ins (gallery in "gallery" under the data folder), a small text table,
// a toast template, the packaged sounds and one honor counting shares.
class FinishPanelTest : public PlacementFixture {
protected:
    // The base fixture is built before the members, so DataPath() can be used to place the picture
    // storage. The same "Images" folder is where the full-colour test writes its generated
    // picture.
    FinishPanelTest()
        : storage(DataPath() / "Images")
    {
        engine::Screen::SetSize(1080, 1920);
        host::RegisterPictureHelpers({ GalleryFolder(), 1 });
        // The plugin gets the fixture's event list, so the calls it does not override still end up
        // where the tests look for them.
        Logic::ColorLib::Plugins::PluginHelper::Instance().SetHelper(std::make_unique<GalleryPlugin>(events));
        BaseFramework::Localization::Instance()->Init(kTexts, "en");
        // Toasts need a template registered under this name. The two view fields are filled by
        // hand because the objects are built in code, and Toasts() reads the text field.
        GetEngine().RegisterTemplate("MessageItemView", [](GameObject* parent) {
            auto* root = GameObject::CreateUI("Toast", parent);
            auto* view = root->AddComponent<MessageItemView>();
            view->image = GameObject::CreateUI("Bg", root)->AddComponent<engine::ui::Image>();
            view->text = GameObject::CreateUI("Text", root)->AddComponent<engine::ui::Text>();
            return root;
        });
        // The audio sources are added before the SoundManager component, and Load runs last, once
        // the whole object is in place.
        auto* sounds = GameObject::Create("SoundManager");
        sounds->AddComponent<engine::AudioSource>();
        sounds->AddComponent<engine::AudioSource>();
        sounds->AddComponent<SoundManager>()->Load();
        // The honor table is parsed from the text above and the manager is then marked as
        // initialised by hand, which stands in for its normal start-up.
        HonorManager::Instance().ParseData(std::string(kHonors));
        HonorManager::Instance().Inited = true;
        FinishColorPanelTemplate::Register();
        root = GameObject::CreateUI("Canvas");
        root->AddComponent<engine::ui::Canvas>();
        Step(3);
    }
    // The localization object outlives a single test, so its text table is cleared here before
    // another fixture runs.
    ~FinishPanelTest() override { BaseFramework::Localization::Instance()->ResetForTests(); }

    // The panel comes back without a picture; the caller still has to run Init or Open. The
    // wallpaper template should go with a bean whose wallpaper argument is 1.
    FinishColorPanel* MakePanel(bool wallpaper = false)
    {
        auto* object = GetEngine().Instantiate(
            wallpaper ? FinishColorPanelTemplate::kWallpaperName : FinishColorPanelTemplate::kName, root);
        return object->GetComponent<FinishColorPanel>();
    }
    // Beans made with the same id share their files, because their paths come from the one
    // storage. That is how a second panel can find the thumbnail written for the first.
    ImageBean Bean(const std::string& id, int wallpaper = 0, ImageType type = ImageType::Normal)
    {
        return ImageBean(id, wallpaper, type, storage);
    }
    // A picture whose every pixel differs from its neighbours, written as the bean's thumbnail.
    std::shared_ptr<engine::Texture2D> WriteThumb(const ImageBean& bean, int width, int height)
    {
        // The casts wrap at 256: at x = 37 the red value is 259 and is stored as 3. Neighbours
        // still differ, since a step of 7 or 13 is not a multiple of 256.
        std::vector<engine::Color32> pixels;
        // Rows form the outer loop, so pixel (x, y) lands at x + y * width, the layout
        // ExpectWatermarked uses when it reads an image back.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back({ static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 13),
                    static_cast<uint8_t>((x + y) * 3), 255 });
        auto texture = engine::Texture2D::FromPixels(width, height, pixels);
        fs::create_directories(fs::path(bean.ThumbFile).parent_path());
        // EXPECT instead of ASSERT, because an ASSERT returns from the function without a value
        // and does not compile where a texture must be returned.
        EXPECT_TRUE(GameUtil::Texture2DExtension::SaveToPNG(*texture, bean.ThumbFile));
        return texture;
    }
    // Init, then frames until the picture arrived (or a few seconds passed).
    void Open(FinishColorPanel* panel, const ImageBean& bean, bool colorFinishing)
    {
        panel->Init(bean, colorFinishing);
        StepUntil([&] { return panel->coloredImage->GetTexture() != nullptr; }, 5);
    }
    void FinishedPictures(int count)
    {
        auto& works = Logic::Scripts::Home::MyWork::MyWorkManger::Instance();
        // The list belongs to a singleton, so it is emptied first to make the total exactly count.
        // Blank beans are enough, as the tests use the list for its length.
        works.WorkFinishedList.clear();
        for (int i = 0; i < count; ++i)
            works.WorkFinishedList.push_back(std::make_shared<Logic::Scripts::Home::Base::ImageItemBean>());
    }

    // The texts of the toasts on screen now.
    std::vector<std::string> Toasts() const
    {
        std::vector<std::string> texts;
        // Views that are inactive, or sit under an inactive parent, are skipped, so a toast that
        // has been hidden no longer counts as on screen.
        for (auto* view : MessageManager::Instance()->GetGameObject()->GetComponentsInChildren<MessageItemView>())
            if (view->GetGameObject()->IsActiveInHierarchy())
                texts.push_back(view->text->GetText());
        return texts;
    }
    int Voices() { return GetEngine().GetService<engine::AudioMixer>().GetVoiceCount(); }
    fs::path GalleryFolder() const { return DataPath() / "gallery"; }
    // The path does not depend on the picture, so the file may hold a copy made by another panel.
    // Several tests put something there first to see how the panel deals with it.
    static fs::path TempPng() { return engine::Application::GetPersistentDataPath() / FinishColorPanel::kTempFileName; }
    static bool Active(engine::Component* component) { return component->GetGameObject()->IsActiveSelf(); }
    static std::vector<uint8_t> Bytes(const fs::path& path)
    {
        // A file that cannot be read gives an empty vector instead of failing the test here.
        return engine::ReadFileBytes(path).value_or(std::vector<uint8_t> {});
    }
    int ShareHonorCount() { return HonorManager::Instance().FindHonorBean("share")->currCount; }

    // The picture as the watermark should leave it: blended 20 pixels in from the right and
    // bottom edges by the watermark's alpha, everything else as it was.
    static void ExpectWatermarked(const fs::path& file, const engine::Texture2D& picture, const engine::Texture2D& mark)
    {
        auto bytes = engine::ReadFileBytes(file);
        ASSERT_TRUE(bytes) << file;
        auto image = engine::DecodeImage(*bytes);
        ASSERT_TRUE(image);
        ASSERT_EQ(image->width, picture.GetWidth());
        ASSERT_EQ(image->height, picture.GetHeight());
        // For a picture 300 wide and a mark 100 wide, left is 180: the mark covers columns 180 to
        // 279 and columns 280 to 299 stay free. Row 0 is the bottom row, so the lower margin is
        // simply y >= 20.
        int left = picture.GetWidth() - 20 - mark.GetWidth();
        int blended = 0, wrong = 0;
        for (int y = 0; y < picture.GetHeight(); ++y)
            for (int x = 0; x < picture.GetWidth(); ++x) {
                auto under = picture.GetPixel32(x, y);
                auto expected = under;
                if (x >= left && x < left + mark.GetWidth() && y >= 20 && y < 20 + mark.GetHeight()) {
                    auto over = mark.GetPixel32(x - left, y - 20);
                    float a = over.a / 255.0f;
                    // The bytes are promoted to int, so o - u may be negative. With alpha 51, a is
                    // 0.2: 100 under 200 gives 120, and 200 under 100 gives 180. Alpha itself is
                    // mixed by the same rule.
                    auto mix = [a](uint8_t u, uint8_t o) { return static_cast<uint8_t>(std::lround(u + (o - u) * a)); };
                    expected
                        = { mix(under.r, over.r), mix(under.g, over.g), mix(under.b, over.b), mix(under.a, over.a) };
                    // Adds one for a pixel where the mark is not fully transparent; the total
                    // feeds the visibility check at the end.
                    blended += over.a > 0;
                }
                auto got = image->pixels[static_cast<size_t>(x) + static_cast<size_t>(y) * image->width];
                // One step of difference per channel is accepted, because the panel may round its
                // blend differently from lround.
                bool close = std::abs(got.r - expected.r) <= 1 && std::abs(got.g - expected.g) <= 1
                    && std::abs(got.b - expected.b) <= 1 && std::abs(got.a - expected.a) <= 1;
                // The counter goes up only for a wrong pixel, since && stops early on a close one.
                // The first three are printed, which keeps a shifted mark from flooding the
                // output.
                if (!close && wrong++ < 3)
                    ADD_FAILURE() << "pixel " << x << "," << y << " is " << int(got.r) << "," << int(got.g) << ","
                                  << int(got.b) << "," << int(got.a) << ", expected " << int(expected.r) << ","
                                  << int(expected.g) << "," << int(expected.b) << "," << int(expected.a);
            }
        // Without this a fully transparent mark would pass, as blended and untouched pixels would
        // then be equal. More than one row's worth of visible pixels is required.
        EXPECT_GT(blended, mark.GetWidth()) << "the watermark must be visible";
    }

    Logic::ColorLib::ColorFileLocalStorage storage;
    // The canvas object; MakePanel hangs its panels under it.
    GameObject* root = nullptr;
};

// GetPer is static, so no fixture is needed. The expected values fit 12.5 + 12 * ln(count): for 2
// that is 12.5 + 8.32 = 20.82, and for 10 it is 12.5 + 27.63 = 40.13. At 1468 the sum would round
// to 100.00, hence the ceiling of 99.99.
TEST(FinishPanelPerTest, TheBeatShareGrowsWithTheLogOfTheCountAndStaysBelowAHundred)
{
    struct Case {
        int count;
        const char* text;
    };
    const Case cases[] = {
        { 1, "12.50%" },
        { 2, "20.82%" },
        { 10, "40.13%" },
        { 100, "67.76%" },
        { 1466, "99.98%" },
        { 1467, "99.99%" },
        { 1000000, "99.99%" },
        // No finished picture at all would be ln(0); it reads as one.
        { 0, "12.50%" },
        { -3, "12.50%" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(FinishColorPanel::GetPer(c.count), c.text);
    }
}

TEST_F(FinishPanelTest, AFreshFinishShowsThePictureTheCelebrationAndBothTexts)
{
    // The picture folder carries the bean's id, and the special option matches the Special type
    // given to the bean below, so the bean resolves to the generated files.
    auto picture = picture_maker::MakePicture(
        [] {
            auto options = picture_maker::TinyFixture();
            options.special = true;
            return options;
        }(),
        DataPath() / "Images" / "1042");
    ASSERT_TRUE(picture);
    auto bean = Bean("1042", 0, ImageType::Special);
    WriteThumb(bean, 5, 5); // the full-colour image wins over the thumbnail
    // One number feeds both texts: the count is shown as it is, and GetPer(10) turns it into
    // 40.13%.
    FinishedPictures(10);
    auto* panel = MakePanel();

    Open(panel, bean, true);
    auto& texture = panel->coloredImage->GetTexture();
    ASSERT_NE(texture, nullptr);
    // The width tells which file was loaded, since the thumbnail written above is just 5 pixels
    // wide.
    EXPECT_EQ(texture->GetWidth(), picture->pdfWidth);
    EXPECT_TRUE(Active(panel->coloredImage.Get()));
    EXPECT_TRUE(panel->coloredBg->IsEnabled());
    EXPECT_TRUE(Active(panel->gifImage.Get()));
    EXPECT_TRUE(Active(panel->removeWaterTransform.Get()));
    EXPECT_EQ(panel->finishPicText->GetText(), "Finished 10 pictures");
    EXPECT_EQ(panel->beatText->GetText(), "Better than 40.13%");
    EXPECT_TRUE(Active(panel->finishPicText.Get()) && Active(panel->beatText.Get()));
    EXPECT_TRUE(log.Contains("1042 removeWaterMask========> False"));
    StepSeconds(0.3f, 0.05f);
    EXPECT_EQ(Voices(), 1) << "the celebration sound plays 0.2 s in";
}

TEST_F(FinishPanelTest, OpeningAFinishedPictureShowsItWithoutCelebrationAndAgainAtOnceWhenReused)
{
    auto bean = Bean("7");
    auto thumb = WriteThumb(bean, 40, 30);
    auto* panel = MakePanel();

    Open(panel, bean, false);
    ASSERT_NE(panel->coloredImage->GetTexture(), nullptr);
    EXPECT_EQ(panel->coloredImage->GetTexture()->GetWidth(), 40);
    EXPECT_FALSE(Active(panel->gifImage.Get()));
    EXPECT_FALSE(Active(panel->finishPicText.Get()) || Active(panel->beatText.Get()));
    StepSeconds(0.3f, 0.05f);
    EXPECT_EQ(Voices(), 0);

    // Reused after a restart: the picture it already has shows before the new load arrives.
    panel->coloredImage->GetGameObject()->SetActive(false);
    panel->coloredBg->SetEnabled(false);
    panel->Init(bean, false);
    // No frame has been stepped since Init, so the image and its background must have been
    // switched on inside that call.
    EXPECT_TRUE(Active(panel->coloredImage.Get()));
    EXPECT_TRUE(panel->coloredBg->IsEnabled());
}

// The celebration's own timeline drives the fireworks: they go off 0.4 s in, are counted, start
// their loop, go off again and stop at 4.4 s, while the GIF plays its frames.
TEST_F(FinishPanelTest, AFreshFinishPlaysTheCelebrationAndItsTimelineSetsOffTheFireworks)
{
    auto bean = Bean("9");
    WriteThumb(bean, 10, 10);
    auto* panel = MakePanel();
    auto* effect = panel->effectTransform->GetGameObject();
    auto* sparks = effect->GetComponent<engine::ui::BurstEffect>();
    ASSERT_NE(sparks, nullptr);
    // Init is called directly, not through Open, so that no frames pass uncounted. The times noted
    // below are measured from here.
    panel->Init(bean, true);

    Step(1, 0.05f);
    EXPECT_EQ(panel->gifImage->GetFrameCount(), 24) << "our celebration asset";
    StepSeconds(0.3f, 0.05f);
    EXPECT_GT(panel->gifImage->GetFrameIndex(), 0);
    // 0.35 s have passed, one frame short of the 0.4 s at which the fireworks go off.
    EXPECT_FALSE(effect->IsActiveSelf());
    StepSeconds(0.2f, 0.05f); // 0.55 s
    EXPECT_TRUE(effect->IsActiveSelf());
    EXPECT_GT(sparks->GetShownSparkCount(), 0);
    // The fireworks are visible but not yet counted; showing them and counting them are separate
    // moments of the timeline.
    EXPECT_EQ(panel->GetFireworksCount(), 0);
    StepSeconds(0.55f, 0.05f); // 1.1 s
    EXPECT_EQ(panel->GetFireworksCount(), 2);
    EXPECT_TRUE(CountdownCounter::Instance()->HasCounter("FinishColor"));
    StepSeconds(1.5f, 0.05f); // 2.6 s: the second volley
    EXPECT_TRUE(sparks->IsPlaying());
    // The burst has started over. One still running from 0.4 s would be at about 2.2 s by now.
    EXPECT_LT(sparks->GetTime(), 0.5f);
    StepSeconds(2, 0.05f); // 4.6 s
    EXPECT_FALSE(effect->IsActiveSelf());
    EXPECT_EQ(panel->GetFireworksCount(), 3);

    // An already finished picture has no celebration, so nothing sets the fireworks off.
    auto* again = MakePanel();
    again->Init(bean, false);
    // One second is well past the 0.4 s mark, so a celebration started by mistake would have shown
    // itself.
    StepSeconds(1, 0.05f);
    EXPECT_FALSE(again->effectTransform->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(again->GetFireworksCount(), 0);
}

TEST_F(FinishPanelTest, DisablingThePanelHidesTheCelebrationAndCancelsItsSound)
{
    auto bean = Bean("8");
    WriteThumb(bean, 10, 10);
    auto* panel = MakePanel();
    panel->Init(bean, true);
    // The panel is disabled at 0.1 s, before the sound is due at 0.2 s. The later 0.3 s take the
    // clock past that point, so silence means the pending sound was dropped.
    StepSeconds(0.1f, 0.05f);
    panel->GetGameObject()->SetActive(false);
    EXPECT_FALSE(Active(panel->gifImage.Get()));
    StepSeconds(0.3f, 0.05f);
    EXPECT_EQ(Voices(), 0);
}

TEST_F(FinishPanelTest, ShareAndSaveCarryTheWatermarkThatFitsThePictureSize)
{
    struct Case {
        int width;
        const char* watermark;
    };
    // A width of 1024 still takes the first mark and 1100 takes the other, so the switch lies
    // somewhere above 1024. The height stays at 140 and plays no part in the difference.
    const Case cases[] = { { 300, "ui_show_icon" }, { 1024, "ui_show_icon" }, { 1100, "ui_show_icon_colored" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        events.clear();
        auto id = "w" + std::to_string(c.width);
        auto bean = Bean(id);
        auto thumb = WriteThumb(bean, c.width, 140);
        auto* panel = MakePanel();
        Open(panel, bean, false);

        panel->OnShareClick();
        // The file is read straight after the click with no frame in between, so the copy has to
        // be written within OnShareClick.
        ExpectWatermarked(TempPng(), *thumb, *engine::Resources::Load<engine::Texture2D>(c.watermark));
        EXPECT_EQ(Bytes(host::SharedFolder() / "temp.png"), Bytes(TempPng())) << "the sheet got temp.png";
        EXPECT_EQ(Toasts(), std::vector<std::string>({ "Shared!" }));
        EXPECT_TRUE(Sent("ColoringPage|sharePic=id_" + id + "_True"));

        panel->OnDownloadClick();
        EXPECT_EQ(Bytes(GalleryFolder() / (id + ".png")), Bytes(TempPng()));
        // A single text is expected although "Shared!" was up a moment ago: the new toast takes
        // the place of the old one.
        EXPECT_EQ(Toasts(), std::vector<std::string>({ "Saved" }));
        EXPECT_TRUE(Sent("ColoringPage|downloadPic=id_" + id + "_True"));
        GameObject::Destroy(panel->GetGameObject());
        // Lets the destroyed panel go before the next width creates its own.
        Step();
    }
}

TEST_F(FinishPanelTest, SharingTwiceCountsTheHonorOnceAndReusesTheCopy)
{
    auto bean = Bean("9");
    WriteThumb(bean, 64, 64);
    auto* panel = MakePanel();
    Open(panel, bean, true);

    panel->OnShareClick();
    EXPECT_EQ(ShareHonorCount(), 1);
    // The copy is made once per panel: what is in temp.png now is what the next share sends.
    std::ofstream(TempPng(), std::ios::binary | std::ios::trunc) << "later";
    panel->OnShareClick();
    EXPECT_EQ(ShareHonorCount(), 1);
    EXPECT_EQ(Bytes(host::SharedFolder() / "temp.png"), Bytes(TempPng()));

    // A new panel (the next visit) counts again.
    auto* next = MakePanel();
    Open(next, bean, false);
    next->OnShareClick();
    EXPECT_EQ(ShareHonorCount(), 2);
}

TEST_F(FinishPanelTest, APictureFreedOfItsWatermarkSharesItsOwnFile)
{
    auto bean = Bean("11");
    WriteThumb(bean, 50, 50);
    // The reward is stored before the panel opens, because Init reads it to decide whether the
    // remove button is shown.
    ImageRewardManager::Instance().AddImageId("11", ImageRewardManager::Type::Water);
    auto* panel = MakePanel();
    Open(panel, bean, false);

    EXPECT_FALSE(Active(panel->removeWaterTransform.Get()));
    EXPECT_TRUE(log.Contains("11 removeWaterMask========> True"));
    panel->OnShareClick();
    // The shared file keeps the thumbnail's own name, while the gallery file below is named after
    // the picture id.
    EXPECT_EQ(Bytes(host::SharedFolder() / "thumb.png"), Bytes(bean.ThumbFile));
    panel->OnDownloadClick();
    EXPECT_EQ(Bytes(GalleryFolder() / "11.png"), Bytes(bean.ThumbFile));
    EXPECT_FALSE(fs::exists(TempPng()));
}

TEST_F(FinishPanelTest, WithoutAPictureNothingIsOfferedNotEvenAnOlderCopy)
{
    std::ofstream(TempPng(), std::ios::binary) << "another picture";
    auto* panel = MakePanel();
    // Open would wait out its full five seconds here, as no picture will arrive. A few frames are
    // enough.
    panel->Init(Bean("12"), false);
    Step(3);

    panel->OnShareClick();
    EXPECT_EQ(Toasts(), std::vector<std::string>({ "No share" }));
    EXPECT_TRUE(Sent("ColoringPage|sharePic=id_12_False"));
    EXPECT_FALSE(fs::exists(host::SharedFolder() / "temp.png"));
    panel->OnDownloadClick();
    EXPECT_EQ(Toasts(), std::vector<std::string>({ "Not saved" }));
    EXPECT_TRUE(Sent("ColoringPage|downloadPic=id_12_False"));
    EXPECT_FALSE(fs::exists(GalleryFolder() / "12.png"));
}

TEST_F(FinishPanelTest, ACopyThatCouldNotBeWrittenIsMadeAgainWithOneWatermark)
{
    auto bean = Bean("13");
    auto thumb = WriteThumb(bean, 260, 100);
    auto* panel = MakePanel();
    Open(panel, bean, false);
    // A folder in the way: the copy cannot replace it.
    fs::create_directories(TempPng() / "blocker");

    panel->OnShareClick();
    EXPECT_EQ(Toasts(), std::vector<std::string>({ "No share" }));
    EXPECT_TRUE(Sent("ColoringPage|sharePic=id_13_False"));

    fs::remove_all(TempPng());
    panel->OnShareClick();
    EXPECT_TRUE(Sent("ColoringPage|sharePic=id_13_True"));
    // The comparison is with the untouched thumbnail, so a mark laid over an already marked
    // picture would show. At half alpha, 200 over 100 gives 150 once but 175 when blended twice.
    ExpectWatermarked(TempPng(), *thumb, *engine::Resources::Load<engine::Texture2D>("ui_show_icon"));
}

TEST_F(FinishPanelTest, ShareSheetAndGalleryFailuresAreReported)
{
    auto bean = Bean("14");
    WriteThumb(bean, 64, 64);
    auto* panel = MakePanel();
    // The picture is loaded and its copy can be written, so the failures below come from the share
    // sheet and the gallery.
    Open(panel, bean, false);
    // Files where the desktop share sheet and gallery want their folders.
    std::ofstream(host::SharedFolder(), std::ios::binary) << "x";
    std::ofstream(GalleryFolder(), std::ios::binary) << "x";

    panel->OnShareClick();
    EXPECT_EQ(Toasts(), std::vector<std::string>({ "No share" }));
    EXPECT_TRUE(Sent("ColoringPage|sharePic=id_14_False"));
    EXPECT_EQ(ShareHonorCount(), 1) << "the share honor counts the player's try";
    panel->OnDownloadClick();
    EXPECT_EQ(Toasts(), std::vector<std::string>({ "Not saved" }));
    EXPECT_TRUE(Sent("ColoringPage|downloadPic=id_14_False"));
}

TEST_F(FinishPanelTest, RemovingTheWatermarkTakesARewardedVideoExceptOnWallpapers)
{
    struct Case {
        const char* name;
        int wallpaper;
        bool ready; // a video is loaded when the player taps
        std::function<void(FakeView&)> watch; // what the player does with it
        bool removed;
    };
    const Case cases[] = {
        { "wallpaper, no video needed", 1, false, nullptr, true },
        { "watched to the end", 0, true,
            [](FakeView& view) {
                view.HandleOnAdShow();
                view.HandleOnRewarded({}, "");
                view.HandleOnAdClosed("done");
            },
            true },
        { "closed early", 0, true,
            [](FakeView& view) {
                view.HandleOnAdShow();
                view.HandleOnAdClosed("done");
            },
            false },
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the placement left by the previous case, so that its loaded or used video cannot
        // decide this one.
        DropPlacements();
        auto& reward = Add("reward", ADType::Reward, { { "r1" } });
        if (c.ready)
            Ready(reward, "r1");
        // Rewards are kept by picture id, so a fresh id per case stops one removal from freeing
        // the next picture. The picture id "r1" has nothing to do with the ad unit of the same
        // name.
        auto id = "r" + std::to_string(n++);
        auto bean = Bean(id, c.wallpaper);
        WriteThumb(bean, 64, 64);
        auto* panel = MakePanel(c.wallpaper == 1);
        Open(panel, bean, false);

        panel->OnRemoveWaterClick();
        if (c.watch)
            c.watch(Shown(reward, "r1"));
        EXPECT_EQ(panel->IsWaterMaskRemoved(), c.removed);
        EXPECT_EQ(Active(panel->removeWaterTransform.Get()), !c.removed);
        EXPECT_EQ(ImageRewardManager::Instance().IsReward(id, ImageRewardManager::Type::Water), c.removed);
        EXPECT_TRUE(Toasts().empty());
        // A freed picture is shared from its own thumbnail file, any other from the watermarked
        // copy in temp.png.
        EXPECT_EQ(
            panel->GetShareImagePath(), c.removed ? std::optional(bean.ThumbFile) : std::optional(TempPng().string()));
        GameObject::Destroy(panel->GetGameObject());
        Step();
    }
}

TEST_F(FinishPanelTest, WithoutAVideoTheWatermarkStaysAndThePlayerIsTold)
{
    // The placement exists but no video is made ready, so the click has nothing to show and starts
    // a request.
    auto& reward = Add("reward", ADType::Reward, { { "r1" } });
    auto bean = Bean("15");
    WriteThumb(bean, 64, 64);
    auto* panel = MakePanel();
    Open(panel, bean, false);

    panel->OnRemoveWaterClick();
    EXPECT_EQ(Toasts(), std::vector<std::string>({ "No video" }));
    EXPECT_EQ(Requests("r1"), 1) << "the failed show asks for a video";

    // That request fails too, after the toast has gone: the player is told again.
    StepSeconds(3);
    EXPECT_TRUE(Toasts().empty());
    // The click's callback is still attached to the request, so this late failure reaches the
    // player without another tap.
    Task(reward, "r1").Requested()->Fail(ErrorCode::NotFill);
    EXPECT_EQ(Toasts(), std::vector<std::string>({ "No video" }));
    EXPECT_FALSE(panel->IsWaterMaskRemoved());
    EXPECT_TRUE(Active(panel->removeWaterTransform.Get()));
    EXPECT_FALSE(ImageRewardManager::Instance().IsReward("15", ImageRewardManager::Type::Water));
}

TEST_F(FinishPanelTest, AVideoWatchedToTheEndFreesThePictureEvenWhenThePanelWentAway)
{
    auto& reward = Add("reward", ADType::Reward, { { "r1" } });
    Ready(reward, "r1");
    auto bean = Bean("16");
    WriteThumb(bean, 64, 64);
    auto* panel = MakePanel();
    Open(panel, bean, false);

    panel->OnRemoveWaterClick();
    auto& view = Shown(reward, "r1");
    view.HandleOnAdShow();
    // The panel is gone before the reward arrives. The ad callback therefore has to store the
    // reward by picture id without relying on the panel being alive.
    GameObject::Destroy(panel->GetGameObject());
    Step();
    view.HandleOnRewarded({}, "");
    view.HandleOnAdClosed("done");
    EXPECT_TRUE(ImageRewardManager::Instance().IsReward("16", ImageRewardManager::Type::Water));

    auto* next = MakePanel();
    Open(next, bean, false);
    EXPECT_FALSE(Active(next->removeWaterTransform.Get()));
}

TEST_F(FinishPanelTest, TheFireworksLoopCountsEveryThreeSecondsUntilPastThree)
{
    auto* panel = MakePanel();
    // Opened as already finished, so no celebration timeline adds to the count. The missing
    // thumbnail does not matter to the fireworks.
    panel->Init(Bean("17"), false);
    auto* counter = CountdownCounter::Instance();

    panel->ShowFireworksLoop();
    EXPECT_EQ(panel->GetFireworksCount(), 1);
    EXPECT_TRUE(counter->HasCounter("FinishColor"));
    // Runs come at about 3, 6 and 9 s; each wait may end a frame late.
    StepSeconds(4.5f, 0.05f);
    EXPECT_EQ(panel->GetFireworksCount(), 2);
    StepSeconds(3, 0.05f);
    EXPECT_EQ(panel->GetFireworksCount(), 3);
    EXPECT_TRUE(counter->HasCounter("FinishColor"));
    StepSeconds(3, 0.05f);
    // The run that lifts the count to 4, past three, also removes the counter.
    EXPECT_EQ(panel->GetFireworksCount(), 4);
    EXPECT_FALSE(counter->HasCounter("FinishColor"));
}

TEST_F(FinishPanelTest, StoppingTheFireworksHidesThemAndEndsTheLoopAtItsNextRun)
{
    auto* panel = MakePanel();
    panel->Init(Bean("18"), false);
    auto* effect = panel->effectTransform->GetGameObject();

    panel->ShowFireworks();
    EXPECT_TRUE(effect->IsActiveSelf());
    panel->ShowFirework();
    panel->ShowFireworksLoop();
    // Three calls leave a count of 2, and starting the loop accounts for one of them, as the test
    // above shows with a fresh panel.
    EXPECT_EQ(panel->GetFireworksCount(), 2);
    panel->PlayFireSound(0.5f);
    panel->StopFirework();
    EXPECT_FALSE(effect->IsActiveSelf());
    // At 3 the next run of the loop brings the count to 4, past its limit, so the counter ends
    // there instead of being removed at once.
    EXPECT_EQ(panel->GetFireworksCount(), 3);
    // Long enough for both the loop's next run at about 3 s and the fire sound that was due after
    // 0.5 s.
    StepSeconds(4.5f, 0.05f);
    EXPECT_FALSE(CountdownCounter::Instance()->HasCounter("FinishColor"));
    EXPECT_EQ(Voices(), 0) << "the stop cancels the pending fire sound";

    // A wallpaper panel has no loop.
    auto* wallpaper = MakePanel(true);
    wallpaper->Init(Bean("19", 1), false);
    wallpaper->ShowFireworksLoop();
    EXPECT_EQ(wallpaper->GetFireworksCount(), 0);
    EXPECT_FALSE(CountdownCounter::Instance()->HasCounter("FinishColor"));
}

TEST_F(FinishPanelTest, ThePanelFadesInOverHalfASecondThenRunsItsFinish)
{
    auto* panel = MakePanel();
    int finished = 0;
    panel->PlayInAni([&] { ++finished; });
    // Checked before any frame runs: PlayInAni itself sets the panel transparent, so it does not
    // flash at full strength first.
    EXPECT_FLOAT_EQ(panel->canvasGroup->GetAlpha(), 0);
    StepSeconds(0.25f, 0.05f);
    // Out-quad is 1 - (1 - t)^2; at t = 0.5 that is 1 - 0.25 = 0.75.
    EXPECT_NEAR(panel->canvasGroup->GetAlpha(), 0.75f, 0.08f) << "out-quad: three quarters at half time";
    EXPECT_EQ(finished, 0);
    // The total is now 0.6 s, past the half second, so the fade has ended and its callback must
    // have run exactly once.
    StepSeconds(0.35f, 0.05f);
    EXPECT_FLOAT_EQ(panel->canvasGroup->GetAlpha(), 1);
    EXPECT_EQ(finished, 1);
}

}
