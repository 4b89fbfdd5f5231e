/*
 * Drives the my-works page with scripted touches: its two tabs, the swipe between them, and the
 * dialog shown for a started picture. A test makes its pictures with Picture, which gives each a
 * folder on disk, and passes them to Open, which fills the MyWorkManger lists before it builds the
 * page. Outcomes are read from the cells on screen, from the files left in the folders and from
 * the events in HomeEventLog. The lists and the click counter outlive a test, so Open replaces
 * both lists and the constructor resets the counter.
 */
#include "screens/MyWorkContent.h"
#include "picturefiles/ColorFileLocalStorage.h"
#include "engine/gfx/Texture2D.h"
#include "engine/input/ScriptedTouches.h"
#include "engine/java/JavaClass.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "host/SystemStandIns.h"
#include "screens/ContinuePanel.h"
#include "screens/MyItemView.h"
#include "screens/MyWorkListView.h"
#include "screens/MyWorkTemplates.h"
#include "services/MyWorkManger.h"
#include "tests/screens/ListFixture.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

using namespace screens_test;
using Logic::Scripts::Home::Base::ImageItemBean;
using Logic::Scripts::Home::MyWork::MyItemView;
using Logic::Scripts::Home::MyWork::MyWorkManger;

namespace {

// Used both to write a picture's progress and to count what is left of it: 4 is untouched and 0 is
// dropped.
const char* const kSavedFiles[] = { "edit", "edit.png", "thumb.png", "info.txt" };

// Outside the fixture because the handler is a plain function, registered and taken off by its
// address.
int honorClicks = 0;
void CountHonorClick(const Logic::Scripts::Home::Event::HonorClickEvent&) { ++honorClicks; }

// The my-works page from its templates, full screen, over works lists made per test.
class MyWorkContentTest : public ListFixture {
protected:
    // The templates must be registered before Open, which builds the page from them by name.
    MyWorkContentTest()
    {
        MyWorkTemplates::Register(GetEngine());
        BaseFramework::EventManager::Instance()->RegisterEvent(&CountHonorClick);
        honorClicks = 0;
    }
    // Runs after a failed test too, so no folder stays behind. A folder that is already gone is no
    // error for remove_all.
    ~MyWorkContentTest() override
    {
        BaseFramework::EventManager::Instance()->UnRegisterEvent(&CountHonorClick);
        for (const auto& folder : _folders)
            std::filesystem::remove_all(folder);
    }

    // The bean must have an id, since the optional is read without a check; Picture sets one.
    std::filesystem::path Folder(const ImageItemBean& bean) const
    {
        return std::filesystem::path(Logic::ColorLib::ColorFileLocalStorage::Instance().GetBaseFilePath()) / *bean.id;
    }
    // A picture; `started` gives it saved progress and a thumbnail of `colour`.
    std::shared_ptr<ImageItemBean> Picture(bool started, engine::Color32 colour = { 200, 0, 0, 255 })
    {
        static int counter = 0;
        auto bean = std::make_shared<ImageItemBean>();
        // The process id keeps test processes that run side by side out of each other's folders,
        // and the counter keeps pictures apart within one: "work-4711-1", then "work-4711-2".
        bean->id = "work-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
        bean->reward = "0";
        const auto folder = Folder(*bean);
        // A picture not started has a folder too, but an empty one; it is the files inside that
        // make it started.
        std::filesystem::create_directories(folder);
        _folders.push_back(folder);
        if (started) {
            for (const char* name : kSavedFiles)
                testing_support::WriteFile(folder / name, "saved");
            // Replaces the placeholder text just written to thumb.png with a real image, 4 x 4
            // pixels of one colour, which the dialog can decode. The other three files stay plain
            // text.
            auto png = engine::Texture2D::FromPixels(4, 4, std::vector<engine::Color32>(16, colour))->EncodeToPNG();
            testing_support::WriteFile(folder / "thumb.png", std::string(png.begin(), png.end()));
        }
        return bean;
    }
    int SavedFiles(const ImageItemBean& bean) const
    {
        int count = 0;
        for (const char* name : kSavedFiles)
            count += std::filesystem::exists(Folder(bean) / name) ? 1 : 0;
        return count;
    }

