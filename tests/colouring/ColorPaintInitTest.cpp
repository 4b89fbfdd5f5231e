// The colouring screen from its template: opening with the loading bar, the colouring page and
// the finish page, hints free and rewarded, saving on leaving and on pause, the exit latch, the
// interstitial on the way out and the hand-back to the home screen.
#include "colouring/ColorPaintInit.h"
#include "ads/core/ADManager.h"
#include "ads/core/ADTask.h"
#include "ads/core/IADGroupSet.h"
#include "ads/core/IADGroupSetNotify.h"
#include "ads/placements/GameAdID.h"
#include "ads/placements/GameAdManager.h"
#include "colouring/ColorManager.h"
#include "colouring/ColorPaintTemplate.h"
#include "colouring/FillColorMachine.h"
#include "colouring/FinishColorPanel.h"
#include "colouring/IPictureDownloader.h"
#include "colouring/NumbersListView.h"
#include "colouring/PinchZoom.h"
#include "picturefiles/ColorFileLocalStorage.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedTouches.h"
#include "engine/ui/Text.h"
#include "foundation/AppSetting.h"
#include "foundation/Const.h"
#include "foundation/Loading.h"
#include "foundation/Localization.h"
#include "foundation/MoveView.h"
#include "foundation/ProgressFillBar.h"
#include "services/ImageItemBean.h"
#include "services/StatusInfo.h"
#include "services/UserData.h"
#include "foundation/SaveStatus.h"
#include "tests/colouring/PictureFixture.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

using namespace Logic::ColorLib;
using Logic::Scripts::Color::ColorPaintInit;
using Logic::Scripts::Home::Base::ImageItemBean;

namespace {

// An ad unit for the fake placements' notifications.
class StubTask : public ADSDK::ADTask {
public:
    // Notifications take their task by reference, so Close needs a real object to pass, even
    // though these tests read nothing from it.
    StubTask()
        : ADTask(nullptr, ADSDK::ADPlatform::AdMob, "unit")
    { }
    void SetLastError(ADSDK::ErrorCode error) override { _error = error; }
    ADSDK::ErrorCode GetLastError() override { return _error; }

protected:
    bool doRequest(bool) override { return true; }
    void doShow() override { }
    void doClose() override { }
    void doUnInit() override { }

private:
    ADSDK::ErrorCode _error {};
};

// A placement of the SDK as the game's facade sees it: ready or not, and a show that lasts
// until the test closes it.
class FakePlacement : public ADSDK::IADGroupSet {
public:
    void StartRequest() override { }
    bool IsRequestFinish() override { return false; }
    bool IsShowing() override { return showing; }
    void SetNotify(ADSDK::IADGroupSetNotify* listener) override { notify = listener; }
    // A showing ad cannot be shown again until it is closed, so a test that wants a second show
    // has to call Close first.
    bool IsCanShowAD() override { return ready && !showing; }
    void ShowAD() override
    {
        // Only records the show and notifies nobody. The ad stays up until the test closes it,
        // which lets a test look at the screen while it waits.
        showing = true;
        ++shows;
    }
    void RefreshAD() override { }
    // Takes the ad down without telling the listener. Close below is the one that plays the
    // player's part and sends the notifications.
    void CloseAD() override { showing = false; }
    void SetAutoDisplay(bool) override { }
    bool IsAutoDisplay() override { return false; }
    void SetAutoRequestWhenConsume(bool) override { }
    bool IsAutoRequestWhenConsume() override { return false; }
    ADSDK::IADTask* GetADTaskByTaskID(const std::string&) override { return nullptr; }

    // The player closes the ad, after watching it to the end when `rewarded`.
    void Close(bool rewarded)
    {
        ASSERT_TRUE(showing);
        // Cleared before the listener is called, so code that runs inside the notification already
        // sees the ad as closed.
        showing = false;
        ASSERT_NE(notify, nullptr);
        StubTask task;
        if (rewarded) {
            // The reward callback belongs to a separate interface, so a listener that is
            // registered without it fails the test here instead of silently losing the reward.
            auto* reward = dynamic_cast<ADSDK::IADRewardNotify*>(notify);
            ASSERT_NE(reward, nullptr);
            // The reward is sent before the close. An ad that is left early sends only the close,
            // and that difference is all the listener has to decide by.
            reward->OnRewarded(task, {}, "");
        }
        notify->OnAdClosed(task);
    }

    bool ready = false;
    bool showing = false;
    int shows = 0;
    ADSDK::IADGroupSetNotify* notify = nullptr;
};

// The ad SDK's entry point, serving the test's placements.
class FakeAdManager : public ADSDK::ADManager {
public:
    // Puts this component in the place of the SDK's singleton, so code that asks for the ad
    // manager gets the fake and its placements.
    void Install() { _instance = engine::Handle<ADSDK::ADManager>(this); }

