/*
 * Loads the whole home scene against stubbed web answers and drives it with scripted taps. The
 * fixture's constructor sets the screen size, fills the stub, writes the picture to the device and
 * registers the scene; Load needs all of that in place. Each test starts from the HomeManager that
 * Load returns, reaches its tabs, panels and list from there, and waits with StepUntil where
 * content takes several frames. The honor manager outlives a test, so the honors test sets its
 * flag before loading and clears it at the end.
 */
#include "screens/HomeScene.h"

#include "colouring/ColorManager.h"
#include "colouring/ColorPaintInit.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedTouches.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListItem.h"
#include "engine/ui/RecyclingListView.h"
#include "foundation/Const.h"
#include "foundation/EventManager.h"
#include "foundation/EventSystemManager.h"
#include "foundation/MoveView.h"
#include "foundation/TabLayout.h"
#include "host/PictureHelpers.h"
#include "picturefiles/ColorFileLocalStorage.h"
#include "picturefiles/PluginHelper.h"
#include "screens/BaseContent.h"
#include "screens/BaseItemView.h"
#include "screens/BaseRowItemView.h"
#include "screens/ClassifyContent.h"
#include "screens/ContinueTips.h"
#include "screens/HomeManager.h"
#include "screens/ImageListPanel.h"
#include "screens/MainImageListView.h"
#include "services/HomeEvents.h"
#include "services/HonorManager.h"
#include "services/ImageItemBean.h"
#include "tests/ads/placements/PlacementFixture.h"
#include "tests/screens/HomeSceneFixture.h"
#include "tests/support/ContentStub.h"
#include "tools/picture-maker/PictureMaker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using Logic::Scripts::Color::ColorPaintInit;
using Logic::Scripts::Home::Base::ImageItemBean;
using Logic::Scripts::UI::Classify::ClassifyContent;
using Logic::Scripts::UI::Classify::Panel::ImageListPanel;
using namespace placements_test;

