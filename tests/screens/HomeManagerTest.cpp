/*
 * Drives the home screen through its taps, rewarded videos, honor pop-up, tabs and continue tip,
 * with a small hand-built scene instead of the game's own. The fixture replaces the colouring
 * screen's set-up and release hooks with ones that log each call and keep the callback for leaving
 * the screen, so a test can open a picture, read the log and then play the return. Taps are sent
 * as events, and time moves only when a test steps the engine or passes seconds. Much of the state
 * lives in process-wide singletons and static hooks, so tests set what they depend on before
 * building the home.
 */
#include "screens/HomeManager.h"

#include "ads/placements/LoadAD.h"
#include "colouring/ColorPaintInit.h"
#include "picturefiles/ColorFileLocalStorage.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/gfx/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "foundation/DeviceUtils.h"
#include "foundation/EventManager.h"
#include "foundation/EventSystemManager.h"
#include "foundation/MoveView.h"
#include "foundation/TabLayout.h"
#include "screens/BaseContent.h"
#include "screens/ContinueTips.h"
#include "screens/HonorClaim.h"
#include "screens/HonorTemplates.h"
#include "screens/RateUs.h"
#include "services/HomeEvents.h"
#include "services/HonorManager.h"
#include "services/ImageItemBean.h"
#include "services/ImageRewardManager.h"
#include "services/MyWorkManger.h"
#include "services/PlayerDataManager.h"
#include "tests/ads/placements/PlacementFixture.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using engine::GameObject;
using Logic::Scripts::Home::Base::ImageItemBean;
using Logic::Scripts::Manger::ImageRewardManager;
using Logic::Scripts::V2::Honor::HonorClaim;
using Logic::Scripts::V2::Honor::Logic::HonorBean;
using Logic::Scripts::V2::Honor::Logic::HonorManager;
using namespace Logic::Scripts::Home::Event;
using namespace placements_test;

// A stand-in colouring screen: what the home handed it, and whether it was released.
struct PaintLog {
    // Entries keep call order and read "setUp", the screen's name and the picture's id, or
    // "release" and the screen's name.
    std::vector<std::string> lines;
    // The callback the home passed to set-up; calling it acts as the player leaving the colouring
    // screen.
    std::function<void()> hide;
};

// Makes a picture record whose id ends in the process id, so "free" in process 4242 becomes
// "free-4242" and runs side by side do not share picture folders. Within one process the same name
// gives the same id, so cases that must not affect each other need different names. In these tests
// reward "0" opens directly and "1" asks for a video first.
std::shared_ptr<ImageItemBean> Picture(const std::string& id, const std::string& reward)
{
    auto bean = std::make_shared<ImageItemBean>();
    bean->id = id + "-" + std::to_string(::getpid());
    bean->reward = reward;
    return bean;
}

// A home scene of plain parts: three tab panels in the home content, the honors overlay, the
// theme page's place (a plain panel here), the claim pop-up, a colouring-screen parent and a
// continue tip, on a 1080 x 1920 overlay canvas, with a rewarded placement of one unit.
class HomeManagerTest : public PlacementFixture {
protected:
    HomeManagerTest()
        : reward(Add("reward", ADType::Reward, { { "r1" } }))
    {
        engine::Screen::SetSize(1080, 1920);
        // The event system has to exist before it is handed to the manager; the tests later read
        // whether its object is active to see if input is on.
        GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        EventSystemManager::Instance()->SetEventSystem(GetEngine().FindObjectOfType<engine::ui::EventSystem>());
        HonorManager::Instance().InitBeans({});
        // Both hooks are static and capture this fixture, so they must be cleared before it goes
        // away; a later call would otherwise reach a dead object.
        ColorPaintLink::setUp
            = [this](GameObject& screen, std::shared_ptr<ImageItemBean> bean, std::function<void()> hide) {
                  paint.lines.push_back("setUp " + screen.GetName() + " " + bean->id.value_or(""));
                  paint.hide = std::move(hide);
              };
        ColorPaintLink::release = [this](GameObject& screen) { paint.lines.push_back("release " + screen.GetName()); };
        // Registers plain empty objects under the two names that MakeHome gives as phone and
        // tablet prefabs, so the log shows which one was chosen.
        for (const char* name : { "PhonePaint", "PadPaint" })
            GetEngine().RegisterTemplate(
                name, [name](GameObject* parent) { return GameObject::CreateUI(name, parent); });
    }
    ~HomeManagerTest() override
    {
        ColorPaintLink::setUp = nullptr;
        ColorPaintLink::release = nullptr;
        // The tablet flag is static and would carry over into the next test.
        Base::Util::Device::DeviceUtils::BIsTablet = false;
        for (const auto& folder : folders)
            std::filesystem::remove_all(folder);
    }