    bool Init(const std::string&, const std::string&, const std::string&, const std::string&, const std::string&,
        const std::string&, const std::string&, std::shared_ptr<ADSDK::IAdAnalyze>,
        std::shared_ptr<ADSDK::IADLoadConfig>, bool, bool, bool, bool) override
    {
        return true;
    }
    bool InitFromConfigString(const std::string&, std::shared_ptr<ADSDK::IAdAnalyze>) override { return false; }
    // Without a source, or for an id the source does not know, the answer is null, as for a
    // placement that is not configured.
    ADSDK::IADGroupSet* GetGroupByID(const std::string& id) override { return source ? source(id) : nullptr; }
    void RequestAllADGroupSets() override { }
    void GetAllADGroupSets(std::vector<std::string>&) override { }
    void UnInit() override { }
    std::optional<std::string> GetSampleConfigFromStreamAssest(const std::string&) override { return std::nullopt; }

    std::function<ADSDK::IADGroupSet*(const std::string&)> source;
};

class ColorPaintInitTest : public colouring_test::PictureFixture {
protected:
    ColorPaintInitTest()
    {
        // The screen size and the templates have to be in place before Open, which instantiates
        // "ColorPaint" by name and later turns label positions into screen points.
        engine::Screen::SetSize(1080, 1920);
        Logic::Scripts::Color::RegisterColorPaintTemplates(GetEngine());
        auto* ads = engine::GameObject::Create("TestADSDK")->AddComponent<FakeAdManager>();
        ads->Install();
        // The lambda hands out pointers to members of this fixture, so both placements live
        // exactly as long as the test does.
        ads->source = [this](const std::string& id) -> ADSDK::IADGroupSet* {
            if (id == GameAdID::InterstitalLevel)
                return &interstitial;
            if (id == GameAdID::RewardGame)
                return &rewarded;
            return nullptr;
        };
        ColouringHooks::SetToastHandler([this](const std::string& text) { toasts.push_back(text); });
        // No interstitial is due unless a test says so.
        StatusInfo::Instance().InterstitialTime = 1000000;
        // The count is held in a shared instance, so it is set for each test. The hint tests rely
        // on starting from 3.
        UserData::Instance().SetHintCount(3);
    }
    ~ColorPaintInitTest() override
    {
        // The manager is shared between tests, so it drops its picture before the handler that
        // captures this fixture is cleared and the folders are deleted.
        ColorManager::Instance()->OnRelease();
        ColouringHooks::SetToastHandler({});
        std::error_code ignored;
        for (const auto& id : _made)
            std::filesystem::remove_all(PictureFolder(id), ignored);
    }

    static std::filesystem::path PictureFolder(const std::string& id)
    {
        return std::filesystem::path(ColorFileLocalStorage::Instance().GetBaseFilePath()) / id;
    }

    // A small picture of our own in the game's pictures folder.
    picture_maker::Picture Picture(const std::string& id)
    {
        picture_maker::PictureOptions options;
        options.regions = 12;
        options.numbers = 3;
        // A fixed seed, so that each call asks for the same 12 regions in 3 numbers.
        options.seed = 5;
        auto made = picture_maker::MakePicture(options, PictureFolder(id));
        // A fatal assertion cannot be used in a function that returns a value. A failed picture is
        // reported here and an empty one is returned.
        EXPECT_TRUE(made);
        _made.push_back(id);
        return made.value_or(picture_maker::Picture {});
    }

    std::shared_ptr<ImageItemBean> Record(const std::string& id)
    {
        auto bean = std::make_shared<ImageItemBean>();
        bean->id = id;
        return bean;
    }

    // The phone template, opened on `bean`.
    ColorPaintInit* Open(std::shared_ptr<ImageItemBean> bean)
    {
        root = GetEngine().Instantiate("ColorPaint");
        screen = root->GetComponent<ColorPaintInit>();
        // Set before the opening starts, so that a hand-back at any later moment is counted. Tests
        // compare the count with exactly 1 to catch a screen that leaves twice.
        screen->HideEventAction = [this] { ++hidden; };
        // The record is shared, so a test that keeps its own pointer can read what the screen
        // changes in it, such as the finished flag.
        screen->SetUpColorManager(std::move(bean));
        return screen;
    }

