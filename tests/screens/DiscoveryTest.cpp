/*
 * Exercises the theme grid and the theme detail page against a stub server whose replies each test
 * sets up first. The grid test follows a tap as far as the logged home event; the detail tests
 * open the page with OnPlayIn, wait for the loading mark to hide, and compare the rows as text.
 * The page slides in and out, so move status, input state and content are checked at separate
 * points of the slide. Held replies let a test leave, reopen or disable the page while a request
 * is still on its way.
 */
#include "engine/core/RectTransform.h"
#include "engine/gfx/Texture2D.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedTouches.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "foundation/EventSystemManager.h"
#include "foundation/Loading.h"
#include "foundation/MoveView.h"
#include "screens/DiscoveryItemView.h"
#include "screens/DiscoveryListPanel.h"
#include "screens/DiscoveryListView.h"
#include "screens/DiscoveryTemplates.h"
#include "screens/ThemeBeans.h"
#include "screens/ThemeDetailsContent.h"
#include "screens/ThemeDetailsListView.h"
#include "screens/ThemeTopItem.h"
#include "services/ImageItemBean.h"
#include "tests/screens/StubScreenFixture.h"

#include <gtest/gtest.h>

using namespace screens_test;
using Logic::Scripts::Home::Base::ImageItemBean;
using Logic::Scripts::ListView::BaseRowItemView;
using Logic::Scripts::V2::Discovery::DiscoveryItemView;
using Logic::Scripts::V2::Discovery::DiscoveryListPanel;
using Logic::Scripts::V2::Discovery::ThemeItemBean;
using Logic::Scripts::V2::Discovery::ThemeDetails::ThemeDetailsContent;
using Logic::Scripts::V2::Discovery::ThemeDetails::ThemeTopItem;

namespace {

const engine::Color32 kGreen { 0, 180, 0, 255 };

class DiscoveryTest : public StubScreenFixture {
protected:
    // The manager is given the scene's event system here, because the page switches input off and
    // on through it and InputOn reads it back from there.
    DiscoveryTest()
    {
        DiscoveryTemplates::Register(GetEngine());
        EventSystemManager::Instance()->SetEventSystem(GetEngine().FindObjectOfType<engine::ui::EventSystem>());
    }