    // Builds the scene inactive and activates it, so every part exists before the home awakes.
    HomeManager* MakeHome(bool withTip = false)
    {
        // The home hangs under this canvas, so destroying the canvas removes a whole scene and
        // lets one test build several in turn.
        canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        homeObject = GameObject::CreateUI("Home", canvas);
        homeObject->SetActive(false);
        auto* home = homeObject->AddComponent<HomeManager>();
        home->colorPaintPrefab = "PhonePaint";
        home->colorPaintPadPrefab = "PadPaint";
        auto* content = GameObject::CreateUI("HomeContent", homeObject);
        home->homeContentTransform = content->GetTransform();
        auto* tabs = GameObject::CreateUI("Tabs", homeObject)->AddComponent<TabLayout>();
        // Four tabs against three panels: tab 3 has no panel of its own, which the tab test relies
        // on. Each tab gets its own notice dot, found later by a path such as "Tabs/Tab3/Dot".
        for (int i = 0; i < 4; ++i) {
            auto* item
                = GameObject::CreateUI("Tab" + std::to_string(i), tabs->GetGameObject())->AddComponent<TabItem>();
            item->redNoticeImg = GameObject::CreateUI("Dot", item->GetGameObject())->AddComponent<engine::ui::Image>();
            tabs->tabItems.push_back(item);
        }
        home->tabLayout = tabs;
        for (int i = 0; i < 3; ++i) {
            auto* panel = GameObject::CreateUI("Panel" + std::to_string(i), content)->AddComponent<BaseContent>();
            // Only the first panel starts active, matching the first tab.
            panel->GetGameObject()->SetActive(i == 0);
            home->contents.push_back(panel);
        }
        // Screens() finds this parent by its name, so the two must stay the same.
        home->colorPaintContent = GameObject::CreateUI("ColorPaintContent", homeObject)->GetTransform();
        auto* overlay = GameObject::CreateUI("Honors", homeObject);
        // The overlay is as large as the screen and starts hidden; the home switches it on when
        // the honors are opened.
        overlay->GetRectTransform()->SetSizeDelta({ 1080, 1920 });
        overlay->SetActive(false);
        home->honorContentMoveView = overlay->AddComponent<MoveView>();
        home->honorContentMoveView->moveViewType = MoveView::MoveViewType::Right;
        home->honorClaim = Logic::Scripts::V2::Honor::HonorTemplates::BuildHonorClaim(homeObject);
        // Without the flag the home has no tip at all, so tests about other things are not
        // disturbed by one sliding in.
        if (withTip) {
            auto* tip = GameObject::CreateUI("ContinueTips", homeObject);
            tip->GetRectTransform()->SetSizeDelta({ 300, 120 });
            auto* tips = tip->AddComponent<ContinueTips>();
            tips->continueImage = GameObject::CreateUI("Image", tip)->AddComponent<engine::ui::RawImage>();
            home->continueTipsMoveView = tips;
        }
        // Activation must come last, after the fields above are filled; the step then lets the
        // home run its first frame.
        homeObject->SetActive(true);
        Step();
        return home;
    }