    // Paths start at the screen's root. The result is null when the object does not exist, which
    // is how tests see that ColorView has been removed after leaving.
    engine::GameObject* Part(const char* path) const { return root->Find(path); }
    Machine::FillColorMachine* MachineOf() const
    {
        // The colour view goes away when the screen leaves, so the lookup may find nothing.
        // Polling conditions check for null, while other callers use the result only after
        // WaitForColouring has succeeded.
        auto* view = Part("ColorView");
        return view ? view->GetComponent<Machine::FillColorMachine>() : nullptr;
    }
    PinchZoom* Pinch() const
    {
        auto* view = Part("ColorView/RawImage");
        return view ? view->GetComponent<PinchZoom>() : nullptr;
    }
    // The finish panel showing, and whether it celebrates a fresh finish; empty for none.
    std::string ShownPanel() const
    {
        // A panel counts only when its parents are active as well. The Gif object is what
        // separates the two states: active means the picture was just finished, inactive means it
        // was opened already complete.
        for (const char* name : { "FinishColorPanel", "FinishColorPanelWallpaper" })
            if (auto* panel = Part(name); panel && panel->IsActiveInHierarchy())
                return std::string(name)
                    + (panel->Find("Picture/Gif")->IsActiveInHierarchy() ? " finishing" : " opened");
        return "";
    }
    float LoadingFill() const { return Part("Loading/ProgressBar")->GetComponent<ProgressFillBar>()->GetFill(); }

    // Steps until the colouring page is up with a number selected and its highlight done.
    bool WaitForColouring()
    {
        // An active machine is not enough, because it can be up before a number is chosen.
        // Selected numbers count from 1, so anything above 0 is a real choice.
        bool up = StepUntil([&] {
            auto* machine = MachineOf();
            return machine && machine->GetGameObject()->IsActiveInHierarchy() && machine->GetSelectNumber() > 0;
        });
        if (up) {
            // The highlight is waited for first and the panel animations after it, so that a tap
            // made by the caller meets a page at rest.
            MachineOf()->WaitForHighlights();
            StepSeconds(1); // panels in, colour view faded in
        }
        return up;
    }

    // A real tap at a label of the selected number.
    void TapSelected()
    {
        // The label's place on the screen depends on the current zoom and position, so it is
        // worked out at the moment of the tap. The assertion leaves only this helper when no label
        // is found, not the calling test.
        const auto label = Logic::Scripts::Color::LabelScreenPoint(*Pinch(), MachineOf()->GetSelectNumber());
        ASSERT_TRUE(label);
        engine::ScriptedTouches touches(GetEngine());
        touches.Tap(*label);
        // The tap goes through the engine's input rather than a direct call, so frames have to run
        // before the fill can be seen.
        Step(2);
    }

    FakePlacement interstitial;
    FakePlacement rewarded;
    std::vector<std::string> toasts;
    engine::GameObject* root = nullptr;
    ColorPaintInit* screen = nullptr;
    int hidden = 0;

private:
    std::vector<std::string> _made;
};

TEST_F(ColorPaintInitTest, OpeningShowsTheLoadingBarUntilTheColouringPageComesUp)
{
    Picture("open");
    Open(Record("open"));
    // Created: the panels wait outside, the overlay shows its bar.
    EXPECT_TRUE(Part("Loading")->IsActiveInHierarchy());
    EXPECT_TRUE(Part("Loading/ProgressBar")->IsActiveInHierarchy());
    EXPECT_FALSE(Part("Loading/Spinner")->IsActiveInHierarchy());
    EXPECT_EQ(Part("TopPanel")->GetComponent<MoveView>()->moveStatus, EMoveStatus::Out);
    EXPECT_FALSE(Part("ColorView")->IsActiveInHierarchy());
    EXPECT_FALSE(Part("TopPanel/HintButton")->IsActiveInHierarchy());

    // The load starts after 0.1 s.
    Step(3);
    // Three frames are still inside the delay, so no filler exists yet.
    EXPECT_FALSE(ColorManager::Instance()->ColorFiller);
    std::vector<float> fills;
    ASSERT_TRUE(StepUntil([&] {
        // The condition is evaluated once per frame, so it also serves to sample the bar. Samples
        // are taken only while the overlay is up, and the sorted check below then proves that the
        // bar never moves backwards.
        if (Part("Loading")->IsActiveInHierarchy())
            fills.push_back(LoadingFill());
        auto* machine = MachineOf();
        return machine && machine->GetGameObject()->IsActiveInHierarchy();
    }));
    EXPECT_TRUE(ColorManager::Instance()->Inited());
    ASSERT_FALSE(fills.empty());
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
    EXPECT_GT(fills.back(), 0);

    ASSERT_TRUE(WaitForColouring());
    EXPECT_FALSE(Part("Loading")->IsActiveInHierarchy());
    EXPECT_TRUE(Part("TopPanel/HintButton")->IsActiveInHierarchy());
    for (const char* panel : { "TopPanel", "NumberPanel", "AdPanel" })
        EXPECT_EQ(Part(panel)->GetComponent<MoveView>()->moveStatus, EMoveStatus::In) << panel;
    EXPECT_FALSE(Part("NumberPanel/NumbersList")->GetComponent<View::NumbersListView>()->GetData()->empty());
    EXPECT_EQ(MachineOf()->GetSelectNumber(), 1);
    EXPECT_TRUE(MachineOf()->GetEnableColor());
    EXPECT_EQ(hidden, 0);
}

TEST_F(ColorPaintInitTest, HintsSpendAFreeHintOrAskForARewardedVideo)
{
    Picture("hint");
    Open(Record("hint"));
    ASSERT_TRUE(WaitForColouring());
    auto* text = Part("TopPanel/HintButton/Count")->GetComponent<engine::ui::Text>();
    auto* pinch = Pinch();
    const float startZoom = pinch->GetZoom();

    // A free hint: one fewer, and the picture zooms onto the number's first open region.
    screen->OnHintClick();
    EXPECT_EQ(UserData::Instance().HintCount(), 2);
    EXPECT_EQ(text->GetText(), "2");
    // Checked without running a frame: the zoom has its final value as soon as the hint is given.
    EXPECT_FLOAT_EQ(pinch->GetZoom(), Const::Value::MaxScale);
    // If the picture already opened at the largest scale, the zoom checks in this test could not
    // tell a hint that was given from one that was not.
    EXPECT_NE(startZoom, Const::Value::MaxScale);
    EXPECT_EQ(rewarded.shows, 0);
    StepSeconds(1);
    // Brings the picture back to its starting zoom, with time to settle, because the checks below
    // read an unchanged startZoom as "no hint given".
    pinch->OnRestoreScale();
    StepSeconds(1);

    // None left: the counter reads "AD"; without a video the toast says so.
    UserData::Instance().SetHintCount(0);
    // The count was changed behind the button's back, so the label is refreshed by hand before its
    // text is read.
    Part("TopPanel/HintButton")->GetComponent<Logic::Scripts::Color::HintCount>()->Refresh();
    EXPECT_EQ(text->GetText(), "AD");
    screen->OnHintClick();
    EXPECT_EQ(rewarded.shows, 0);
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back(), BaseFramework::Localization::Instance()->GetText(Const::TextKey::ERROR_NO_ADS));
    EXPECT_FLOAT_EQ(pinch->GetZoom(), startZoom);

