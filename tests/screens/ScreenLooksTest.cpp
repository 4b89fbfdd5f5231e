/*
 * Takes the home scene through its tabs, pop-ups and honors, then through the colouring screen and
 * its finish panel, all in one test. The constructor prepares what the scene will ask for before
 * it is loaded: screen size, honor data, stub replies and a generated picture. The test then goes
 * from screen to screen in the same engine, so a screen has to be closed, and given time to go,
 * before the next one is captured or tapped. The bottom bar is checked by its pixels; the other
 * stops check that their objects exist and become active.
 */
#include "screens/HomeScene.h"

#include "colouring/ColorManager.h"
#include "colouring/ColorPaintInit.h"
#include "colouring/ColorPaintTemplate.h"
#include "colouring/PinchZoom.h"
#include "colouring/FinishColorPanel.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedTouches.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ListItem.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/Text.h"
#include "foundation/AssetBundleManager.h"
#include "foundation/Const.h"
#include "foundation/FileUtil.h"
#include "foundation/TabLayout.h"
#include "host/PictureHelpers.h"
#include "picturefiles/ColorFileLocalStorage.h"
#include "picturefiles/PluginHelper.h"
#include "screens/BaseRowItemView.h"
#include "screens/HomeManager.h"
#include "screens/HonorClaim.h"
#include "screens/ImageListPanel.h"
#include "screens/MainImageListView.h"
#include "screens/MyWorkListView.h"
#include "services/HomeEvents.h"
#include "services/HonorManager.h"
#include "services/SpriteManager.h"
#include "screens/RateUsTemplate.h"
#include "foundation/ArtParts.h"
#include "tests/support/TestFiles.h"
#include "foundation/EventManager.h"
#include "tests/ads/placements/PlacementFixture.h"
#include "tests/screens/HomeSceneFixture.h"
#include "tests/support/ContentStub.h"
#include "tools/picture-maker/PictureMaker.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using Logic::Scripts::Color::ColorPaintInit;
using Logic::Scripts::UI::Classify::Panel::ImageListPanel;
using namespace placements_test;