    // Writes the picture's thumbnail or drawing file.
    void WriteFile(const ImageItemBean& bean, const char* fileName)
    {
        // The storage's base path decides the folder, so the file lands where the game looks for
        // this picture. The record must have an id. The content is a tiny solid blue PNG, enough
        // to be decoded as a texture.
        const std::filesystem::path folder
            = std::filesystem::path(Logic::ColorLib::ColorFileLocalStorage::Instance().GetBaseFilePath()) / *bean.id;
        std::filesystem::create_directories(folder);
        folders.push_back(folder);
        auto png
            = engine::Texture2D::FromPixels(2, 2, std::vector<engine::Color32>(4, { 0, 0, 255, 255 }))->EncodeToPNG();
        testing_support::WriteFile(folder / fileName, std::string(png.begin(), png.end()));
    }

    void Tap(const std::shared_ptr<Logic::Scripts::ListView::BaseItemBean>& bean)
    {
        // Sends the event a list cell would send, so no list or touch position is needed. A null
        // record is allowed and is one of the cases tested.
        BaseFramework::EventManager::Instance()->DispatchEvent(ImageItemClickEvent(bean));
    }
    static bool InputOn() { return EventSystemManager::Instance()->GetEventSystem()->GetGameObject()->IsActiveSelf(); }
    // The path is relative to the home object and must exist, because the result is used without a
    // null check.
    bool Active(const char* path) const { return homeObject->Find(path)->IsActiveSelf(); }
    bool Unlocked(const ImageItemBean& bean)
    {
        return ImageRewardManager::Instance().IsReward(*bean.id, ImageRewardManager::Type::Images);
    }
    // The colouring screens that exist now.
    std::vector<std::string> Screens() const
    {
        std::vector<std::string> names;
        auto* parent = homeObject->Find("ColorPaintContent")->GetTransform();
        // A destroyed object can remain a child until a later step, so children already marked for
        // destruction are not counted.
        for (int i = 0; i < parent->GetChildCount(); ++i)
            if (auto* child = parent->GetChild(i)->GetGameObject(); !child->IsDestroyRequested())
                names.push_back(child->GetName());
        return names;
    }

    // The rewarded placement with its single unit "r1", through which tests make a video ready,
    // shown or closed.
    ADGroupSet& reward;
    PaintLog paint;
    GameObject* canvas = nullptr;
    GameObject* homeObject = nullptr;
    std::vector<std::filesystem::path> folders;
};

// Tries each reason to ignore a tap on its own, then shows that the same picture opens once none
// applies.
TEST_F(HomeManagerTest, ATapOpensAFreePictureOnlyWhenListTapsAreAllowed)
{
    auto* home = MakeHome();
    auto& status = PlayerDataManager::statusInfo();
    auto free = Picture("free", "0");

    status.Dragging = true;
    Tap(free);
    status.Dragging = false;
    // Dragging is off again here, so only the enable time, five seconds ahead, can hold back this
    // tap.
    status.ClickEnableTime = GetEngine().GetRealtimeSinceStartup() + 5;
    Tap(free);
    status.ClickEnableTime = 0;
    Tap(nullptr);
    EXPECT_TRUE(paint.lines.empty());
    EXPECT_TRUE(Screens().empty());

    // A record that is not a picture forgets the picture being opened.
    Tap(free);
    EXPECT_EQ(home->GetCurrentColorBean(), free);
    Tap(std::make_shared<Logic::Scripts::ListView::BaseItemBean>());
    EXPECT_EQ(home->GetCurrentColorBean(), nullptr);

    // One entry only: neither the blocked taps nor the record that is not a picture reached the
    // colouring screen.
    EXPECT_EQ(paint.lines, std::vector<std::string>({ "setUp PhonePaint " + *free->id }));
    EXPECT_EQ(Screens(), std::vector<std::string>({ "PhonePaint" }));
    EXPECT_FALSE(Active("HomeContent"));
    EXPECT_EQ(Logic::Scripts::Home::MyWork::MyWorkManger::Instance().CurrentImageBean(), free);
    EXPECT_TRUE(Sent("startColoring|startColoring=id_" + *free->id));
}