    // A video that the player closes early gives nothing; one watched to the end gives the
    // hint. The free count never moves.
    rewarded.ready = true;
    toasts.clear();
    screen->OnHintClick();
    ASSERT_EQ(rewarded.shows, 1);
    // Only the close is sent, so the zoom must stay where it was. Close also clears the showing
    // state, without which the next click could not show a second video.
    rewarded.Close(false);
    EXPECT_FLOAT_EQ(pinch->GetZoom(), startZoom);
    screen->OnHintClick();
    ASSERT_EQ(rewarded.shows, 2);
    rewarded.Close(true);
    EXPECT_FLOAT_EQ(pinch->GetZoom(), Const::Value::MaxScale);
    EXPECT_EQ(UserData::Instance().HintCount(), 0);
    EXPECT_EQ(text->GetText(), "AD");
    EXPECT_TRUE(toasts.empty());
}

TEST_F(ColorPaintInitTest, AHintWithNoNumberSelectedDoesNothing)
{
    Picture("nohint");
    Open(Record("nohint"));
    // Still loading: the machine has no number yet.
    screen->OnHintClick();
    // Still the 3 set by the fixture: the click is dropped before it can spend a hint, ask for a
    // video or raise a toast.
    EXPECT_EQ(UserData::Instance().HintCount(), 3);
    EXPECT_EQ(rewarded.shows, 0);
    EXPECT_TRUE(toasts.empty());
}

TEST_F(ColorPaintInitTest, LeavingSavesTheFillsAndTheThumbnailThenHandsBackWhenTheFadeEnds)
{
    Picture("leave");
    Open(Record("leave"));
    ASSERT_TRUE(WaitForColouring());
    TapSelected();
    // Leaving writes files only for an edited picture, so the test first makes sure that the tap
    // really filled something.
    ASSERT_TRUE(ColorManager::Instance()->IsEdited());
    const auto folder = PictureFolder("leave");

    screen->OnBackClick();
    // Saved at once, input locked, the spinner up; the screen goes when the fade ends.
    EXPECT_TRUE(std::filesystem::exists(folder / "edit"));
    // No frame has run since the click, so the files must be written inside OnBackClick. Saving
    // later, during the fade, would fail here.
    EXPECT_TRUE(std::filesystem::exists(folder / "edit.png"));
    EXPECT_TRUE(std::filesystem::exists(folder / "thumb.png"));
    EXPECT_TRUE(Pinch()->GetRelease());
    EXPECT_FALSE(MachineOf()->GetEnableColor());
    EXPECT_TRUE(Part("Loading/Spinner")->IsActiveInHierarchy());
    EXPECT_TRUE(screen->IsNeedBack());
    EXPECT_EQ(hidden, 0);
    // Long enough for the fade to end. Only then is the screen handed back, the manager emptied
    // and the colour view removed.
    StepSeconds(1);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(ColorManager::Instance()->Inited());
    EXPECT_FALSE(ColorManager::Instance()->ColorFiller);
    EXPECT_EQ(Part("ColorView"), nullptr);
    EXPECT_FALSE(screen->IsNeedBack());
    std::ifstream edit(folder / "edit");
    std::string ids;
    // The saved fills are region ids on the first line, separated by commas, so an empty line
    // would mean that the tap was lost.
    std::getline(edit, ids);
    EXPECT_FALSE(ids.empty());
}

