/*
 * Runs the category page end to end: a small catalogue is written to a temporary folder, a content
 * server process serves it, and the page under test fetches it through a client of its own. Tests
 * act through scripted touches, or call the page directly, then compare two records: the picture
 * ids the grid holds and the page requests the server logged. Start has to run before the other
 * helpers, because it creates the server, the client, the page and its panel. Replies arrive over
 * several frames, so tests step until a condition holds, and step a fixed number of frames where
 * nothing is supposed to happen.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/ScriptedTouches.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "screens/BannerListView.h"
#include "screens/ClassifyContent.h"
#include "screens/ClassifyItem.h"
#include "screens/ClassifyTemplates.h"
#include "screens/HomeApi.h"
#include "screens/ImageListPanel.h"
#include "screens/MainImageListContent.h"
#include "services/APIManager.h"
#include "services/ImageItemBean.h"
#include "services/PlayerDataManager.h"
#include "tests/services/ContentReplyFixture.h"
#include "tests/support/ContentServerProcess.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace {

using engine::GameObject;
using engine::Vector2;
using Logic::Scripts::API::APIManager;
using Logic::Scripts::API::HttpCache;
using Logic::Scripts::Home::Base::ImageItemBean;
using Logic::Scripts::UI::Classify::ClassifyContent;
using Logic::Scripts::UI::Classify::Panel::ImageListPanel;
using nlohmann::json;

// Categories by id with their picture counts, in strip order; picture ids sort in page order.
using Catalogue = std::vector<std::pair<std::string, int>>;

// Picture ids are the category id plus a two-digit index, so { "a", 25 } gives a00 to a24. The
// zero padding keeps text order equal to page order up to 100 pictures; a100 would sort before
// a11.
json CatalogueJson(const Catalogue& categories)
{
    // Both keys start as arrays, so an empty catalogue still serialises as [] for each of them.
    json catalogue { { "categories", json::array() }, { "pictures", json::array() } };
    for (const auto& [id, count] : categories) {
        catalogue["categories"].push_back({ { "id", id }, { "name", "Name " + id } });
        for (int i = 0; i < count; ++i) {
            char picture[32];
            std::snprintf(picture, sizeof picture, "%s%02d", id.c_str(), i);
            // The inner braces make category_id a list holding one id, not a plain string.
            catalogue["pictures"].push_back({ { "id", picture }, { "category_id", { id } } });
        }
    }
    return catalogue;
}

// Home tab 0 over the local content server, on a 1080 x 1920 screen: the strip's tabs are 240
// wide along the top 150 units, the grid's rows 540 tall below the 400 units of the banner.
class CategoryTabsTest : public testing_support::EngineFixture {
protected:
    void Start(const Catalogue& categories, const json& faults = json::object())
    {
        testing_support::WriteFile(_root.Path() / "catalogue.json", CatalogueJson(categories).dump());
        _server = std::make_unique<testing_support::ContentServerProcess>(
            _root.Path(), testing_support::WriteServerSettings(_settingsFolder.Path(), content_reply_fixture::kKeys));
        ASSERT_TRUE(_server->IsRunning());
        // Set before the page exists, so a delay or failure already applies to the category list
        // and the first picture page. An empty object leaves the server as it started.
        if (!faults.empty())
            _server->SetFaults(faults);
        _api = std::make_unique<APIManager>(
            APIManager::Endpoints { _server->BaseUrl(), "api/category/list", "api/home/list", "api/category/{0}/paints",
                "api/paint/{0}", "api/daily", "api/theme/list", "api/theme/{0}" },
            Logic::Scripts::API::WebRequest::Settings { false, content_reply_fixture::kKeys["decryptAes"] },
            HttpCache(DataPath() / "caches"));
        // The page begins loading as soon as it is created, without another call from the test, so
        // the client has to be lent before the page is instantiated further down.
        _lend = std::make_unique<HomeApi::Lend>(*_api);

        // Created once per test: Restart destroys only the page, so a second Start puts its new
        // page on the same canvas.
        if (!_canvas) {
            GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
            _canvas = GameObject::CreateUI("Canvas");
            _canvas->AddComponent<engine::ui::Canvas>();
        }
        ClassifyTemplates::Register();
        page = GetEngine().Instantiate(ClassifyTemplates::kClassifyContent, _canvas)->GetComponent<ClassifyContent>();
        panel = page->GetGameObject()->Find("ImagePanel/ImageListPanel")->GetComponent<ImageListPanel>();
    }
    // The loan refers to the client, so it ends first. The client is null here if the test's last
    // step was Restart, hence the check.
    ~CategoryTabsTest() override
    {
        _lend.reset();
        if (_api)
            _api->ClearAllRequests();
        // The cells' thumbnails go through the game's client; none may outlive the engine.
        APIManager::Instance()->ClearAllRequests();
    }

    // The category and page of every picture page asked for, in order.
    std::vector<std::string> PageRequests() const
    {
        std::vector<std::string> pages;
        for (const auto& request : _server->Requests()) {
            const std::string target = request.value("target", "");
            // rfind with position 0 is a starts-with test. The category list shares the prefix and
            // is left out by name. The prefix is 14 characters long, so
            // "/api/category/a/paints?page=1" is stored as "a/paints?page=1".
            if (target.rfind("/api/category/", 0) == 0 && target != "/api/category/list")
                pages.push_back(target.substr(14));
        }
        return pages;
    }
    bool WaitForPages(size_t count)
    {
        return StepUntil([&] { return PageRequests().size() >= count && !panel->loading->IsActiveSelf(); });
    }
    // Until the categories are in and the first tab's first page is shown.
    void WaitForFirstPage()
    {
        // Needs a first category with at least one picture; with none the count would stay at 0
        // and the wait could not succeed.
        ASSERT_TRUE(StepUntil([&] { return panel->LoadedCount() > 0; }));
    }
    std::vector<std::string> Shown() const
    {
        // Reads the list's records and not its visible cells, so pictures scrolled out of view
        // count too. A list not yet set gives an empty result, and a record without an id shows as
        // "?", which matches no expected id.
        std::vector<std::string> ids;
        if (auto list = panel->mainImageListView->ListItemDataBeans)
            for (const auto& bean : *list)
                ids.push_back(std::dynamic_pointer_cast<ImageItemBean>(bean)->id.value_or("?"));
        return ids;
    }
    void SetFaults(const json& faults) { _server->SetFaults(faults); }
    // Stops the page and its server, for the next case of a table.
    void Restart()
    {
        // The page goes first and at once, while the client it uses still exists; then the loan,
        // the pending requests, the client and the server follow. The folders stay, and the next
        // Start overwrites catalogue.json.
        engine::Object::DestroyImmediate(page->GetGameObject());
        _lend.reset();
        _api->ClearAllRequests();
        _api.reset();
        _server.reset();
    }
    engine::ui::ScrollRect* Grid() const { return panel->mainImageListView->loopList->GetScrollRect(); }
    // A drag that ends with the grid of `content` (the category grid unless given) at its bottom.
    void DragAtBottom(PagedImageContent* content = nullptr)
    {
        (content ? content : panel)->mainImageListView->loopList->GetScrollRect()->SetVerticalNormalizedPosition(0);
        // One frame passes between the jump and the drag, so the drag begins with the grid already
        // at its end.
        Step();
        // Screen y counts upwards, so this moves the finger up by 120 units and pulls the content
        // past its lower end. Both points lie well below the banner, inside the grid.
        touches.Drag({ 540, 400 }, { 540, 520 }, 6);
    }
    // 1845 is 1920 - 75, the middle of the strip's 150 units.
    void TapTab(int index) { touches.Tap({ TabCentreX(index), 1845 }); }
    // A tab's position is its left edge, so half of its 240 width is added. It is read afresh on
    // each call and therefore follows the strip as it scrolls.
    float TabCentreX(int index) const { return page->Tab(index)->GetRectTransform()->GetPosition().x + 120; }

    GameObject* Canvas() const { return _canvas; }

    // Set by Start and owned by the engine. After Restart both point at destroyed objects until
    // the next Start.
    ClassifyContent* page = nullptr;
    ImageListPanel* panel = nullptr;
    engine::ScriptedTouches touches { GetEngine() };

private:
    GameObject* _canvas = nullptr;
    // Members are destroyed in reverse order, so the folders outlive the server that works from
    // them, and the server outlives the client.
    testing_support::TempFolder _root, _settingsFolder;
    std::unique_ptr<testing_support::ContentServerProcess> _server;
    std::unique_ptr<APIManager> _api;
    std::unique_ptr<HomeApi::Lend> _lend;
};

// The range is half open: Ids("a", 0, 20) gives a00 to a19, one full page. The format has to stay
// the same as in CatalogueJson.
std::vector<std::string> Ids(const std::string& category, int from, int to)
{
    std::vector<std::string> ids;
    for (int i = from; i < to; ++i) {
        char picture[32];
        std::snprintf(picture, sizeof picture, "%s%02d", category.c_str(), i);
        ids.push_back(picture);
    }
    return ids;
}

TEST_F(CategoryTabsTest, TheFirstTabShowsItsFirstPageAndThenTheBanner)
{
    Start({ { "a", 25 }, { "b", 3 }, { "c", 3 } });
    auto* banner = page->bannerTransform.Get();
    // No frame has run since the page was created, so this is the state before any reply.
    EXPECT_FALSE(banner->IsActiveSelf());
    WaitForFirstPage();
    ASSERT_EQ(page->TabCount(), 3);
    EXPECT_EQ(page->Tab(1)->text->GetText(), "Name b");
    EXPECT_EQ(page->SelectedPosition(), 0);
    EXPECT_EQ(page->Tab(0)->text->GetColor(), page->Tab(0)->selectedTextColor);
    EXPECT_EQ(page->Tab(1)->text->GetColor(), page->Tab(1)->normalTextColor);
    // A page holds 20 pictures, so 5 of the 25 are still to come.
    EXPECT_EQ(Shown(), Ids("a", 0, 20));
    EXPECT_TRUE(banner->IsActiveSelf());
    // The carousel, created only now, shows the picture the page picked; never the page's last.
    auto daily = PlayerDataManager::userdata().BannerPaintBean();
    ASSERT_TRUE(daily);
    // The page is a00 to a19; leaving out its last picture makes a00 to a18 the possible choices.
    const auto firstNineteen = Ids("a", 0, 19);
    EXPECT_NE(std::find(firstNineteen.begin(), firstNineteen.end(), daily->imageId), firstNineteen.end());
    auto* carousel = banner->GetComponentInChildren<Logic::Scripts::UI::Banner::BannerListView>();
    ASSERT_NE(carousel, nullptr);
    // Compares pointers: the carousel's second entry has to be the very object held in the user
    // data, not an equal copy.
    EXPECT_EQ((*carousel->ListItemDataBeans)[1], daily);
    EXPECT_FALSE(panel->loading->IsActiveSelf());
    EXPECT_FALSE(page->loadingTransform->IsActiveSelf());
    // Page 2 must not be fetched until someone drags to the bottom.
    EXPECT_EQ(PageRequests(), std::vector<std::string> { "a/paints?page=1" });
}

// Keeps one category's requests and cuts off its id, so "a/paints?page=2" becomes "paints?page=2".
// The slash in the prefix stops "a" from also matching an id such as "ab".
std::vector<std::string> Of(const std::vector<std::string>& requests, const std::string& category)
{
    std::vector<std::string> of;
    for (const auto& request : requests)
        if (request.rfind(category + "/", 0) == 0)
            of.push_back(request.substr(category.size() + 1));
    return of;
}

// A page with fewer than 20 pictures is the last. With 25, page 2 brings 5 and ends it; with 20,
// page 1 is full, so page 2 is asked for and comes back empty; with 19, page 1 already ends it.
TEST_F(CategoryTabsTest, PagesLoadAtTheBottomUntilAShortPage)
{
    struct Case {
        const char* category;
        std::vector<std::string> requests; // after three drags to the bottom
        size_t shown;
    };
    const Case cases[] = {
        { "a", { "paints?page=1", "paints?page=2" }, 25 },
        { "b", { "paints?page=1", "paints?page=2" }, 20 }, // an empty second page ends it
        { "c", { "paints?page=1" }, 19 },
    };
    Start({ { "a", 25 }, { "b", 20 }, { "c", 19 } });
    WaitForFirstPage();
    for (int i = 0; i < 3; ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.category);
        if (i > 0) {
            TapTab(i);
            // The id is checked as well as the count, so that pictures left from the previous
            // category cannot end the wait early.
            ASSERT_TRUE(StepUntil([&] { return panel->CategoryId() == c.category && panel->LoadedCount() > 0; }));
        }
        // No case needs more than one drag, so the others show that nothing is requested after the
        // last page. Each drag waits for loading to end, since a drag during loading would prove
        // nothing here.
        for (int drag = 0; drag < 3; ++drag) {
            DragAtBottom();
            ASSERT_TRUE(StepUntil([&] { return !panel->loading->IsActiveSelf(); }));
        }
        // Gives a stray extra request time to reach the server's log before the comparison.
        Step(30);
        EXPECT_EQ(Of(PageRequests(), c.category), c.requests);
        EXPECT_EQ(Shown().size(), c.shown);
    }
}

TEST_F(CategoryTabsTest, DragsWhileAPageLoadsAskForItOnce)
{
    Start({ { "a", 45 } });
    WaitForFirstPage();
    // The delay starts only after page 1 is in, which keeps page 2 on its way during both drags.
    // With 45 pictures a third page exists, so an extra request would show up as page 2 or page 3.
    SetFaults({ { "delayMs", 400 } });
    DragAtBottom();
    DragAtBottom();
    ASSERT_TRUE(StepUntil([&] { return panel->LoadedCount() == 40; }));
    Step(30);
    EXPECT_EQ(PageRequests(), (std::vector<std::string> { "a/paints?page=1", "a/paints?page=2" }));
    EXPECT_EQ(Shown(), Ids("a", 0, 40));
}

TEST_F(CategoryTabsTest, AnAnswerForAnEarlierRequestIsDropped)
{
    // Every reply waits, so each tap below lands while a page is still on its way.
    Start({ { "a", 20 }, { "b", 20 } }, { { "delayMs", 500 } });
    // The tabs are in and a's first page is still loading, which is the moment the first tap
    // needs.
    ASSERT_TRUE(StepUntil([&] { return page->TabCount() == 2 && panel->loading->IsActiveSelf(); }));
    TapTab(1); // a's page 1 is loading
    ASSERT_TRUE(StepUntil([&] { return panel->CategoryId() == "b"; }));
    TapTab(1); // b's page 1 is loading: the same category from page 1 again
    Step(20);
    ASSERT_TRUE(StepUntil([&] { return PageRequests().size() == 3 && !panel->loading->IsActiveSelf(); }));
    // Extra frames in which a late answer could still be added to the grid.
    Step(60);
    // Sent in this order, but each on its own connection, so they may reach the server in another.
    auto asked = PageRequests();
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<std::string> { "a/paints?page=1", "b/paints?page=1", "b/paints?page=1" }));
    EXPECT_EQ(Shown(), Ids("b", 0, 20)) << "neither a's pictures nor b's twice";
}

TEST_F(CategoryTabsTest, TappingTheChosenTabReloadsItsFirstPage)
{
    Start({ { "a", 45 }, { "b", 2 } });
    WaitForFirstPage();
    DragAtBottom();
    ASSERT_TRUE(StepUntil([&] { return panel->LoadedCount() == 40; }));
    TapTab(0);
    // Three requests are page 1, page 2 and then page 1 again for the tap.
    ASSERT_TRUE(StepUntil([&] { return PageRequests().size() == 3 && !panel->loading->IsActiveSelf(); }));
    Step();
    EXPECT_EQ(PageRequests().back(), "a/paints?page=1");
    // The reloaded page replaces the 40 pictures; appending it would leave 60.
    EXPECT_EQ(Shown(), Ids("a", 0, 20));
    // 1 is the top of the grid and 0 the bottom, where the drag had left it.
    EXPECT_NEAR(Grid()->GetVerticalNormalizedPosition(), 1, 0.01) << "back at the top";
}

TEST_F(CategoryTabsTest, TheFirstPageChoosesTheDailyPictureWhenNoneIsSet)
{
    struct Case {
        int pictures;
        bool stored;
        std::string daily;
    };
    // Small pages make the pick predictable. A single picture is chosen although it is also the
    // last; of two, the last is passed over, leaving a00. A picture already stored is kept.
    const Case cases[] = { { 1, false, "a00" }, { 2, false, "a00" }, { 2, true, "kept" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pictures << (c.stored ? " pictures, one stored" : " pictures"));
        // The user data is shared between cases, so each one sets or clears the daily picture
        // before Start lets the first page arrive.
        auto& userData = PlayerDataManager::userdata();
        userData.SetBannerPaintBean(
            c.stored ? std::make_shared<Logic::Scripts::V2::Banner::BannerBean>("kept", 0, "") : nullptr);
        Start({ { "a", c.pictures } });
        WaitForFirstPage();
        ASSERT_TRUE(userData.BannerPaintBean());
        EXPECT_EQ(userData.BannerPaintBean()->imageId, c.daily);
        EXPECT_EQ(userData.BannerPaintBean()->type, Logic::Scripts::V2::Banner::BannerBean::BannerType::PlayPaint);
        Restart();
    }
}

TEST_F(CategoryTabsTest, SelectingACategoryFromOutsideFindsItsTabByExactId)
{
    Start({ { "a", 3 }, { "b", 3 }, { "c", 3 } });
    // A request made this early is not kept for later: the first tab is still the chosen one once
    // the list is in.
    page->ScrollToSpecialClassify("b"); // before the categories arrived
    WaitForFirstPage();
    EXPECT_EQ(page->SelectedPosition(), 0);
    // No category has the id "all" or an empty one, and "B" differs from "b" only in case; the
    // selection must stay put for all three.
    for (const char* unknown : { "all", "B", "" })
        page->ScrollToSpecialClassify(unknown);
    Step(60);
    EXPECT_EQ(page->SelectedPosition(), 0);
    EXPECT_EQ(panel->CategoryId(), "a");

    page->ScrollToSpecialClassify("c");
    // Category a also has 3 pictures, so the count alone would be met before c had loaded
    // anything.
    ASSERT_TRUE(StepUntil([&] { return panel->CategoryId() == "c" && panel->LoadedCount() == 3; }));
    EXPECT_EQ(page->SelectedPosition(), 2);
    EXPECT_EQ(page->Tab(2)->text->GetColor(), page->Tab(2)->selectedTextColor);
    EXPECT_EQ(page->Tab(0)->text->GetColor(), page->Tab(0)->normalTextColor);
    EXPECT_EQ(Shown(), Ids("c", 0, 3));
}

TEST_F(CategoryTabsTest, WithoutACategoryListNothingLoads)
{
    Start({ { "a", 3 } }, { { "failPrefix", "/api/category/list" } });
    ASSERT_TRUE(StepUntil([&] { return !page->loadingTransform->IsActiveSelf(); }));
    // Without a category there is no id to ask pictures for; the extra frames would reveal a
    // request made anyway.
    Step(60);
    EXPECT_EQ(page->TabCount(), 0);
    EXPECT_TRUE(PageRequests().empty());
    EXPECT_FALSE(page->bannerTransform->IsActiveSelf());
}

TEST_F(CategoryTabsTest, TheStripScrollsTowardsTheTappedTabWithTheHighlightOnIt)
{
    // Eight tabs of 240 make 1920 units, wider than the 1080 screen, so the strip has room to
    // scroll.
    Start({ { "a", 1 }, { "b", 1 }, { "c", 1 }, { "d", 1 }, { "e", 1 }, { "f", 1 }, { "g", 1 }, { "h", 1 } });
    WaitForFirstPage();
    Step(30);
    auto* content = page->contentTransform.Get();
    auto* highlight = page->itemBgTransform.Get();

    // Tab 2's centre (600) sits at the strip's centre once the content is 60 to the left.
    page->scrollRect->SetContentAnchoredPosition({ -60, 0 });
    Step();
    TapTab(2);
    // Part of the way through the move the highlight must lie strictly between tab 0 and tab 2,
    // which shows that it slides and does not jump.
    Step(9); // 0.15 s
    const float halfway = highlight->GetPosition().x;
    EXPECT_GT(halfway, page->Tab(0)->GetRectTransform()->GetPosition().x + 1);
    EXPECT_LT(halfway, page->Tab(2)->GetRectTransform()->GetPosition().x - 1);
    Step(20);
    EXPECT_FLOAT_EQ(content->GetAnchoredPosition().x, -60) << "no scroll";
    EXPECT_NEAR(highlight->GetPosition().x, page->Tab(2)->GetRectTransform()->GetPosition().x, 0.5);

    // Tab 4 lies right of the centre: the strip scrolls and the highlight rides along with it.
    TapTab(4);
    bool scrolled = false;
    // Tab 4's centre is at 4 * 240 + 120 = 1080, or 1020 with the content at -60, well right of
    // the middle at 540. The highlight is checked on every frame, so it may not lag behind the
    // moving tab.
    for (int frame = 0; frame < 20; ++frame) {
        Step();
        // The extra unit beyond -60 keeps a rounding difference from counting as a scroll.
        scrolled |= content->GetAnchoredPosition().x < -61;
        EXPECT_NEAR(highlight->GetPosition().x, page->Tab(4)->GetRectTransform()->GetPosition().x, 0.5);
    }
    EXPECT_TRUE(scrolled);

    // Shown again, the page puts the highlight back under the chosen tab.
    Step(30);
    page->GetGameObject()->SetActive(false);
    // Moved away by hand while the page is hidden, so the last check passes only if showing the
    // page puts it back.
    highlight->SetPosition({ 0, 0, 0 });
    page->GetGameObject()->SetActive(true);
    Step(25);
    EXPECT_NEAR(highlight->GetPosition().x, page->Tab(4)->GetRectTransform()->GetPosition().x, 0.5);
}

TEST_F(CategoryTabsTest, TheMorePicturesPagePagesLikeTheGridAndEmptiesOnceSlidOut)
{
    Start({ { "a", 3 }, { "b", 25 } });
    WaitForFirstPage();
    auto* more = GetEngine()
                     .Instantiate(ClassifyTemplates::kMainImageListContent, Canvas())
                     ->GetComponent<Logic::Scripts::Home::MainImageList::MainImageListContent>();
    // The tabs stay on category a, so the requests logged for b come from this page alone.
    more->Init("b", "Bees");
    ASSERT_TRUE(StepUntil([&] { return more->LoadedCount() == 20; }));
    EXPECT_EQ(more->titleText->GetText(), "Bees");
    DragAtBottom(more);
    ASSERT_TRUE(StepUntil([&] { return more->LoadedCount() == 25; }));
    EXPECT_EQ(Of(PageRequests(), "b"), (std::vector<std::string> { "paints?page=1", "paints?page=2" }));

    more->OnReturnClick();
    // Ten frames fall within the slide, when the pictures must still be there; 40 more let it
    // finish.
    Step(10);
    EXPECT_EQ(more->LoadedCount(), 25) << "emptied only once out of sight";
    Step(40);
    EXPECT_EQ(more->LoadedCount(), 0);
    EXPECT_EQ(more->mainImageListView->loopList->GetItemCount(), 0);
    // Past the right edge of the 1080 wide screen.
    EXPECT_GT(more->GetRectTransform()->GetPosition().x, 1080);
}

}