TEST_F(HomeManagerTest, OneColouringScreenAtATimeAndTabletsGetTheirOwn)
{
    MakeHome();
    auto first = Picture("first", "0");
    auto second = Picture("second", "0");
    Tap(first);
    // The flag changes after the home was built, so this also shows that the device kind is read
    // at each opening.
    Base::Util::Device::DeviceUtils::BIsTablet = true;
    Tap(second);
    Step();
    // The order matters: the first screen is released before the second is set up, so the two are
    // never in use together.
    EXPECT_EQ(paint.lines,
        std::vector<std::string>(
            { "setUp PhonePaint " + *first->id, "release PhonePaint", "setUp PadPaint " + *second->id }));
    EXPECT_EQ(Screens(), std::vector<std::string>({ "PadPaint" }));
}

// Follows a tap on a locked picture to the video, through its reward and its close. The reward
// alone must open nothing visible; the screen appears after the close has been handled and a step
// has run.
TEST_F(HomeManagerTest, ALockedPictureWithAReadyVideoOpensUnlockedOnlyAfterARewardedClose)
{
    struct Case {
        const char* name;
        bool rewarded;
    };
    for (const Case& c : { Case { "rewarded", true }, Case { "closed early", false } }) {
        SCOPED_TRACE(c.name);
        auto* home = MakeHome();
        // Each case has its own id, so the unlock saved by the first cannot make the second
        // picture look unlocked.
        auto locked = Picture(std::string("locked-") + (c.rewarded ? "r" : "n"), "1");
        // The video must be ready before the tap; otherwise the home shows the wait dialog
        // instead.
        Ready(reward, "r1");
        Tap(locked);
        EXPECT_EQ(PlayerDataManager::statusInfo().ImageId, locked->id);
        EXPECT_TRUE(PlayerDataManager::statusInfo().RewardUnlockImage);
        EXPECT_TRUE(paint.lines.empty()) << "opens before the video closed";
        auto& view = Shown(reward, "r1");
        if (c.rewarded)
            view.HandleOnRewarded({}, "");
        view.HandleOnAdClosed("done");
        Step();
        EXPECT_EQ(Unlocked(*locked), c.rewarded);
        EXPECT_EQ(Screens().size(), c.rewarded ? 1U : 0U);
        EXPECT_EQ(home->GetLoadingAD(), nullptr);
        // The old home must go before the next case, or it would still be there to receive that
        // case's events. The log belongs to the fixture and outlives the scene, so it is emptied
        // as well.
        engine::Object::DestroyImmediate(canvas);
        paint.lines.clear();
    }
}

// Taps a locked picture with no video ready and plays three ways out of the dialog. Opening and
// unlocking are separate results: continuing after the countdown opens the picture once but leaves
// it locked.
TEST_F(HomeManagerTest, WithoutAVideoTheWaitDialogDecides)
{
    struct Case {
        const char* name;
        const char* outcome; // what the player does in the dialog
        bool opens;
        bool unlocks;
    };
    const Case cases[] = {
        { "continue after the countdown", "continue", true, false },
        { "close button", "close", false, false },
        { "watch a video that became ready", "watch", true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* home = MakeHome();
        auto locked = Picture(std::string("wait-") + c.outcome, "1");
        Tap(locked);
        auto* dialog = home->GetLoadingAD();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetGameObject()->GetTransform()->GetParent(), homeObject->GetTransform());
        if (std::string(c.outcome) == "continue") {
            // Ten seconds let the countdown run out, after which the button continues without a
            // video.
            PassSeconds(10);
            dialog->OnButtonClick();
        } else if (std::string(c.outcome) == "watch") {
            // The request already under way reports success while the dialog is open. After one
            // more second the same button shows the video instead of continuing.
            Task(reward, "r1").Requested()->HandleOnAdLoaded("ok");
            PassSeconds(1);
            dialog->OnButtonClick();
            auto& view = Shown(reward, "r1");
            view.HandleOnRewarded({}, "");
            view.HandleOnAdClosed("done");
        } else {
            dialog->OnCloseClick();
        }
        Step();
        EXPECT_EQ(Screens().size(), c.opens ? 1U : 0U);
        EXPECT_EQ(Unlocked(*locked), c.unlocks);
        engine::Object::DestroyImmediate(canvas);
    }
}