TEST_F(ColorPaintInitTest, AnUntouchedPictureLeavesWithoutWritingAnything)
{
    Picture("untouched");
    Open(Record("untouched"));
    ASSERT_TRUE(WaitForColouring());
    // Pausing is the other moment at which progress is saved, so both ways of writing are tried on
    // a picture without fills.
    GetEngine().SetApplicationPaused(true);
    GetEngine().SetApplicationPaused(false);
    screen->OnBackClick();
    StepSeconds(1);
    EXPECT_EQ(hidden, 1);
    const auto folder = PictureFolder("untouched");
    for (const char* file : { "edit", "edit.png", "thumb.png" })
        EXPECT_FALSE(std::filesystem::exists(folder / file)) << file;
}

TEST_F(ColorPaintInitTest, PausingWithUnsavedFillsWritesThemAndTheThumbnail)
{
    Picture("pause");
    Open(Record("pause"));
    ASSERT_TRUE(WaitForColouring());
    TapSelected();
    const auto folder = PictureFolder("pause");
    // Rules out that the tap itself wrote the thumbnail, so the one found below must come from the
    // pause.
    ASSERT_FALSE(std::filesystem::exists(folder / "thumb.png"));
    GetEngine().SetApplicationPaused(true);
    Step();
    for (const char* file : { "edit", "edit.png", "thumb.png" })
        EXPECT_TRUE(std::filesystem::exists(folder / file)) << file;
    GetEngine().SetApplicationPaused(false);
    Step();
    // The screen goes on as before.
    EXPECT_TRUE(MachineOf()->GetEnableColor());
    EXPECT_EQ(hidden, 0);
}

TEST_F(ColorPaintInitTest, BackWhileLoadingArmsTheLatchAndASecondPressLeaves)
{
    Picture("latch");
    Open(Record("latch"));
    screen->OnBackClick();
    // With no page up yet, the first press only arms the latch. The second one leaves at once,
    // without a frame in between and so without a fade.
    EXPECT_TRUE(screen->IsNeedBack());
    EXPECT_EQ(hidden, 0);
    screen->OnBackClick();
    EXPECT_EQ(hidden, 1);
    // The load that was due 0.1 s after opening never starts for a screen that has gone.
    StepSeconds(1);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(ColorManager::Instance()->ColorFiller);
    EXPECT_FALSE(ColorManager::Instance()->Inited());
}

TEST_F(ColorPaintInitTest, ALoadAfterAFirstBackShowsThePageAndTheNextBackLeavesAfterTheSave)
{
    Picture("armed");
    Open(Record("armed"));
    // Ten frames are past the 0.1 s delay, unlike the three in the opening test, so this press
    // arrives while the load is running.
    Step(10); // the load has started
    screen->OnBackClick();
    // The latch stays armed while the load completes. It does not close the page when that comes
    // up, but it makes the next press leave immediately after saving.
    ASSERT_TRUE(screen->IsNeedBack());
    ASSERT_TRUE(WaitForColouring());
    EXPECT_FALSE(Part("Loading")->IsActiveInHierarchy());
    EXPECT_EQ(hidden, 0);
    TapSelected();
    screen->OnBackClick();
    // No wait for the fade.
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(std::filesystem::exists(PictureFolder("armed") / "edit"));
}

// A download that answers only when told.
class HeldDownload : public IPictureDownloader {
public:
    void DoLoadPaintInfo(const std::string&, FinishAction finish, ProgressAction) override
    {
        ++started;
        // Keeping the callback instead of calling it leaves the load pending, so the screen is
        // still waiting when the test cancels it.
        _finish = std::move(finish);
    }
    void CancelDownload() override { ++cancelled; }

    int started = 0;
    int cancelled = 0;

private:
    FinishAction _finish;
};

TEST_F(ColorPaintInitTest, CancellingTheLoadLeaves)
{
    // The test shares ownership with the manager, so the counters can still be read after the
    // screen has gone.
    auto download = std::make_shared<HeldDownload>();
    ColorManager::Instance()->SetPictureDownloader(download);
    Open(Record("cancel")); // no files: the picture downloads
    Step(10);
    ASSERT_EQ(download->started, 1);
    screen->OnCancelLoading();
    Step();
    EXPECT_EQ(hidden, 1);
    StepSeconds(1);
    // The extra second shows that neither the cancelled load nor a late fade hands the screen back
    // again.
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(Part("ColorView"), nullptr);
    EXPECT_EQ(download->cancelled, 1);
    ColorManager::Instance()->SetPictureDownloader(nullptr);
}

