#include "picturefiles/ColorFileLocalStorage.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/gfx/Texture2D.h"
#include "engine/input/ScriptedTouches.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ListItem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/CountdownCounter.h"
#include "foundation/EventManager.h"
#include "screens/BannerItemView.h"
#include "screens/BannerListView.h"
#include "screens/BannerManager.h"
#include "screens/BannerTemplates.h"
#include "screens/Indicator.h"
#include "screens/TemplateParts.h"
#include "services/APIManager.h"
#include "services/HomeEvents.h"
#include "services/PlayerDataManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LocalServer.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

namespace {

using engine::GameObject;
using engine::Vector2;
using Logic::Scripts::Home::Event::TabClickEvent;
using Logic::Scripts::UI::Banner::BannerItemView;
using Logic::Scripts::UI::Banner::BannerListView;
using Logic::Scripts::UI::Banner::Indicator;
using Logic::Scripts::V2::Banner::BannerBean;
using Logic::Scripts::V2::Banner::BannerManager;

struct TabLog {
    static inline std::vector<std::pair<int, std::string>> tabs;
    static void Tab(const TabClickEvent& evt) { tabs.emplace_back(evt.Index, evt.classify.value_or("<none>")); }
};

// The carousel fills the top 400 of 1920 units, so its middle is at 1920 - 200 = 1720.
constexpr Vector2 kCentre { 540, 1720 }; // of the carousel on screen (y up)

// The carousel template across the top 400 units of a 1080 x 1920 screen.
class BannerCarouselTest : public testing_support::EngineFixture {
protected:
    BannerCarouselTest()
    {
        GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        BaseFramework::EventManager::Instance()->RegisterEvent(&TabLog::Tab);
        TabLog::tabs.clear();
    }
    ~BannerCarouselTest() override
    {
        BaseFramework::EventManager::Instance()->UnRegisterEvent(&TabLog::Tab);
        // No thumbnail download may outlive the engine.
        Logic::Scripts::API::APIManager::Instance()->ClearAllRequests();
    }

    // Called by the tests and not by the constructor, because a daily picture that should appear
    // has to be stored in the player data before the banners are built. The templates must be
    // registered before Instantiate() can find kBannerView, and two frames pass before a test
    // reads the rows.
    void MakeCarousel()
    {
        auto* holder = TemplateParts::Box("Holder", canvas, { 0.5f, 1 }, { 0, -200 }, { 1080, 400 })->GetGameObject();
        BannerTemplates::Register();
        root = GetEngine().Instantiate(BannerTemplates::kBannerView, holder);
        manager = root->GetComponent<BannerManager>();
        banners = manager->bannerListView.Get();
        indicator = manager->indicator.Get();
        Step(2);
    }
    // Frames of 1/64 s add up to whole seconds exactly, so the counter's one-second ticks stay
    // on the seconds the test counts.
    void Seconds(float seconds) { Step(static_cast<int>(seconds * 64), 1.0f / 64); }
    // Lets a snap settle.
    void Settle() { Step(90); }
    // Content moves left as the pages advance, so its x is negative; negated, page 1 reads 1080
    // and page 2 reads 2160.
    float Offset() const { return -banners->loopList->GetScrollRect()->GetContent()->GetAnchoredPosition().x; }
    std::string ShownText(int index) const
    {
        auto* row = banners->loopList->GetShownItemByIndex(index);
        return row ? row->GetComponent<BannerItemView>()->text->GetText() : "<not shown>";
    }