// Sends reward events straight to the home with one condition broken at a time: first the awaited
// id belongs to another picture, then the id is right but no unlock was asked for. Neither may
// open or unlock the picture.
TEST_F(HomeManagerTest, ARewardForAnotherPictureOrWithoutAnUnlockRequestOpensNothing)
{
    auto* home = MakeHome();
    auto& status = PlayerDataManager::statusInfo();
    auto locked = Picture("asked", "1");
    Tap(locked); // the wait dialog
    status.ImageId = "some-other-picture";
    home->OnRewardedVideoEvent({ "unit", true });
    status.ImageId = locked->id;
    status.RewardUnlockImage = false;
    home->OnRewardedVideoEvent({ "unit", true });
    EXPECT_TRUE(Screens().empty());
    EXPECT_FALSE(Unlocked(*locked));
}

TEST_F(HomeManagerTest, ReturningFromColouringPopsAClaimableHonorOnceAfterHalfASecond)
{
    HonorBean honor;
    honor.id = "h1";
    honor.key = "k1";
    honor.show = true;
    // With a count of 2, the level at 1 is reached and the one at 3 is not, so the honor has only
    // its first level, index 0, to announce.
    honor.levels = { { "1", 1, 5 }, { "2", 3, 5 } };
    honor.currCount = 2;
    HonorManager::Instance().InitBeans({ honor });
    // The honor must be claimable before the home is built, since the first pop-up comes as the
    // home is enabled.
    ASSERT_TRUE(HonorManager::Instance().CanReward);
    auto* home = MakeHome();
    // The claimable honor popped up when the home was enabled.
    EXPECT_TRUE(home->honorClaim->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(home->honorClaim->GetShowBean()->id, "h1");
    EXPECT_TRUE(homeObject->Find("Tabs/Tab3/Dot")->IsActiveSelf());
    EXPECT_FALSE(homeObject->Find("Tabs/Tab1/Dot")->IsActiveSelf());
    // Closing the pop-up by hand lets the later checks tell a new announcement from the old one
    // still being open. The shown level is now 0, which stops the same level from being announced
    // twice.
    home->honorClaim->GetGameObject()->SetActive(false);
    EXPECT_EQ(HonorManager::Instance().FindProgressById("h1")->showLevel, 0);

    // The count is compared with its earlier value, so the test does not depend on where it
    // started.
    const int backs = PlayerDataManager::userdata().PaintBackCount();
    PlayerDataManager::userdata().SetRateUs(true); // no rate prompt in this test
    Tap(Picture("p", "0"));
    paint.hide();
    EXPECT_EQ(paint.lines.back(), "release PhonePaint");
    EXPECT_FALSE(InputOn());
    EXPECT_TRUE(Active("HomeContent"));
    EXPECT_EQ(PlayerDataManager::userdata().PaintBackCount(), backs + 1);
    // Two steps bracket the half second: at 0.4 s input is still off, and at 0.6 s it is on again.
    Step(1, 0.4f);
    EXPECT_FALSE(InputOn());
    Step(1, 0.2f);
    EXPECT_TRUE(InputOn());
    EXPECT_TRUE(Screens().empty());
    EXPECT_FALSE(home->honorClaim->GetGameObject()->IsActiveSelf()) << "announced again";

    // The next level reached pops up again.
    auto progress = HonorManager::Instance().FindProgressById("h1");
    // The reached level is now 1 while the shown level is still 0, so the next return has
    // something new to announce.
    progress->currLevel = 1;
    Tap(Picture("p2", "0"));
    paint.hide();
    Step(1, 0.6f);
    EXPECT_TRUE(home->honorClaim->GetGameObject()->IsActiveSelf());
}

TEST_F(HomeManagerTest, TheSecondReturnOfTheDayAsksForARatingInsteadOfTheClaim)
{
    auto& user = PlayerDataManager::userdata();
    // Starting from 1, the return below is counted as the second.
    user.SetPaintBackCount(1);
    MakeHome();
    Tap(Picture("p", "0"));
    paint.hide();
    // Input is on at once here; the half-second pause belongs to the path that leads to the claim.
    EXPECT_TRUE(InputOn());
    EXPECT_TRUE(PlayerDataManager::statusInfo().RateUsTodayShow);
    EXPECT_NE(homeObject->GetComponentInChildren<RateUs>(), nullptr);
}

TEST_F(HomeManagerTest, TabsSwapTheirPanelsAndTheHonorsOverlaySlidesOverTheHome)
{
    auto* home = MakeHome();
    home->SelectTab(2);
    EXPECT_FALSE(Active("HomeContent/Panel0"));
    EXPECT_TRUE(Active("HomeContent/Panel2"));
    home->SelectTab(3); // no panel for it: the panels stay
    EXPECT_TRUE(Active("HomeContent/Panel2"));

    BaseFramework::EventManager::Instance()->DispatchEvent(HonorClickEvent {});
    EXPECT_TRUE(Active("Honors"));
    // The home stays visible while the overlay slides in and is hidden only when the slide has
    // ended; on closing it is shown again before the overlay moves away.
    EXPECT_TRUE(Active("HomeContent"));
    StepSeconds(0.6f);
    EXPECT_FALSE(Active("HomeContent")) << "hidden under the overlay once it is in";

    home->OnHonorCloseClick();
    // Input stays off during the slide out, so nothing can be tapped until the overlay is gone.
    EXPECT_FALSE(InputOn());
    EXPECT_TRUE(Active("HomeContent"));
    StepSeconds(0.6f);
    EXPECT_FALSE(Active("Honors"));
    EXPECT_TRUE(InputOn());

    // A tab event for tab 0 with a category closes the overlay too.
    BaseFramework::EventManager::Instance()->DispatchEvent(HonorClickEvent {});
    StepSeconds(0.6f);
    // Tab 3 was the last one chosen and panel 2 was still showing, so this event has to change the
    // tab and the panel as well as close the overlay.
    BaseFramework::EventManager::Instance()->DispatchEvent(TabClickEvent(0, std::string("c1")));
    EXPECT_EQ(home->tabLayout->GetCurrentIndex(), 0);
    EXPECT_TRUE(Active("HomeContent/Panel0"));
    EXPECT_TRUE(Active("HomeContent"));
    StepSeconds(0.6f);
    EXPECT_FALSE(Active("Honors"));
}

// Builds a fresh home for each case, with a different last picture stored in the player's data
// beforehand.
TEST_F(HomeManagerTest, TheContinueTipShowsOnlyForAnUnfinishedLastPictureWithAFile)
{
    struct Case {
        const char* name;
        const char* file; // written into the picture's folder; null: none
        bool finished;
        bool shows;
    };
    const Case cases[] = {
        { "thumbnail", "thumb.png", false, true },
        { "drawing only", "origin.png", false, true },
        { "no file", nullptr, false, false },
        { "finished", "thumb.png", true, false },
    };
    auto& user = PlayerDataManager::userdata();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first two letters of the case name keep the ids apart, as in "tip-th", "tip-dr",
        // "tip-no" and "tip-fi", so a file from one case is not found by another.
        auto last = Picture(std::string("tip-") + c.name[0] + c.name[1], "0");
        if (c.file)
            WriteFile(*last, c.file);
        last->finished = c.finished;
        user.SetLastColorImagBean(last);
        auto* home = MakeHome(true);
        auto* tip = dynamic_cast<ContinueTips*>(home->continueTipsMoveView.Get());
        // Having a last picture depends only on its not being finished; in the "no file" case this
        // is true and yet the tip stays out.
        EXPECT_EQ(tip->HasLastColorImage(), !c.finished);
        StepSeconds(1.1f);
        EXPECT_EQ(tip->moveStatus, c.shows ? EMoveStatus::In : EMoveStatus::Out);
        if (c.shows) {
            // The texture can arrive after the tip has slid in, so it is waited for.
            EXPECT_TRUE(StepUntil([&] { return tip->continueImage->GetTexture() != nullptr; }));
            EXPECT_EQ(user.LastColorImagBean(), nullptr) << "shows once";
            // The wait covers the three seconds on show plus the slide out.
            StepSeconds(3.6f);
            EXPECT_EQ(tip->moveStatus, EMoveStatus::Out) << "slides out after 3 s";
        } else {
            EXPECT_NE(user.LastColorImagBean(), nullptr);
        }
        engine::Object::DestroyImmediate(canvas);
        // The cases where the tip stays out leave the last picture stored, so it is cleared before
        // the next one.
        user.SetLastColorImagBean(nullptr);
    }
}