// How the screens look: the home tabs, honors, the colouring screen and its finish panel on a
// 720 x 1280 screen against the content stub. With COLOUR_SCREEN_CAPTURES set to a folder each
// screen is also written there as a PNG, to be looked at.
class ScreenLooksTest : public home_scene_test::HomeSceneFixture {
protected:
    ScreenLooksTest()
    {
        // Set before the scene is loaded. PixelsNear uses world corners directly as pixel
        // positions, so layout and frame have to share this size.
        engine::Screen::SetSize(kWidth, kHeight);
        // The packaged honors and their icons, a few of them under way.
        ResFramework::AssetBundleManager::Instance()->Init(nullptr);
        Logic::Scripts::Manger::SpriteManager::Instance().LoadSpriteHonor();
        Step(4);
        auto& honors = Logic::Scripts::V2::Honor::Logic::HonorManager::Instance();
        // The honors are parsed straight from the packaged file and Inited is set by hand, so this
        // test does not wait for the manager's own loading.
        honors.InitBeans({});
        honors.ParseData(testing_support::ReadFile(std::filesystem::path(COLOUR_SOURCE_DIR) / "content/streaming/data/config/honor/honor.json"));
        honors.Inited = true;
        // Three login ticks bring the login honor to a level that can be claimed, and the test
        // later relies on the claim pop-up this opens.
        for (int i = 0; i < 3; ++i)
            honors.OnHonorTick("login");
        // The stub is one shared instance, so replies left by earlier tests have to go before the
        // new ones are set.
        stub.Reset();
        stub.SetRaw("/api/category/list", R"({"status": 1, "msg": "ok", "data": [{"id": "a", "name": "Flowers"},
            {"id": "b", "name": "Animals"}, {"id": "c", "name": "动物"}]})");
        // Pictures with thumbnails of soft colours; a-2 is locked, a-3 new.
        const engine::Color32 tints[] = { { 250, 200, 200, 255 }, { 200, 225, 250, 255 }, { 210, 240, 210, 255 },
            { 250, 235, 190, 255 }, { 225, 210, 245, 255 }, { 200, 240, 240, 255 } };
        std::string pictures, daily, themes;
        for (int i = 1; i <= 6; ++i) {
            // The picture number i runs from 1 to 6 and tints has six entries, so tints[i - 1]
            // stays inside the array.
            const std::string id = "a-" + std::to_string(i), png = stub.Url("/thumb/" + id + ".png");
            stub.SetPng("/thumb/" + id + ".png", 64, 64, tints[i - 1]);
            // Entries after the first get a leading comma, which keeps the list valid JSON. For i
            // = 2 the text starts with a comma, then id "a-2", reward "1" as a string and new 0 as
            // a number.
            pictures += (i > 1 ? "," : "") + std::string(R"({"id": ")") + id + R"(", "reward": ")"
                + (i == 2 ? "1" : "0") + R"(", "new": )" + (i == 3 ? "1" : "0") + R"(, "png": ")" + png + R"("})";
            // The daily pictures reuse the thumbnails of the category, so d-1 shows the image of
            // a-1 and needs no reply of its own.
            daily += (i > 1 ? "," : "") + std::string(R"({"id": "d-)") + std::to_string(i)
                + R"(", "reward": "0", "png": ")" + png + R"("})";
        }
        stub.SetData("/api/category/a/paints", "[" + pictures + "]");
        stub.SetData("/api/daily", "[" + daily + "]");
        for (int t = 1; t <= 3; ++t) {
            const std::string id = "t" + std::to_string(t);
            // Covers take the last three tints: t = 1 to 3 gives indexes 3 to 5.
            stub.SetPng("/cover/" + id + ".png", 96, 64, tints[t + 2]);
            themes += (t > 1 ? "," : "") + std::string(R"({"id": ")") + id + R"(", "name": "Theme )" + id
                + R"(", "desc": "Twelve pictures", "cover": ")" + stub.Url("/cover/" + id + ".png")
                + R"(", "product_id": "", "worth": ""})";
        }
        stub.SetData("/api/theme/list", "[" + themes + "]");
        host::RegisterPictureHelpers();
        Logic::ColorLib::Plugins::PluginHelper::Instance().Init();
        // A real picture: a flower scene at the size the catalogue draws.
        picture_maker::PictureOptions options;
        options.subject = picture_maker::Subject::Flowers;
        options.numbers = 12;
        options.seed = 3;
        // A fatal assertion cannot be used in a constructor, so a failure is recorded here and the
        // set-up goes on.
        EXPECT_TRUE(picture_maker::MakePicture(options, PictureFolder()));
        HomeScene::RegisterHomeScene(GetEngine());
    }
    // Draws a new frame at each call, so a count or check made right after a change sees the
    // current state.
    const engine::Framebuffer& Shown() { return GetEngine().GetService<engine::Renderer>().RenderNow(); }
    // Pixels inside `object`'s rectangle within a small distance of `color`.
    int PixelsNear(engine::GameObject* object, engine::Color color)
    {
        const auto& frame = Shown();
        // Corner 0 has the smallest x and y and corner 2 the largest. The loops cut this rectangle
        // to the frame, so an object partly off the screen is counted by its visible part and one
        // wholly outside gives 0.
        auto corners = object->GetRectTransform()->GetWorldCorners();
        const auto want = engine::Color32::FromColor(color);
        int count = 0;
        for (int y = std::max(0, int(corners[0].y)); y < std::min(frame.GetHeight(), int(corners[2].y)); ++y)
            for (int x = std::max(0, int(corners[0].x)); x < std::min(frame.GetWidth(), int(corners[2].x)); ++x) {
                auto p = frame.GetPixel(x, y);
                // The distance is the sum of the three channel differences, with alpha left out.
                // Differences of 10, 8 and 5 add up to 23 and count; 8, 8 and 8 add up to 24 and
                // do not.
                if (std::abs(p.r - want.r) + std::abs(p.g - want.g) + std::abs(p.b - want.b) < 24)
                    ++count;
            }
        return count;
    }
    // Accent-coloured pixels of each tab of the bottom bar.
    std::vector<bool> TabsInAccent(HomeManager* home)
    {
        // The result has one entry per tab, in the order of tabItems. A tab counts as lit above
        // 100 matching pixels, so a few stray ones at blended edges do not light it.
        std::vector<bool> lit;
        for (const auto& tab : home->tabLayout->tabItems)
            lit.push_back(PixelsNear(tab->GetGameObject(), ArtParts::Palette::Accent) > 100);
        return lit;
    }
    // Writes the screen when captures are asked for.
    void Capture(const std::string& name)
    {
        // With the variable unset or empty nothing is written, and the test's other checks run
        // just the same.
        const char* folder = std::getenv("COLOUR_SCREEN_CAPTURES");
        if (!folder || !*folder)
            return;
        // Creates missing parent folders too, and does nothing when the folder is already there.
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(GetEngine().GetService<engine::Renderer>().CaptureScreenshot(
            std::filesystem::path(folder) / (name + ".png")));
    }

    static constexpr int kWidth = 720, kHeight = 1280;
};