    // Only the id is filled in; the header's name and text have to come from the detail reply.
    static std::shared_ptr<ThemeItemBean> Theme(const std::string& id)
    {
        auto theme = std::make_shared<ThemeItemBean>();
        theme->id = id;
        return theme;
    }
    // A detail reply for theme `id` named "Theme <id>" with `pictures` pictures "<id>-1" ...
    void SetDetail(const std::string& id, int pictures)
    {
        std::string list;
        // Numbering starts at 1: three pictures for t1 give t1-1, t1-2 and t1-3, and zero gives an
        // empty list, not a missing one.
        for (int i = 1; i <= pictures; ++i)
            list += (i > 1 ? "," : "") + std::string(R"({"id": ")") + id + "-" + std::to_string(i)
                + R"(", "reward": "0"})";
        stub.SetData("/api/theme/" + id,
            R"({"id": ")" + id + R"(", "cover": ")" + stub.Url("/cover/" + id + ".png") + R"(", "name": "Theme )" + id
                + R"(", "desc": "About )" + id + R"(", "product_id": "", "worth": "3", "paintList": [)" + list + "]}");
        stub.SetPng("/cover/" + id + ".png", 40, 20, kGreen);
    }

    ThemeDetailsContent* MakePage()
    {
        auto* page
            = GetEngine().Instantiate(DiscoveryTemplates::kThemePage, canvas)->GetComponent<ThemeDetailsContent>();
        page->OnStop(false); // the home controller starts it out of view
        return page;
    }
    bool Loading(ThemeDetailsContent* page) { return page->loadingTransform->IsActiveSelf(); }
    // The records of the shown rows, by row: the header, the marker, then the pictures' ids.
    std::vector<std::string> PageRows(ThemeDetailsContent* page)
    {
        using namespace Logic::Scripts::V2::Discovery::ThemeDetails::Bean;
        // Each shown row becomes one string, with hidden cells left out. Pictures in a row are
        // joined by a space, so three of them read "t1-1 t1-2" and "t1-3". Rows scrolled out of
        // view have no item and are skipped, so the result may be shorter than the list.
        auto* list = page->themeDetailsListView->loopList.Get();
        std::vector<std::string> rows;
        for (int row = 0; row < list->GetItemCount(); ++row) {
            auto* item = list->GetShownItemByIndex(row);
            if (!item)
                continue;
            std::string shown;
            for (auto& cell : item->GetComponent<BaseRowItemView>()->mItemList) {
                if (!cell->GetGameObject()->IsActiveSelf())
                    continue;
                if (auto top = std::dynamic_pointer_cast<ThemeTopItemBean>(cell->ItemBean))
                    shown += "top:" + top->name.value_or("");
                else if (std::dynamic_pointer_cast<ThemeEditChoiceBean>(cell->ItemBean))
                    shown += "marker";
                else if (auto picture = std::dynamic_pointer_cast<ImageItemBean>(cell->ItemBean))
                    shown += (shown.empty() ? "" : " ") + picture->id.value_or("");
            }
            rows.push_back(shown);
        }
        return rows;
    }
    // A frame runs after each half of the key press, so the page sees the key go down once and is
    // released before the next press.
    void PressBack()
    {
        auto& input = GetEngine().GetService<engine::InputSystem>();
        input.KeyDown(engine::KeyCode::Escape);
        Step();
        input.KeyUp(engine::KeyCode::Escape);
        Step();
    }
    // Input counts as on while the event system's object is active, which is what EventDisable
    // turns off.
    static bool InputOn() { return EventSystemManager::Instance()->GetEventSystem()->GetGameObject()->IsActiveSelf(); }
};

TEST_F(DiscoveryTest, TheTabShowsEachThemeWithItsCoverAndMarksAndATapOpensIt)
{
    stub.SetData("/api/theme/list",
        R"([{"id": "t1", "name": "Birds", "desc": "Of the air", "cover": ")" + stub.Url("/cover/t1.png")
            + R"(", "product_id": "", "worth": ""},
            {"id": "t2", "name": "Fish", "desc": "Of the sea", "cover": ")"
            + stub.Url("/cover/t2.png") + R"(", "worth": "5"},
            {"id": "t3", "name": "Moths", "desc": "Of the night", "cover": ")"
            + stub.Url("/cover/missing.png") + R"("}])");
    stub.SetPng("/cover/t1.png", 40, 20, kGreen);
    stub.SetPng("/cover/t2.png", 40, 20, kGreen);

    auto* panel = GetEngine().Instantiate(DiscoveryTemplates::kPanel, canvas)->GetComponent<DiscoveryListPanel>();
    EXPECT_TRUE(panel->loading->GetGameObject()->IsActiveSelf());
    auto* list = panel->mainImageListView->loopList.Get();
    // Two themes share a row: index 2 is row 1, cell 0. It gives null until the row is shown, and
    // the wait below depends on that.
    auto cell = [&](int index) {
        auto* row = list->GetShownItemByIndex(index / 2);
        return row ? dynamic_cast<DiscoveryItemView*>(
                   row->GetComponent<BaseRowItemView>()->mItemList[static_cast<size_t>(index % 2)].Get())
                   : nullptr;
    };
    // The loading mark must also go away for the cover that cannot be fetched, or the third cell
    // would hold up this wait.
    ASSERT_TRUE(StepUntil([&] {
        for (int i = 0; i < 3; ++i)
            if (!cell(i) || cell(i)->loadingTransform->IsActiveSelf())
                return false;
        return true;
    }));
    EXPECT_FALSE(panel->loading->GetGameObject()->IsActiveSelf());
    // Three themes fill one row and half of another, so the second row's spare cell has to be
    // hidden.
    EXPECT_EQ(list->GetItemCount(), 2);
    EXPECT_FALSE(
        list->GetShownItemByIndex(1)->GetComponent<BaseRowItemView>()->mItemList[1]->GetGameObject()->IsActiveSelf());

    const char* names[] = { "Birds", "Fish", "Moths" };
    // The first theme has an empty worth, the second has 5 and the third has no such field; empty
    // and absent must be treated alike.
    const bool vip[] = { true, false, true }; // shown exactly when there is no worth
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(cell(i)->nameText->GetText(), names[i]);
        EXPECT_EQ(cell(i)->vipImage->IsActiveSelf(), vip[i]);
        EXPECT_TRUE(cell(i)->image->GetGameObject()->IsActiveSelf());
    }
    ASSERT_NE(cell(0)->image->GetTexture(), nullptr);
    EXPECT_EQ(cell(0)->image->GetTexture()->GetWidth(), 40); // full size: no resize was asked for
    EXPECT_EQ(cell(0)->image->GetTexture()->GetPixel32(0, 0), kGreen);
    EXPECT_EQ(cell(2)->image->GetTexture(), nullptr); // a cover that does not load leaves the image empty

    cell(0)->UpdateImageSize();
    const auto size = cell(0)->image->GetRectTransform()->GetSizeDelta();
    // The cover is 40 x 20, so a size that keeps its shape is twice as wide as it is high.
    EXPECT_FLOAT_EQ(size.x, 2 * size.y);

    Tap(cell(1)->GetGameObject()->Find("Frame"));
    ASSERT_EQ(HomeEventLog::themes.size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<ThemeItemBean>(HomeEventLog::themes[0])->id, "t2");
    EXPECT_TRUE(HomeEventLog::pictures.empty());
    EXPECT_EQ(stub.Count("/api/theme/list"), 1);
}