    MyWorkContent* Open(
        std::vector<std::shared_ptr<ImageItemBean>> progress, std::vector<std::shared_ptr<ImageItemBean>> finished = {})
    {
        auto& works = MyWorkManger::Instance();
        // Both lists are set before the page is built, because it reads them as it wakes. Leaving
        // out `finished` empties that list, so nothing stays from an earlier test.
        works.WorkProgressList = std::move(progress);
        works.WorkFinishedList = std::move(finished);
        auto* object = GetEngine().Instantiate(MyWorkTemplates::kPage, canvas);
        page = object->GetComponent<MyWorkContent>();
        Step();
        return page;
    }
    // The records the progress (0) or finished (1) page shows, row by row.
    std::vector<std::shared_ptr<Logic::Scripts::ListView::BaseItemBean>> Shown(int pageIndex)
    {
        // Rows out of view give null and are skipped, and so are inactive cells: three works in
        // rows of two leave a fourth cell unused. The result holds the records themselves, so
        // tests compare them by identity.
        auto* grid = pageIndex == 0 ? page->progressListView.Get() : page->finishedListView.Get();
        std::vector<std::shared_ptr<Logic::Scripts::ListView::BaseItemBean>> shown;
        for (int row = 0; row < grid->loopList->GetItemCount(); ++row)
            if (auto* item = grid->loopList->GetShownItemByIndex(row))
                for (auto& cell : item->GetComponent<Logic::Scripts::ListView::BaseRowItemView>()->mItemList)
                    if (cell->GetGameObject()->IsActiveSelf())
                        shown.push_back(cell->ItemBean);
        return shown;
    }
    // Null until a dialog has been needed for the first time, which is why DialogShown checks it.
    ContinuePanel* Dialog() { return page->progressListView->GetContinuePanel(); }
    bool DialogShown() { return Dialog() && Dialog()->GetGameObject()->IsActiveSelf(); }
    // Two columns of 540 pixels, with y falling by 540 a row: index 0 is (270, 1490), 1 is (810,
    // 1490) and 2 is (270, 950). This holds only while the grid is not scrolled.
    void TapWork(int index) { touches.Tap({ 270.0f + 540 * (index % 2), 1490.0f - 540 * (index / 2) }); }
    // Returns void because ASSERT_NE needs it. A missing button ends this helper only, and the
    // test goes on.
    void TapButton(const char* name)
    {
        auto* button = Dialog()->GetGameObject()->Find(std::string("Panel/") + name);
        ASSERT_NE(button, nullptr) << name;
        auto corners = button->GetRectTransform()->GetWorldCorners();
        touches.Tap({ (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2 });
    }
    engine::Color TabColour(int index) { return page->texts[static_cast<size_t>(index)]->GetColor(); }

    MyWorkContent* page = nullptr;
    engine::ScriptedTouches touches { GetEngine() };

private:
    std::vector<std::filesystem::path> _folders;
};

TEST_F(MyWorkContentTest, BothPagesShowTheirWorksAndFollowChangesWhenShownAgain)
{
    auto a = Picture(false), b = Picture(false), c = Picture(false), d = Picture(false);
    Open({ a, b, c }, { d });
    using Shown_t = std::vector<std::shared_ptr<Logic::Scripts::ListView::BaseItemBean>>;
    EXPECT_EQ(Shown(0), (Shown_t { a, b, c }));
    EXPECT_EQ(Shown(1), (Shown_t { d }));

    // Changes the list behind the page's back; switching the page off and on is what makes it read
    // the list again.
    MyWorkManger::Instance().WorkProgressList.erase(MyWorkManger::Instance().WorkProgressList.begin());
    page->GetGameObject()->SetActive(false);
    page->GetGameObject()->SetActive(true);
    Step();
    EXPECT_EQ(Shown(0), (Shown_t { b, c }));
}

TEST_F(MyWorkContentTest, TabsMoveThePagesAndTheSelectedTabDoesNothing)
{
    Open({ Picture(false) });
    const auto selected = page->selectedColor, normal = page->normalColor;
    touches.Tap({ 810, 1840 });
    StepSeconds(0.1f);
    // Partway after a tenth of a second, so the page slides and does not jump; a quarter of a
    // second after the tap it has arrived.
    EXPECT_GT(page->horizontalScrollbar->GetValue(), 0.2f);
    EXPECT_LT(page->horizontalScrollbar->GetValue(), 0.8f);
    StepSeconds(0.15f);
    EXPECT_FLOAT_EQ(page->horizontalScrollbar->GetValue(), 1);
    EXPECT_EQ(page->GetCurrentIndex(), 1);
    EXPECT_EQ(TabColour(1), selected);
    EXPECT_EQ(TabColour(0), normal);

    // Moved off its resting place on purpose: if the selected tab reacted to the tap, the bar
    // would go back to 1.
    page->horizontalScrollbar->SetValue(0.9f);
    touches.Tap({ 810, 1840 });
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(page->horizontalScrollbar->GetValue(), 0.9f);
}

TEST_F(MyWorkContentTest, ADragEndsOnTheNearerPage)
{
    struct Case {
        float barValue;
        int page;
    };
    Open({ Picture(false) });
    // Page 1 needs more than half: 0.5 falls back to page 0 and 0.51 goes on to page 1. The page
    // is opened once, so each case begins where the one before ended.
    for (const Case c : { Case { 0.5f, 0 }, Case { 0.51f, 1 }, Case { 0.49f, 0 } }) {
        SCOPED_TRACE(c.barValue);
        page->horizontalScrollbar->SetValue(c.barValue);
        page->OnEndDragAction();
        StepSeconds(0.19f);
        // The snap waits before it starts, so the bar has not moved yet; 0.44 seconds after the
        // drag it is done.
        EXPECT_FLOAT_EQ(page->horizontalScrollbar->GetValue(), c.barValue);
        StepSeconds(0.25f);
        EXPECT_FLOAT_EQ(page->horizontalScrollbar->GetValue(), static_cast<float>(c.page));
        EXPECT_EQ(page->GetCurrentIndex(), c.page);
        EXPECT_EQ(TabColour(c.page), page->selectedColor);
    }

    // A real swipe across the grid pages the parent and snaps.
    touches.Drag({ 900, 1000 }, { 200, 1010 }, 12);
    // The swipe began on page 0, where the last case ended, and covered 700 of 1080 pixels, well
    // past the half.
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(page->horizontalScrollbar->GetValue(), 1);
    EXPECT_EQ(page->GetCurrentIndex(), 1);
}

TEST_F(MyWorkContentTest, AStartedPictureAsksFirstAndAnyOtherOpensAtOnce)
{
    auto fresh = Picture(false);
    auto started = Picture(true, { 0, 200, 0, 255 });
    Open({ fresh, started });

    TapWork(0);
    EXPECT_EQ(HomeEventLog::pictures, (std::vector<std::shared_ptr<Logic::Scripts::ListView::BaseItemBean>> { fresh }));
    EXPECT_FALSE(DialogShown());

    TapWork(1);
    // Still the one event from the other picture: this tap only asks.
    EXPECT_EQ(HomeEventLog::pictures.size(), 1u);
    ASSERT_TRUE(DialogShown());
    EXPECT_EQ(MyWorkManger::Instance().CurrentImageBean(), started);
    EXPECT_EQ(Dialog()->GetGameObject()->GetName(), MyWorkListView::kContinuePanel);
    // The thumbnail loads in the background, so the test waits for it. Its green tells it from the
    // default red, and PNG loses nothing, so the pixel can be compared exactly.
    EXPECT_TRUE(StepUntil([&] { return Dialog()->coloredImage->GetTexture() != nullptr; }));
    EXPECT_EQ(Dialog()->coloredImage->GetTexture()->GetPixel32(0, 0), (engine::Color32 { 0, 200, 0, 255 }));
    EXPECT_FALSE(Dialog()->loadingTransform->IsActiveSelf());

    TapButton("CancelButton");
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(HomeEventLog::pictures.size(), 1u);

    // Kept to show that the second tap brings back the same dialog object and does not build
    // another.
    auto* dialog = Dialog();
    TapWork(1);
    EXPECT_EQ(Dialog(), dialog);
    TapButton("ContinueButton");
    EXPECT_FALSE(DialogShown());
    ASSERT_EQ(HomeEventLog::pictures.size(), 2u);
    EXPECT_EQ(HomeEventLog::pictures[1], started);
    // Continuing must leave all the saved files as they are.
    EXPECT_EQ(SavedFiles(*started), 4);
}

TEST_F(MyWorkContentTest, RestartDropsOnlyThisPicturesProgressAndOpensIt)
{
    auto other = Picture(true), restarted = Picture(true), finished = Picture(true);
    finished->SetFinished(true);
    Open({ other, restarted }, { finished });
    auto& works = MyWorkManger::Instance();
    // With a stale current picture in place, a restart that did not follow the tap would drop the
    // files of `finished`, which the checks below would show.
    works.SetCurrentImageBean(finished); // the picture opened before
    TapWork(1);
    EXPECT_EQ(works.CurrentImageBean(), restarted);
    TapButton("RestartButton");
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(SavedFiles(*restarted), 0);
    EXPECT_EQ(SavedFiles(*other), 4);
    EXPECT_EQ(SavedFiles(*finished), 4);
    EXPECT_TRUE(finished->IsFinish());
    // The restarted picture leaves the progress list along with its files, while the finished list
    // stays as it was.
    EXPECT_EQ(works.WorkProgressList, (std::vector<std::shared_ptr<ImageItemBean>> { other }));
    EXPECT_EQ(works.WorkFinishedList, (std::vector<std::shared_ptr<ImageItemBean>> { finished }));
    ASSERT_EQ(HomeEventLog::pictures.size(), 1u);
    EXPECT_EQ(HomeEventLog::pictures[0], restarted);
}

TEST_F(MyWorkContentTest, DeleteTakesThePictureOffThePage)
{
    auto deleted = Picture(true), other = Picture(true);
    Open({ deleted, other });
    TapWork(0);
    ASSERT_TRUE(DialogShown()) << HomeEventLog::pictures.size() << " " << Shown(0).size();
    TapButton("DeleteButton");
    EXPECT_FALSE(DialogShown());
    EXPECT_TRUE(HomeEventLog::pictures.empty());
    EXPECT_EQ(SavedFiles(*deleted), 0);
    EXPECT_EQ(SavedFiles(*other), 4);
    // The grid is read one step after the deletion, once it has laid out its rows again.
    Step();
    EXPECT_EQ(Shown(0), (std::vector<std::shared_ptr<Logic::Scripts::ListView::BaseItemBean>> { other }));
}

TEST_F(MyWorkContentTest, TheFirstPictureTappedChoosesTheDialogAndLaterTapsReuseIt)
{
    auto wallpaper = Picture(true), square = Picture(true);
    wallpaper->wallpaper = 1;
    Open({ wallpaper, square });
    TapWork(0);
    ASSERT_TRUE(DialogShown());
    EXPECT_EQ(Dialog()->GetGameObject()->GetName(), MyWorkListView::kContinuePanelWallpaper);
    EXPECT_EQ(Dialog()->GetImageBean()->Wallpaper, 1);
    TapButton("CancelButton");
    TapWork(1);
    // The wallpaper dialog stays in use for the square picture; only the picture it is about
    // changes.
    EXPECT_EQ(Dialog()->GetGameObject()->GetName(), MyWorkListView::kContinuePanelWallpaper);
    EXPECT_EQ(Dialog()->GetImageBean()->ImageId, *square->id);
}

TEST_F(MyWorkContentTest, AThumbnailStillLoadingForAnEarlierPictureIsNotShown)
{
    auto first = Picture(true);
    auto second = Picture(true);
    std::filesystem::remove(Folder(*second) / "thumb.png"); // its dialog answers at once, empty
    Open({ first, second });
    auto* grid = page->progressListView.Get();
    // Called directly, one after the other with no step between, so the second picture takes over
    // while the first one's thumbnail is still on its way.
    grid->InitContinuePanel(*first->id, 0, false);
    grid->InitContinuePanel(*second->id, 0, false);
    EXPECT_EQ(Dialog()->coloredImage->GetTexture(), nullptr);
    // Long enough for the first thumbnail to arrive late; the dialog must then still be empty.
    StepSeconds(0.5f);
    EXPECT_EQ(Dialog()->coloredImage->GetTexture(), nullptr);
    EXPECT_EQ(Dialog()->GetImageBean()->ImageId, *second->id);
}

TEST_F(MyWorkContentTest, PrivacyOpensThePolicyPageAndAchievementsAskForTheHonors)
{
    auto& runtime = engine::JavaRuntime::Get();
    runtime.Reset();
    host::RegisterSystemStandIns();
    runtime.Register("cobalt.vy.agreement.PrivacyActivity")
        .Static("startActivity", [](const engine::JavaArgs&) -> engine::JavaResult { return engine::JavaValue {}; });
    // Started before the page is opened, so the count of two calls below also shows that opening
    // the page makes none.
    runtime.StartRecording();
    Open({});
    touches.Tap({ 60, 1840 });
    // Taken before the runtime is reset for the tests that follow.
    auto calls = runtime.GetRecordedCallTexts();
    runtime.Reset();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], "org.engine.player.PlayerActivity.currentActivity");
    // Only the start and the end of the call are compared, as the arguments between them are not
    // fixed by this test.
    EXPECT_TRUE(calls[1].starts_with("cobalt.vy.agreement.PrivacyActivity.startActivity(")) << calls[1];
    EXPECT_TRUE(calls[1].ends_with(", \"privacy.html\")")) << calls[1];
    EXPECT_EQ(page->GetCurrentIndex(), 0);

    touches.Tap({ 1020, 1840 });
    EXPECT_EQ(honorClicks, 1);
}

}