    GameObject* canvas = nullptr;
    GameObject* root = nullptr;
    BannerManager* manager = nullptr;
    BannerListView* banners = nullptr;
    Indicator* indicator = nullptr;
};

TEST_F(BannerCarouselTest, BuildsThreeBannersAroundTheDailyPicture)
{
    auto beans = BannerManager::GetBannerBean();
    ASSERT_EQ(beans.size(), 3u);
    EXPECT_EQ(beans[0]->text, "Paint together!");
    EXPECT_EQ(beans[0]->bgName, "item_base_bg_02");
    EXPECT_EQ(beans[1]->type, BannerBean::BannerType::PlayPaint);
    EXPECT_EQ(beans[1]->text, "Daily Color");
    EXPECT_EQ(beans[1]->subText, "Brightwell");
    EXPECT_EQ(beans[1]->imageId, "");
    EXPECT_EQ(beans[1]->imagePng, "");
    EXPECT_EQ(beans[2]->text, "Have fun\xEF\xBC\x81");
    EXPECT_EQ(beans[2]->bgName, "item_base_bg_01");

    auto daily = std::make_shared<BannerBean>("42", 1, "http://127.0.0.1:1/42.png");
    PlayerDataManager::userdata().SetBannerPaintBean(daily);
    MakeCarousel();
    EXPECT_EQ(banners->TotalCount(), 3);
    EXPECT_EQ((*banners->ListItemDataBeans)[1], daily);
    EXPECT_EQ(ShownText(0), "Paint together!");
    EXPECT_EQ(banners->GetPrefabName((*banners->ListItemDataBeans)[1]), "ItemPlayPaintView");
    EXPECT_EQ(banners->GetPrefabName(std::make_shared<Logic::Scripts::ListView::BaseItemBean>()), "ItemBaseImgView");
    EXPECT_EQ(indicator->Count(), 3);
    EXPECT_EQ(indicator->SelectedIndex(), 0);
}

TEST_F(BannerCarouselTest, SlidesEveryDurationBackAndForthAndSkipsATickDuringADrag)
{
    MakeCarousel();
    std::vector<int> pages;
    for (int i = 0; i < 5; ++i) {
        // The first run is a little longer: 5.1 s is cut to 326 frames, about 5.09 s, so this and
        // the later checks fall just after a tick and not on it.
        Seconds(i == 0 ? 5.1f : 5.0f);
        pages.push_back(banners->IndexSelected());
        EXPECT_EQ(indicator->SelectedIndex(), banners->IndexSelected());
    }
    // The list starts on page 0, turns round at page 2 and again at page 0, without wrapping.
    EXPECT_EQ(pages, (std::vector<int> { 1, 2, 1, 0, 1 }));
    Settle();
    EXPECT_NEAR(Offset(), 1080, 1);

    // A finger held on the list through the next tick: no slide, and the direction is kept.
    engine::ScriptedTouches touches(GetEngine());
    // The last argument leaves the finger down until Up(), and the 40 units are far less than half
    // a page, so letting go returns to page 1.
    touches.Drag(kCentre, kCentre + Vector2 { -40, 0 }, 5, 0, false);
    Seconds(4.5f);
    EXPECT_EQ(banners->IndexSelected(), 1);
    touches.Up();
    touches.Frame();
    EXPECT_EQ(banners->IndexSelected(), 1);
    // The last slide went from 0 to 1, so the kept direction leads to page 2.
    Seconds(5.0f);
    EXPECT_EQ(banners->IndexSelected(), 2);
}

TEST_F(BannerCarouselTest, DisablingStopsTheSlidingAndEnablingResumesIt)
{
    MakeCarousel();
    Seconds(5.1f);
    ASSERT_EQ(banners->IndexSelected(), 1);
    root->SetActive(false);
    EXPECT_FALSE(CountdownCounter::Instance()->HasCounter(BannerListView::kCounterKey));
    Seconds(12);
    root->SetActive(true);
    EXPECT_TRUE(CountdownCounter::Instance()->HasCounter(BannerListView::kCounterKey));
    EXPECT_EQ(banners->IndexSelected(), 1);
    // Sliding resumes from page 1 with a full duration ahead: the disabled time is not made up.
    Seconds(5.1f);
    EXPECT_EQ(banners->IndexSelected(), 2);
}

TEST_F(BannerCarouselTest, ASwipeTurnsOnePageAndASlowReleaseSnapsToTheNearest)
{
    MakeCarousel();
    manager->duration = 1000; // no slide during the swipes
    // The counter is removed on disable and registered again on enable, so this toggle is what
    // puts the new duration into effect.
    root->SetActive(false);
    root->SetActive(true);
    engine::ScriptedTouches touches(GetEngine());
    // Starts 300 units to the side so the whole drag fits the screen: for dx = -600 it runs from x
    // 840 to 240. Resting before Up() leaves no speed, so distance alone decides the page. The
    // frame after Up() is needed to process the release.
    auto slowDrag = [&](float dx) {
        touches.Drag(kCentre + Vector2 { dx > 0 ? -300.0f : 300.0f, 0 },
            kCentre + Vector2 { (dx > 0 ? -300.0f : 300.0f) + dx, 0 }, 20, 0, false);
        touches.Frame(90); // held still: the list comes to rest under the finger
        touches.Up();
        touches.Frame();
        Settle();
    };
    // Lets go while still moving. 400 units are less than half the 1080 page, so by distance the
    // list would return; the speed is what turns the page.
    auto fastSwipe = [&](float dx) {
        touches.Drag(kCentre - Vector2 { dx / 2, 0 }, kCentre + Vector2 { dx / 2, 0 }, 8);
        Settle();
    };
    struct Move {
        const char* what;
        std::function<void()> action;
        int page;
    };
    // The order matters, as each step starts on the page the one before left. With pages 1080 wide
    // the nearest one changes at 540: 300 stays on page 0, 600 goes to page 1.
    const Move steps[] = {
        { "slow, 300 left: page 0 is nearest", [&] { slowDrag(-300); }, 0 },
        { "slow, 600 left: page 1 is nearest", [&] { slowDrag(-600); }, 1 },
        { "fast left: on to page 2", [&] { fastSwipe(-400); }, 2 },
        { "fast left on the last page stays there", [&] { fastSwipe(-400); }, 2 },
        { "fast right: back to page 1", [&] { fastSwipe(400); }, 1 },
        { "fast right: back to page 0", [&] { fastSwipe(400); }, 0 },
        { "fast right on the first page stays there", [&] { fastSwipe(400); }, 0 },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.action();
        EXPECT_EQ(banners->IndexSelected(), step.page);
        EXPECT_EQ(indicator->SelectedIndex(), step.page);
        EXPECT_NEAR(Offset(), 1080.0f * static_cast<float>(step.page), 1);
    }
}

TEST_F(BannerCarouselTest, TheDailyBannerOpensTheRecommendTabOnEveryTap)
{
    MakeCarousel();
    Settle();
    engine::ScriptedTouches touches(GetEngine());
    touches.Tap(kCentre);
    EXPECT_TRUE(TabLog::tabs.empty()) << "a Base banner sends nothing";
    Seconds(5.1f);
    Settle();
    ASSERT_EQ(ShownText(1), "Daily Color");
    touches.Tap(kCentre);
    touches.Tap(kCentre);
    EXPECT_EQ(TabLog::tabs, (std::vector<std::pair<int, std::string>> { { 2, "" }, { 2, "" } }));
}

TEST_F(BannerCarouselTest, DotsIgnorePagesOutOfRange)
{
    MakeCarousel();
    for (int page : { -1, 3, 7 })
        indicator->OnSelected(page);
    EXPECT_EQ(indicator->SelectedIndex(), 0);
    indicator->OnSelected(2);
    EXPECT_EQ(indicator->SelectedIndex(), 2);
}

// Serves one PNG, 5 pixels wide, at any path.
class ThumbnailServer {
public:
    ThumbnailServer()
    {
        auto texture = engine::Texture2D::FromPixels(5, 5, std::vector<engine::Color32>(25, { 9, 9, 9, 255 }));
        auto png = texture->EncodeToPNG();
        _png.assign(png.begin(), png.end());
        _server.Server().Get(".*",
            [this](const httplib::Request&, httplib::Response& response) { response.set_content(_png, "image/png"); });
        _server.Start();
    }
    std::string Url(const std::string& name) const { return _server.Url("/" + name + ".png"); }

private:
    std::string _png;
    net_test::LocalServer<> _server; // last: it stops before the picture it serves goes
};

TEST_F(BannerCarouselTest, TheDailyPictureShowsItsFirstLocalFileElseTheDownloadedThumbnail)
{
    ThumbnailServer server;
    // Files of widths 1, 2, 3 tell which one is shown; the server's thumbnail is 5 wide.
    const char* const names[] = { "thumb.png", "colored.png", "origin.png" };
    struct Case {
        std::vector<int> files;
        int width;
    };
    // Indices into names, then the expected width: each file is index + 1 wide, so { 1, 2 } must
    // show colored.png, 2 wide. The case with no files has to download.
    const Case cases[] = { { { 0, 1, 2 }, 1 }, { { 1, 2 }, 2 }, { { 2 }, 3 }, { {}, 5 } };
    auto* cellObject = TemplateParts::Box("Cell", canvas, { 0.5f, 0.5f }, {}, { 400, 400 })->GetGameObject();
    auto* cell = cellObject->AddComponent<BannerItemView>();
    cell->paintImage
        = TemplateParts::Stretch("Paint", cellObject)->GetGameObject()->AddComponent<engine::ui::RawImage>();
    int serial = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        // A fresh id gives each case its own folder and address, so a picture from an earlier case
        // cannot be taken for this one.
        const std::string id = "banner-test-" + std::to_string(++serial);
        const auto folder
            = std::filesystem::path(Logic::ColorLib::ColorFileLocalStorage::Instance().GetBaseFilePath()) / id;
        for (int file : c.files) {
            auto png
                = engine::Texture2D::FromPixels(file + 1, 1, std::vector<engine::Color32>(file + 1u))->EncodeToPNG();
            testing_support::WriteFile(folder / names[file], std::string(png.begin(), png.end()));
        }
        // Must be emptied first, or the wait below would end at once on the previous case's
        // picture.
        cell->paintImage->SetTexture(nullptr);
        cell->Init(1, std::make_shared<BannerBean>(id, 0, server.Url(id)), nullptr, nullptr);
        ASSERT_TRUE(StepUntil([&] { return cell->paintImage->GetTexture() != nullptr; }));
        EXPECT_EQ(cell->paintImage->GetTexture()->GetWidth(), c.width);
        std::filesystem::remove_all(folder);
    }

    // Without a file and without a URL the banner shows no picture.
    cell->paintImage->SetTexture(nullptr);
    cell->Init(1, std::make_shared<BannerBean>("", 0, ""), nullptr, nullptr);
    Step(3);
    EXPECT_EQ(cell->paintImage->GetTexture(), nullptr);
}

}