TEST_F(HomeManagerTest, TappingTheTipSlidesItOutThenOpensItsPicture)
{
    auto last = Picture("tap-tip", "0");
    WriteFile(*last, "thumb.png");
    PlayerDataManager::userdata().SetLastColorImagBean(last);
    auto* home = MakeHome(true);
    StepSeconds(1.1f);
    auto* tip = dynamic_cast<ContinueTips*>(home->continueTipsMoveView.Get());
    // The tap only starts the slide; the picture opens when the slide has ended, which is why the
    // log is still empty right after it.
    tip->OnClickContinue();
    EXPECT_TRUE(paint.lines.empty()) << "opens only once the tip is out";
    StepSeconds(0.6f);
    EXPECT_EQ(tip->moveStatus, EMoveStatus::Out);
    // The size is asserted first because the next line reads entry 0.
    ASSERT_EQ(paint.lines.size(), 1U);
    EXPECT_EQ(paint.lines[0], "setUp PhonePaint " + *last->id);
}

TEST_F(HomeManagerTest, APictureOpensInTheColouringScreenWhoseCloseBringsTheHomeBack)
{
    // Removes the fixture's logging hooks so that the home builds and sets up the real colouring
    // screen.
    ColorPaintLink::setUp = nullptr;
    ColorPaintLink::release = nullptr;
    auto* home = MakeHome();
    // Changing the name after the home was built is enough, because it is looked up when a picture
    // opens.
    home->colorPaintPrefab = "ColorPaint"; // the game's own template
    auto free = Picture("real", "0");
    Tap(free);
    // A handle turns false when its object is destroyed, so it can still be tested after the
    // screen has closed; a plain pointer could not.
    engine::Handle<GameObject> screen = home->GetColorPaint();
    ASSERT_TRUE(screen);
    // This local hides the fixture's log of the same name. It points into the screen and must not
    // be used once the close below has destroyed it.
    auto* paint = screen->GetComponent<Logic::Scripts::Color::ColorPaintInit>();
    ASSERT_NE(paint, nullptr);
    EXPECT_EQ(paint->GetCurrentImageBean(), free);
    ASSERT_TRUE(paint->HideEventAction);
    Step(3);

    paint->HideEventAction();
    // The step lets the requested destruction take place before the handle is checked.
    Step();
    EXPECT_FALSE(screen);
    EXPECT_EQ(home->GetColorPaint(), nullptr);
    EXPECT_TRUE(Active("HomeContent"));
}

}