// The home scene as the start screen opens it, on a 1080 x 1920 screen, against the content
// stub: two categories, the first with four free pictures, of which "a-1" is on the device.
class HomeSceneTest : public home_scene_test::HomeSceneFixture {
protected:
    // The base fixture is complete before this body runs, so the stub and the engine can be used
    // here. Its destructor removes the picture made below.
    HomeSceneTest()
    {
        engine::Screen::SetSize(1080, 1920);
        // Starts the honor singleton from an empty list, whatever an earlier test in the process
        // left in it.
        Logic::Scripts::V2::Honor::Logic::HonorManager::Instance().InitBeans({});
        // The stub is one shared object, so it is cleared first and filled after.
        stub.Reset();
        // The category list comes plain, not encrypted.
        stub.SetRaw("/api/category/list",
            R"({"status": 1, "msg": "ok", "data": [{"id": "a", "name": "Name a"}, {"id": "b", "name": "Name b"}]})");
        std::string pictures;
        // A comma goes before each record but the first: i = 1 adds the record "a-1", i = 2 adds a
        // comma and then "a-2". The array brackets come with SetData.
        for (int i = 1; i <= 4; ++i)
            pictures += (i > 1 ? "," : "") + std::string(R"({"id": "a-)") + std::to_string(i) + R"(", "reward": "0"})";
        stub.SetData("/api/category/a/paints", "[" + pictures + "]");
        host::RegisterPictureHelpers();
        Logic::ColorLib::Plugins::PluginHelper::Instance().Init();
        // The folder is named after the first record's id, which is how the scene finds the
        // picture on the device. EXPECT is used because ASSERT returns from the function and does
        // not compile in a constructor.
        EXPECT_TRUE(picture_maker::MakePicture(picture_maker::TinyFixture(), PictureFolder()));
        HomeScene::RegisterHomeScene(GetEngine());
    }

    // Reads the list's data, not its cells, so records scrolled out of view count too. A list not
    // yet set gives an empty result, and a record without an id gives "?". Each record must be an
    // ImageItemBean, since the cast's result is used at once.
    std::vector<std::string> Shown(ImageListPanel* panel) const
    {
        std::vector<std::string> ids;
        if (auto list = panel->mainImageListView->ListItemDataBeans)
            for (const auto& bean : *list)
                ids.push_back(std::dynamic_pointer_cast<ImageItemBean>(bean)->id.value_or("?"));
        return ids;
    }
    // Reads each panel's own flag, so a hidden parent does not change the answer. The order is
    // that of `contents`, the same as the tabs.
    std::vector<bool> PanelsActive(HomeManager* home) const
    {
        std::vector<bool> active;
        for (const auto& panel : home->contents)
            active.push_back(panel->GetGameObject()->IsActiveSelf());
        return active;
    }

};

TEST_F(HomeSceneTest, TheSceneWakesWithTheLibraryTabOnlyAndItsPartsOutOfView)
{
    auto* home = Load();
    ASSERT_NE(home, nullptr);
    ASSERT_EQ(home->contents.size(), 4u);
    EXPECT_NE(dynamic_cast<ClassifyContent*>(home->contents[0].Get()), nullptr);
    EXPECT_EQ(PanelsActive(home), std::vector<bool>({ true, false, false, false }));
    ASSERT_TRUE(home->tabLayout);
    ASSERT_EQ(home->tabLayout->tabItems.size(), 4u);
    EXPECT_EQ(home->tabLayout->GetCurrentIndex(), 0);
    for (const auto& tab : home->tabLayout->tabItems)
        EXPECT_TRUE(tab->redNoticeImg);
    auto* eventSystem = GetEngine().FindObjectOfType<engine::ui::EventSystem>();
    EXPECT_EQ(EventSystemManager::Instance()->GetEventSystem(), eventSystem);
    EXPECT_TRUE(eventSystem->GetGameObject()->IsActiveSelf()) << "input on";
    EXPECT_EQ(home->honorContentMoveView->moveViewType, MoveView::MoveViewType::Right);
    EXPECT_EQ(home->honorContentMoveView->moveStatus, EMoveStatus::Out);
    EXPECT_TRUE(home->themeDetails);
    EXPECT_TRUE(home->honorClaim);
    EXPECT_TRUE(home->continueTipsMoveView);
    EXPECT_TRUE(home->colorPaintContent);
    // The holder for the colouring screen is there from the start, but the screen itself is made
    // only when a picture is opened.
    EXPECT_EQ(home->GetColorPaint(), nullptr);

    auto* panel = Library(home);
    // The pictures arrive after the scene has woken, so the list is read only once something is
    // loaded.
    ASSERT_TRUE(StepUntil([&] { return panel->LoadedCount() > 0; }));
    EXPECT_EQ(Shown(panel), std::vector<std::string>({ "a-1", "a-2", "a-3", "a-4" }));
    EXPECT_EQ(stub.Count("/api/category/list"), 1);

    // A tap on a tab shows its panel alone; the library comes back the same way.
    Tap(home->tabLayout->tabItems[2]->GetGameObject());
    Step();
    EXPECT_EQ(PanelsActive(home), std::vector<bool>({ false, false, true, false }));
    Tap(home->tabLayout->tabItems[0]->GetGameObject());
    Step();
    EXPECT_EQ(PanelsActive(home), std::vector<bool>({ true, false, false, false }));
}

// Follows one picture from the tap to the colouring screen and back, checking at each end which of
// the two screens is active.
TEST_F(HomeSceneTest, ATappedPictureOpensTheColouringScreenAndItsBackBringsTheHomeBack)
{
    auto* home = Load();
    ASSERT_NE(home, nullptr);
    auto* panel = Library(home);
    ASSERT_TRUE(StepUntil([&] { return panel->LoadedCount() > 0; }));
    // Row 0, cell 0 is "a-1", the one picture with files on the device, so it can open without a
    // download.
    auto* row = panel->mainImageListView->loopList->GetShownItemByIndex(0);
    ASSERT_NE(row, nullptr);
    auto* cells = row->GetComponent<Logic::Scripts::ListView::BaseRowItemView>();
    ASSERT_NE(cells, nullptr);
    ASSERT_FALSE(cells->mItemList.empty());
    Tap(cells->mItemList[0]->GetGameObject());
    Step();
    auto* screen = home->GetColorPaint();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetTransform()->GetParent(), home->colorPaintContent.Get());
    // Inside the home's canvas the screen covers its parent, as the whole screen.
    Step();
    auto corners = screen->GetRectTransform()->GetWorldCorners();
    auto expected = home->colorPaintContent->GetGameObject()->GetRectTransform()->GetWorldCorners();
    // Compares all four corners, with half a pixel of tolerance for rounding in the layout.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners[i].x, expected[i].x, 0.5f) << i;
        EXPECT_NEAR(corners[i].y, expected[i].y, 0.5f) << i;
    }
    auto* paint = screen->GetComponent<ColorPaintInit>();
    ASSERT_NE(paint, nullptr);
    ASSERT_TRUE(home->GetCurrentColorBean());
    EXPECT_EQ(home->GetCurrentColorBean()->id.value_or(""), "a-1");
    EXPECT_FALSE(home->homeContentTransform->GetGameObject()->IsActiveSelf());
    // The picture on the device opens, and the screen stays until its back.
    ASSERT_TRUE(StepUntil([&] { return screen->Find("ColorView")->IsActiveInHierarchy(); }));
    // Thirty more steps show that the screen does not close by itself once the picture is open.
    Step(30);
    ASSERT_EQ(home->GetColorPaint(), screen);

    // Taken while the screen is alive: after the destruction the raw pointer could not be tested,
    // while the handle turns false.
    engine::Handle<ColorPaintInit> open(paint);
    open->OnBackClick();
    ASSERT_TRUE(StepUntil([&] { return !home->GetColorPaint(); }, 3));
    EXPECT_EQ(home->GetColorPaint(), nullptr);
    EXPECT_TRUE(home->homeContentTransform->GetGameObject()->IsActiveSelf());
    EXPECT_TRUE(home->contents[0]->GetGameObject()->IsActiveSelf());
    // The home lets go of the screen before the object is gone, so a few more steps pass before
    // the handle is checked.
    Step(5);
    EXPECT_FALSE(open) << "the screen is destroyed";
}

TEST_F(HomeSceneTest, TheHonorsTabShowsItsDotWhenHonorsArriveAfterTheHome)
{
    auto& honors = Logic::Scripts::V2::Honor::Logic::HonorManager::Instance();
    // Cleared before Load, so that the dot starts hidden and the later change can be seen.
    honors.CanReward = false;
    auto* home = Load();
    ASSERT_NE(home, nullptr);
    auto* dot = home->tabLayout->tabItems[HomeManager::kHonorTab]->redNoticeImg->GetGameObject();
    EXPECT_FALSE(dot->IsActiveSelf());
    // The honor data comes in later, with an honor to claim: the tab says so at once.
    honors.CanReward = true;
    // There is no Step between the event and the check: the dot must change inside the dispatch
    // itself.
    BaseFramework::EventManager::Instance()->DispatchEvent(Logic::Scripts::Home::Event::HonorDataLoadedEvent {});
    EXPECT_TRUE(dot->IsActiveSelf());
    honors.CanReward = false;
}

}