// The interstitial on leaving: shown only when one is ready and due; the screen then waits for
// its close.
TEST_F(ColorPaintInitTest, LeavingShowsADueInterstitialAndHandsBackWhenItCloses)
{
    struct Case {
        bool ready;
        bool due;
        bool shown;
    };
    // An ad that is ready but not due and one that is due but not ready both leave directly. Only
    // the first row, with both true, makes the screen wait.
    const Case cases[] = { { true, true, true }, { true, false, false }, { false, true, false } };
    int opened = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "ready " << c.ready << " due " << c.due);
        // Each round gets its own id, inter0 to inter2, so fills or files from one round cannot
        // affect the next.
        const std::string id = "inter" + std::to_string(opened++);
        Picture(id);
        // Resets the show count, the showing state and the listener, so each round is judged on
        // its own.
        interstitial = {};
        interstitial.ready = c.ready;
        hidden = 0;
        // Set before the opening. 0 makes the interstitial due, while the fixture's large value
        // keeps it back.
        StatusInfo::Instance().InterstitialTime = c.due ? 0 : 1000000;
        Open(Record(id));
        ASSERT_TRUE(WaitForColouring());
        screen->OnBackClick();
        StepSeconds(1);
        EXPECT_EQ(interstitial.shows, c.shown ? 1 : 0);
        // The fade is over by now, so a count of 0 means that the screen is held back by the ad
        // alone.
        EXPECT_EQ(hidden, c.shown ? 0 : 1);
        if (c.shown) {
            // A second press while the ad shows does not leave a second time.
            screen->OnBackClick();
            Step();
            EXPECT_EQ(hidden, 0);
            // An interstitial gives no reward, so only the close is sent, and that is what
            // releases the screen.
            interstitial.Close(false);
            Step();
            EXPECT_EQ(hidden, 1);
        }
        engine::Object::Destroy(root);
        Step();
    }
}

TEST_F(ColorPaintInitTest, AFinishedRecordOpensOnItsPanelAndRestartLoadsItFresh)
{
    const auto picture = Picture("done");
    auto bean = Record("done");
    bean->finished = true;
    // The temporary stream is closed at the end of this statement, so the id is on disk before the
    // screen opens.
    std::ofstream(PictureFolder("done") / "edit") << picture.numbers.front().regionIds.front();
    Open(bean);
    Step();
    EXPECT_EQ(ShownPanel(), "FinishColorPanel opened");
    EXPECT_FLOAT_EQ(LoadingFill(), 0);
    StepSeconds(1);
    // A second is well past the start delay, so a finished record shows its panel without loading
    // the picture at all.
    EXPECT_FALSE(ColorManager::Instance()->ColorFiller);

    screen->OnRestartClick();
    // The old progress is deleted within the click. It has to be gone before the new load begins,
    // or that load would bring the fills back.
    EXPECT_FALSE(std::filesystem::exists(PictureFolder("done") / "edit"));
    EXPECT_EQ(statuses, std::vector<ColorStatus>({ ColorStatus::Restart }));
    ASSERT_TRUE(WaitForColouring());
    EXPECT_FALSE(Part("FinishColorPanel")->IsActiveInHierarchy());
    EXPECT_TRUE(ColorManager::Instance()->Inited());
    EXPECT_TRUE(ColorManager::Instance()->ColorFiller->GetEditRegionIds().empty());
}

TEST_F(ColorPaintInitTest, ACompleteSavedPictureIsMarkedFinishedOnceAndShowsItsPanel)
{
    const auto picture = Picture("complete");
    std::string ids;
    for (const auto& number : picture.numbers)
        for (int region : number.regionIds)
            ids += (ids.empty() ? "" : ",") + std::to_string(region);
    std::ofstream(PictureFolder("complete") / "edit") << ids;
    auto bean = Record("complete");
    Open(bean);
    ASSERT_TRUE(StepUntil([&] { return !ShownPanel().empty(); }));
    StepSeconds(1);
    // The record was opened as unfinished. The load finds that each region is filled and sets the
    // flag in the shared record.
    EXPECT_TRUE(bean->finished);
    EXPECT_TRUE(screen->IsStartFinishPanel());
    // The status is announced once. The panel reads "opened" because the last fill came from the
    // saved file, not from a tap.
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), ColorStatus::Finished), 1);
    EXPECT_EQ(ShownPanel(), "FinishColorPanel opened");
    EXPECT_FALSE(Part("Loading")->IsActiveInHierarchy());
    EXPECT_FALSE(Part("TopPanel/HintButton")->IsActiveInHierarchy());

    // Continue saves and leaves.
    screen->OnContinueClick();
    // Checked without running a frame, so leaving from the finish panel does not wait for a fade.
    EXPECT_EQ(hidden, 1);
}