TEST_F(ScreenLooksTest, EveryScreenOfTheRoadDrawsItsArt)
{
    auto* home = Load();
    ASSERT_NE(home, nullptr);
    auto* panel = Library(home);
    // The list is filled by replies that take some frames, so the test waits for a first loaded
    // picture before letting the animations run.
    ASSERT_TRUE(StepUntil([&] { return panel->LoadedCount() > 0; }));
    StepSeconds(1.5f);
    // A level of the login honor is ready: the claim pop-up comes over the home.
    Capture("honor-claim");
    // The pop-up lies over the home, so it is closed and given a second to go before the library
    // is captured and the bar's pixels are counted.
    ASSERT_TRUE(home->honorClaim);
    home->honorClaim->OnClose();
    StepSeconds(1);
    Capture("home-library");
    // The bar shows which tab is chosen: its icon and title in the accent colour, the others grey.
    EXPECT_EQ(TabsInAccent(home), std::vector<bool>({ true, false, false, false }));

    const char* tabNames[] = { "home-library", "home-discover", "home-daily", "home-my-works" };
    // Tab 0 was checked above as the one open from the start. For tab 2 the expected list is
    // false, false, true, false, so a tab that stays lit after another is chosen fails too.
    for (int tab : { 1, 2, 3 }) {
        Tap(home->tabLayout->tabItems[static_cast<size_t>(tab)]->GetGameObject());
        StepSeconds(1);
        Capture(tabNames[tab]);
        std::vector<bool> expected(4, false);
        expected[static_cast<size_t>(tab)] = true;
        EXPECT_EQ(TabsInAccent(home), expected) << tabNames[tab];
    }
    // Back to the library, because the picture opened further down is tapped in this tab's list.
    Tap(home->tabLayout->tabItems[0]->GetGameObject());
    StepSeconds(0.5f);

    // The continue dialog of a work in progress.
    auto* dialog = GetEngine().Instantiate(MyWorkListView::kContinuePanel, home->GetGameObject());
    ASSERT_NE(dialog, nullptr);
    dialog->SetActive(true);
    StepSeconds(0.5f);
    Capture("continue-panel");
    // Destroyed and stepped over before the next prefab is created, so the dialog does not show in
    // the following capture.
    engine::Object::Destroy(dialog);
    StepSeconds(0.2f);

    // Has to come before the Instantiate below, which asks for the template by its resource name.
    RateUsTemplate::Register();
    auto* rate = GetEngine().Instantiate(Const::Resources::RateUs, home->GetGameObject());
    ASSERT_NE(rate, nullptr);
    StepSeconds(1.2f);
    Capture("rate-us");
    engine::Object::Destroy(rate);
    StepSeconds(0.5f);

    BaseFramework::EventManager::Instance()->DispatchEvent(Logic::Scripts::Home::Event::HonorClickEvent {});
    StepSeconds(1);
    Capture("honors");
    // The honors screen is closed again so that the tap on the first row reaches the list.
    home->OnHonorCloseClick();
    StepSeconds(1);

    auto* row = panel->mainImageListView->loopList->GetShownItemByIndex(0);
    ASSERT_NE(row, nullptr);
    auto* cells = row->GetComponent<Logic::Scripts::ListView::BaseRowItemView>();
    Tap(cells->mItemList[0]->GetGameObject());
    Step();
    auto* screen = home->GetColorPaint();
    ASSERT_NE(screen, nullptr);
    // The colouring screen object exists before its picture view is shown, so the wait is for
    // ColorView to become active, not just for the screen.
    ASSERT_TRUE(StepUntil([&] { return screen->Find("ColorView")->IsActiveInHierarchy(); }));
    StepSeconds(1.5f);
    Capture("colouring");
    // A tap on a region of the chosen number: the burst of round dots is caught half-way.
    auto* pinch = screen->GetComponentInChildren<Logic::ColorLib::PinchZoom>();
    ASSERT_NE(pinch, nullptr);
    auto label = Logic::Scripts::Color::LabelScreenPoint(*pinch, 1);
    ASSERT_TRUE(label.has_value());
    touches.Tap(*label);
    // Short enough to catch the burst while it is still running; the longer wait after the capture
    // lets it end before the finish panel opens.
    StepSeconds(0.15f);
    Capture("colouring-tap");
    StepSeconds(1.5f);

    auto* paint = screen->GetComponent<ColorPaintInit>();
    ASSERT_NE(paint, nullptr);
    ASSERT_TRUE(paint->finishColorPanel);
    // The finish panel is opened by hand instead of colouring the whole picture: it is made
    // active, given the bean of the open picture and then played in.
    paint->finishColorPanel->GetGameObject()->SetActive(true);
    const auto* bean = Logic::ColorLib::ColorManager::Instance()->GetImageBean();
    ASSERT_NE(bean, nullptr);
    paint->finishColorPanel->Init(*bean, true);
    paint->finishColorPanel->PlayInAni({});
    StepSeconds(1.5f);
    Capture("finish");
}

}