TEST_F(DiscoveryTest, AFailedOrUnreadableThemeListLeavesTheGridEmptyWithTheSpinnerHidden)
{
    // In the last case the id is fine but the name is an object where text is expected; one such
    // entry leaves the whole grid empty.
    const BadReply cases[] = {
        { "server error", nullptr },
        { "empty list", "[]" },
        { "not a list", R"({"id": "t1"})" },
        { "a value that does not fit", R"([{"id": "t1", "name": {"en": "Birds"}}])" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Serve("/api/theme/list", c);
        auto* panel = GetEngine().Instantiate(DiscoveryTemplates::kPanel, canvas)->GetComponent<DiscoveryListPanel>();
        // The hidden spinner is the sign that the reply has been dealt with; an empty grid before
        // that would prove nothing.
        EXPECT_TRUE(StepUntil([&] { return !panel->loading->GetGameObject()->IsActiveSelf(); }));
        EXPECT_EQ(panel->mainImageListView->TotalCount(), 0);
        EXPECT_EQ(panel->mainImageListView->loopList->GetShownItemCount(), 0);
    }
}

TEST_F(DiscoveryTest, AThemeSlidesInWithItsHeaderMarkerAndPicturesAndBackEmptiesItForTheNext)
{
    SetDetail("t1", 3);
    SetDetail("t2", 0);
    auto* page = MakePage();
    page->OnPlayIn(Theme("t1"));
    EXPECT_TRUE(Loading(page));
    Step();
    EXPECT_EQ(page->moveView->moveStatus, EMoveStatus::Inning);
    // Loading must outlast the slide: once it is hidden, the page is expected to be fully in
    // already.
    ASSERT_TRUE(StepUntil([&] { return !Loading(page); }));
    EXPECT_EQ(page->moveView->moveStatus, EMoveStatus::In);
    // The header and the marker take a row each, then the pictures come two to a row.
    EXPECT_EQ(PageRows(page), (std::vector<std::string> { "top:Theme t1", "marker", "t1-1 t1-2", "t1-3" }));

    auto* header = page->themeDetailsListView->loopList->GetShownItemByIndex(0)->GetComponent<BaseRowItemView>();
    auto* top = dynamic_cast<ThemeTopItem*>(header->mItemList[0].Get());
    EXPECT_EQ(top->descText->GetText(), "About t1");
    ASSERT_TRUE(StepUntil([&] { return top->image->GetTexture() != nullptr; }));
    // The 40 x 20 cover covers its 1080 x 504 frame: scaled by the larger ratio.
    auto* frame = top->image->GetTransform()->GetParent()->GetRectTransform();
    // 1080 / 40 is 27 and 504 / 20 is 25.2. At 27 the cover measures 1080 x 540 and fills the
    // frame; at 25.2 it would be only 1008 wide and leave a gap.
    EXPECT_FLOAT_EQ(top->image->GetTransform()->GetLocalScale().x,
        std::max(frame->GetRect().width / 40, frame->GetRect().height / 20));

    // The header and the marker dispatch nothing; a picture opens.
    Tap(header->GetGameObject());
    Tap(page->themeDetailsListView->loopList->GetShownItemByIndex(1)->GetGameObject());
    EXPECT_TRUE(HomeEventLog::pictures.empty());
    auto* pictures = page->themeDetailsListView->loopList->GetShownItemByIndex(2)->GetComponent<BaseRowItemView>();
    // The second picture is tapped, so the logged id also shows that the cell and not just the row
    // was found.
    Tap(pictures->mItemList[1]->GetGameObject()->Find("Frame"));
    ASSERT_EQ(HomeEventLog::pictures.size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<ImageItemBean>(HomeEventLog::pictures[0])->id, "t1-2");
    EXPECT_TRUE(HomeEventLog::themes.empty());

    Tap(page->GetGameObject()->Find("TitleBar/Back"));
    Step();
    EXPECT_EQ(page->moveView->moveStatus, EMoveStatus::Outting);
    // Input stays off for the whole slide out and comes back once the page is out.
    EXPECT_FALSE(InputOn());
    StepSeconds(1);
    EXPECT_EQ(page->moveView->moveStatus, EMoveStatus::Out);
    EXPECT_TRUE(InputOn());
    EXPECT_TRUE(PageRows(page).empty());

    page->OnPlayIn(Theme("t2"));
    ASSERT_TRUE(StepUntil([&] { return !Loading(page); }));
    // t2 has no pictures, so a picture row here could only be left over from t1.
    EXPECT_EQ(PageRows(page), (std::vector<std::string> { "top:Theme t2", "marker" }));
}

TEST_F(DiscoveryTest, TheBackKeyClosesAShownPageOnceAndOnlyAfterTheFirstSecond)
{
    SetDetail("t1", 2);
    auto* page = MakePage();
    page->OnPlayIn(Theme("t1"));
    // 30 frames are half a second, so the first press falls within the page's first second. With
    // the 0.6 s that follow, the second press comes after it.
    Step(30);
    PressBack(); // about half a second after the page was made
    StepSeconds(0.6f);
    // Still fully in: the early press was ignored, not put off until later.
    EXPECT_EQ(page->moveView->moveStatus, EMoveStatus::In);

    PressBack();
    EXPECT_EQ(page->moveView->moveStatus, EMoveStatus::Outting);
    PressBack(); // while it closes: ignored, so input stays off until the page is out
    EXPECT_EQ(page->moveView->moveStatus, EMoveStatus::Outting);
    EXPECT_FALSE(InputOn());
    StepSeconds(1);
    EXPECT_EQ(page->moveView->moveStatus, EMoveStatus::Out);
    EXPECT_TRUE(InputOn());

    // Out of view the page leaves the back key to the home screen: it neither empties itself
    // nor turns back on the input that someone else turned off.
    page->OnPlayIn(Theme("t1"));
    ASSERT_TRUE(StepUntil([&] { return !Loading(page); }));
    // Puts the page out of view without the closing steps, so its rows stay and can show whether
    // the key press cleared them.
    page->OnStop(false);
    EventSystemManager::Instance()->EventDisable();
    PressBack();
    EXPECT_FALSE(InputOn());
    // The header, the marker and one row holding both pictures.
    EXPECT_EQ(PageRows(page).size(), 3u);
}

TEST_F(DiscoveryTest, OneDetailRequestRunsAtATimeAndThePageShowsTheThemeOpenedLast)
{
    SetDetail("t1", 2);
    SetDetail("t2", 1);
    // Keeps the answer for t1 back until Release, so its request stays open across the steps
    // below.
    stub.Hold("/api/theme/t1");
    auto* page = MakePage();
    page->OnPlayIn(Theme("t1"));
    ASSERT_TRUE(StepUntil([&] { return stub.Count("/api/theme/t1") == 1; }));
    page->OnReturnClick();
    // No frame runs between leaving and reopening, and the open request serves the second opening
    // too, so the count stays at 1.
    page->OnPlayIn(Theme("t1")); // the same theme again while its answer is on the way
    Step(5);
    EXPECT_EQ(stub.Count("/api/theme/t1"), 1);

    // The player left and opened another theme before the first answer came.
    page->OnReturnClick();
    StepSeconds(1);
    page->OnPlayIn(Theme("t2"));
    ASSERT_TRUE(StepUntil([&] { return !Loading(page); }));
    // The answer for t1 arrives only now, with t2 already on show, and must not replace it.
    stub.Release();
    StepSeconds(1);
    EXPECT_EQ(PageRows(page), (std::vector<std::string> { "top:Theme t2", "marker", "t2-1" }));
    EXPECT_EQ(stub.Count("/api/theme/t2"), 1);
}

TEST_F(DiscoveryTest, DisablingThePageCancelsItsRequestAndTheNextOpeningAsksAgain)
{
    SetDetail("t1", 1);
    stub.Hold("/api/theme/t1");
    auto* page = MakePage();
    page->OnPlayIn(Theme("t1"));
    ASSERT_TRUE(StepUntil([&] { return stub.Count("/api/theme/t1") == 1; }));
    page->GetGameObject()->SetActive(false); // the colouring screen opened
    // The answer is let go while the page is disabled; its rows must stay empty both then and
    // after the page is enabled again.
    stub.Release();
    StepSeconds(0.5f);
    page->GetGameObject()->SetActive(true);
    StepSeconds(0.5f);
    EXPECT_TRUE(PageRows(page).empty());

    page->OnPlayIn(Theme("t1"));
    ASSERT_TRUE(StepUntil([&] { return !Loading(page); }));
    // The cancelled request and the new one: the cancelled one must not count as still running, or
    // the page would wait for an answer that never comes.
    EXPECT_EQ(stub.Count("/api/theme/t1"), 2);
    EXPECT_EQ(PageRows(page), (std::vector<std::string> { "top:Theme t1", "marker", "t1-1" }));
}

TEST_F(DiscoveryTest, AFailedDetailHidesTheLoadingAndLeavesAnEmptyPageThatStillCloses)
{
    // The second reply is valid JSON but a list where a theme is expected; the third is a theme
    // whose pictures are an object. Neither may show part of a page.
    const BadReply cases[] = {
        { "server error", nullptr },
        { "not a theme", "[1, 2]" },
        { "pictures that are not a list", R"({"id": "t9", "paintList": {"id": "1"}})" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Serve("/api/theme/t9", c);
        auto* page = MakePage();
        page->OnPlayIn(Theme("t9"));
        // A failure can be answered before the slide has ended, so the test also waits for the
        // page to be fully in before it taps the back button.
        ASSERT_TRUE(StepUntil([&] { return !Loading(page) && page->moveView->moveStatus == EMoveStatus::In; }));
        EXPECT_TRUE(PageRows(page).empty());
        Tap(page->GetGameObject()->Find("TitleBar/Back"));
        StepSeconds(1);
        EXPECT_EQ(page->moveView->moveStatus, EMoveStatus::Out);
        // Removes this case's page, with a frame for that to take effect, before the next case
        // makes its own.
        engine::Object::Destroy(page->GetGameObject());
        Step();
    }
}

}