TEST_F(ColorPaintInitTest, FillingTheLastRegionSavesAndOpensTheFinishPanel)
{
    const auto picture = Picture("last");
    // Everything but one region of the last number is already saved.
    std::string ids;
    int last = 0;
    for (const auto& number : picture.numbers)
        for (int region : number.regionIds) {
            // The loop variables are references, so comparing addresses identifies the last number
            // itself. With three numbers, only the final region of the third is left out of the
            // saved list.
            if (&number == &picture.numbers.back() && region == number.regionIds.back()) {
                last = region;
                continue;
            }
            ids += (ids.empty() ? "" : ",") + std::to_string(region);
        }
    std::ofstream(PictureFolder("last") / "edit") << ids;
    Open(Record("last"));
    ASSERT_TRUE(WaitForColouring());
    ASSERT_NE(last, 0);
    // Fills the missing region only if the page has selected the one number that is still open, so
    // the test depends on that choice too.
    TapSelected();
    ASSERT_TRUE(StepUntil([&] { return !ShownPanel().empty(); }));
    EXPECT_EQ(ShownPanel(), "FinishColorPanel finishing");
    EXPECT_FALSE(MachineOf()->GetEnableColor());
    EXPECT_TRUE(std::filesystem::exists(PictureFolder("last") / "thumb.png"));
    std::ifstream edit(PictureFolder("last") / "edit");
    std::string saved;
    std::getline(edit, saved);
    EXPECT_NE(saved.find(std::to_string(last)), std::string::npos);
}

// Leaving a fresh finish as the home does it: the screen hands back, the home destroys it, and
// the frames after that must run over nothing of it (the finish panel hides its celebration
// from inside the engine's switch-off walk). Restart after a fresh finish is the third way out.
TEST_F(ColorPaintInitTest, LeavingAFreshFinishLeavesNothingOfTheScreenRunning)
{
    enum class Leave { Continue, Back, RestartThenBack };
    const std::vector<std::pair<Leave, const char*>> cases = {
        { Leave::Continue, "continue" }, { Leave::Back, "back" }, { Leave::RestartThenBack, "restart" } };
    for (const auto& [leave, id] : cases) {
        SCOPED_TRACE(id);
        const auto picture = Picture(id);
        std::string ids;
        for (const auto& number : picture.numbers)
            for (int region : number.regionIds)
                if (&number != &picture.numbers.back() || region != number.regionIds.back())
                    ids += (ids.empty() ? "" : ",") + std::to_string(region);
        std::ofstream(PictureFolder(id) / "edit") << ids;
        Open(Record(id));
        ASSERT_TRUE(WaitForColouring());
        TapSelected();
        ASSERT_TRUE(StepUntil([&] { return !ShownPanel().empty(); }));
        EXPECT_EQ(ShownPanel(), "FinishColorPanel finishing");
        StepSeconds(1);
        if (leave == Leave::RestartThenBack) {
            screen->OnRestartClick();
            ASSERT_TRUE(WaitForColouring());
            EXPECT_EQ(ShownPanel(), "");
        }

        std::vector<const engine::Component*> parts;
        std::function<void(const engine::GameObject&)> collect = [&](const engine::GameObject& object) {
            for (const auto& component : object.GetAllComponents())
                parts.push_back(component.get());
            for (const auto& child : object.GetChildren())
                collect(*child);
        };
        collect(*root);
        hidden = 0;
        if (leave == Leave::Continue)
            screen->OnContinueClick();
        else
            screen->OnBackClick();
        ASSERT_TRUE(StepUntil([&] { return hidden == 1; }));
        engine::Object::Destroy(root);
        root = nullptr;
        Step();
        int listed = 0;
        for (const auto* part : parts)
            listed += GetEngine().IsUpdating(part);
        EXPECT_EQ(listed, 0) << "parts of the destroyed screen are still called every frame";
        if (listed > 0)
            return;   // the next frame would call into freed memory
        StepSeconds(1);
    }
}

TEST_F(ColorPaintInitTest, AFinishedWallpaperOpensOnTheWallpaperPanel)
{
    Picture("paper");
    auto bean = Record("paper");
    // The flag alone decides that a panel opens, as no edit file is written here. The wallpaper
    // field then decides which of the two panels it is.
    bean->finished = true;
    bean->wallpaper = 1;
    Open(bean);
    Step();
    EXPECT_EQ(ShownPanel(), "FinishColorPanelWallpaper opened");
    EXPECT_EQ(screen->GetFileColorPanel(),
        Part("FinishColorPanelWallpaper")->GetComponent<Logic::Scripts::Color::FinishColorPanel>());
}

TEST_F(ColorPaintInitTest, TheDebugFillColoursEveryNumberInTurnToTheFinishPanel)
{
    // Works on a copy of the current settings, so only the debug switch differs and the original
    // object is left as it was.
    auto debug = std::make_shared<Base::AppSetting::AppSetting>(Base::AppSetting::AppSetting::instance());
    debug->debug = true;
    Base::AppSetting::AppSetting::SetInstance(debug);
    struct Restore {
        // Runs even when an assertion ends the test early, so debug mode cannot leak into later
        // tests.
        ~Restore() { Base::AppSetting::AppSetting::SetInstance(nullptr); }
    } restore;
    Picture("debug");
    Open(Record("debug"));
    ASSERT_TRUE(WaitForColouring());
    // A shared pointer of its own keeps the filler readable whatever the screen does with the
    // manager once the finish panel is up.
    auto filler = ColorManager::Instance()->ColorFiller;
    int regions = 0;
    for (const auto& block : filler->GetPreColorBlocks())
        regions += static_cast<int>(block.Areas.size());

    Logic::Scripts::Color::ColorDebug::Instance()->FillAll();
    // 0.2 s apart, and 1 s more between numbers.
    StepSeconds(0.5f);
    const size_t early = filler->GetEditRegionIds().size();
    EXPECT_GT(early, 0u);
    EXPECT_LT(early, static_cast<size_t>(regions));
    // About 12 regions at 0.2 s plus two pauses of 1 s come to some 4.4 s, so this wait is given a
    // limit of its own.
    ASSERT_TRUE(StepUntil([&] { return !ShownPanel().empty(); }, 30));
    EXPECT_EQ(ShownPanel(), "FinishColorPanel finishing");
    EXPECT_EQ(filler->GetEditRegionIds().size(), static_cast<size_t>(regions));
}

}

// A full disk while colouring: every failed write is logged and the player is told once per
// opening; the fills stay in memory and reach the disk at the next fill once writing works;
// nothing counts as saved that was not.
TEST_F(ColorPaintInitTest, FailedSavesAreToldOnceAndWrittenAtTheNextFillOnceWritingWorks)
{
    using BaseFramework::SaveStatus;
    std::vector<std::string> notices;
    SaveStatus::SetNotice([&](const std::string& text) { notices.push_back(text); });
    Picture("full");
    Open(Record("full"));
    ASSERT_TRUE(WaitForColouring());
    TapSelected();
    const auto folder = PictureFolder("full");
    auto filler = ColorManager::Instance()->ColorFiller;
    ASSERT_EQ(filler->GetEditRegionIds().size(), 1u);
    engine::LogCapture log;

    struct Phase {
        const char* what;
        rlim_t limit; // bytes a file may reach
        std::vector<const char*> logged; // what the log says was not saved
        bool listOnDisk; // "edit" holds every fill so far
    };
    const Phase phases[] = {
        // Nothing fits: the region list, the thumbnail and a preference fail; no layer is
        // written without its list.
        { "disk full", 0, { "could not save the region list", "could not save the thumbnail", "HintFreeCount" },
            false },
        // The list fits, the colour layer and the thumbnail do not: the list is kept, no old
        // layer is left beside it.
        { "nearly full", 4096, { "could not save the colour layer", "could not save the thumbnail" }, true },
    };
    for (const auto& phase : phases) {
        SCOPED_TRACE(phase.what);
        log.Clear();
        {
            testing_support::FileSizeLimit limit(phase.limit);
            GetEngine().SetApplicationPaused(true); // saves the fills and the thumbnail
            Step();
            GetEngine().SetApplicationPaused(false);
            UserData::Instance().SetHintCount(2);
            TapSelected(); // the next fill tries again
        }
        for (const char* line : phase.logged)
            EXPECT_TRUE(log.Contains(line)) << line << "\n" << log.Text();
        EXPECT_FALSE(SaveStatus::LastSaveSucceeded());
        EXPECT_TRUE(filler->IsSavePending());
        EXPECT_FALSE(std::filesystem::exists(folder / "edit.png")) << "no layer that does not match the list";
        EXPECT_FALSE(std::filesystem::exists(folder / "thumb.png"));
        if (phase.listOnDisk)
            EXPECT_FALSE(testing_support::ReadFile(folder / "edit").empty());
        else
            EXPECT_FALSE(std::filesystem::exists(folder / "edit"));
    }
    EXPECT_EQ(notices, (std::vector<std::string> { "progress could not be saved" })) << "told once per opening";

    // Writing works again: the next fill saves every fill kept in memory.
    const size_t fills = filler->GetEditRegionIds().size();
    ASSERT_EQ(fills, 3u);
    TapSelected();
    EXPECT_TRUE(SaveStatus::LastSaveSucceeded());
    EXPECT_FALSE(filler->IsSavePending());
    auto saved = Filler::ParseEditText(testing_support::ReadFile(folder / "edit"));
    EXPECT_EQ(saved.ids, filler->GetEditRegionIds());
    EXPECT_EQ(saved.ids.size(), fills + 1);
    EXPECT_TRUE(std::filesystem::exists(folder / "edit.png"));
    screen->OnBackClick();
    EXPECT_TRUE(std::filesystem::exists(folder / "thumb.png"));
    EXPECT_EQ(notices.size(), 1u);
    SaveStatus::SetNotice({});
}
