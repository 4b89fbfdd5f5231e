/*
 * Builds the honors panel from its templates and checks its rows, claims by tap, pop-ups, first
 * scroll and honors that arrive late. Most tests load the honors into the HonorManager singleton,
 * add progress with Tick, open the panel and read rows back as one line of text through Describe.
 * Time matters as much as order: OpenPanel runs just two steps, and StepSeconds then carries the
 * test past a delay or an animation. The manager lives apart from the panel, so a test can change
 * it before the panel exists, while it is hidden or while it is shown.
 */
#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/gfx/Sprite.h"
#include "engine/input/ScriptedTouches.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListItem.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/AssetBundleManager.h"
#include "foundation/BreathingButton.h"
#include "foundation/EventManager.h"
#include "foundation/Localization.h"
#include "screens/BaseRowItemView.h"
#include "screens/HonorClaim.h"
#include "screens/HonorInfoContent.h"
#include "screens/HonorItemView.h"
#include "screens/HonorTemplates.h"
#include "screens/HonorTips.h"
#include "services/HomeEvents.h"
#include "services/HonorManager.h"
#include "services/PlayerDataManager.h"
#include "services/SpriteManager.h"
#include "tests/support/EngineFixture.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

using engine::GameObject;
using Logic::Scripts::Manger::SpriteManager;
using Logic::Scripts::V2::Honor::HonorInfoContent;
using Logic::Scripts::V2::Honor::HonorItemView;
using Logic::Scripts::V2::Honor::Logic::HonorBean;
using Logic::Scripts::V2::Honor::Logic::HonorManager;
namespace HonorTemplates = Logic::Scripts::V2::Honor::HonorTemplates;
using testing::ElementsAre;

namespace {

// Fourteen honors, so that the list scrolls well past its fifth row: "login" (not operable) with
// three levels and dots, "all" with three levels and dots, "share" with one level and no dots,
// then eleven category honors "c3".."c13" with two levels each.
std::string FourteenHonors()
{
    // A level's count is the progress it needs and its reward the hints it gives. With "all" at 5,
    // levels 1 and 2 are both reached and are worth 1 and 2 hints, while level 3 still needs 10.
    std::string text = R"([
  {"id":"h_login","key":"login","icon":"honor_login","title":"t_login","subTitle":"d_login","hasDot":1,"show":true,
   "operable":false,"levels":[{"level":"1","count":1,"reward":1},{"level":"2","count":7,"reward":2},
   {"level":"3","count":30,"reward":3}]},
  {"id":"h_all","key":"all","icon":"honor_all","title":"t_all","subTitle":"d_all","hasDot":1,"show":true,
   "operable":true,"levels":[{"level":"1","count":1,"reward":1},{"level":"2","count":5,"reward":2},
   {"level":"3","count":10,"reward":3}]},
  {"id":"h_share","key":"share","icon":"honor_share","title":"t_share","subTitle":"d_share","hasDot":0,"show":true,
   "operable":true,"levels":[{"level":"1","count":1,"reward":2}]})";
    // Starts at 3 because three honors come before, so a key's number is also its row: "c4" is row
    // 4. Each record brings its own leading comma.
    for (int i = 3; i < 14; ++i) {
        const auto n = std::to_string(i);
        text += R"(,{"id":"h_c)" + n + R"(","key":"c)" + n + R"(","icon":"honor_animals","title":"t","subTitle":"d",)"
            + R"("hasDot":1,"show":true,"operable":true,"levels":[{"level":"1","count":1,"reward":4},)"
            + R"({"level":"2","count":3,"reward":5}]})";
    }
    return text + "]";
}

// Keeps tab clicks as "index:category", with "-" for no category, so a click to "c3" on tab 0 is
// "0:c3". The handler is static because the event manager is given its address, and the same
// address takes it off again.
struct TabLog {
    static inline std::vector<std::string> tabs;
    static void Tab(const Logic::Scripts::Home::Event::TabClickEvent& evt)
    {
        tabs.push_back(std::to_string(evt.Index) + ":" + evt.classify.value_or("-"));
    }
};

// The honors panel over a 1080 x 1920 canvas at one pixel per unit, with the packaged honor
// icons and fourteen honors of our own.
class HonorPanelTest : public testing_support::EngineFixture {
protected:
    HonorPanelTest()
    {
        engine::Screen::SetSize(1080, 1920);
        // Only three keys have a text. The other rows show the key itself, such as "t_login", and
        // {0} is replaced by a number, as in "Finish 5 pictures".
        BaseFramework::Localization::Instance()->Init(
            "t_all,Colour Master\nd_all,Finish {0} pictures\nachieved_num,Achieved: {0}", "en");
        ResFramework::AssetBundleManager::Instance()->Init(nullptr);
        SpriteManager::Instance().LoadSpriteHonor();
        // Gives the sprites time to load before any row is built, since IconName compares rows
        // with the loaded sprites.
        Step(4);
        GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        HonorTemplates::Register();
        BaseFramework::EventManager::Instance()->RegisterEvent(&TabLog::Tab);
        // The log is static and would otherwise still hold an earlier test's clicks.
        TabLog::tabs.clear();
    }
    // Undoes what the constructor left in singletons: the handler would go on recording in later
    // tests, and the texts above would stay loaded.
    ~HonorPanelTest() override
    {
        BaseFramework::EventManager::Instance()->UnRegisterEvent(&TabLog::Tab);
        BaseFramework::Localization::Instance()->ResetForTests();
    }

    static HonorManager& Manager() { return HonorManager::Instance(); }
    static void LoadHonors()
    {
        Manager().ParseData(FourteenHonors());
        // Set once the list is in place. The test of late honors clears this flag to stand for a
        // configuration that has not come.
        Manager().Inited = true;
    }
    // An unknown id is reported as a failure and gives null, and the test runs on. Callers use the
    // result at once, so the id must be one from FourteenHonors.
    static std::shared_ptr<HonorBean> Honor(const std::string& id)
    {
        for (const auto& bean : Manager().GetHonorBeans())
            if (bean->id == id)
                return bean;
        ADD_FAILURE() << id;
        return nullptr;
    }
    // Takes the honor's key, not its id: "all", where Honor takes "h_all". Each round adds one to
    // the progress.
    static void Tick(const std::string& key, int times)
    {
        for (int i = 0; i < times; ++i)
            Manager().OnHonorTick(key);
    }
    // The two steps let the list lay out its rows before a test reads them, yet end before the
    // delayed scroll. `panel` is overwritten, so a test that opens a second panel must destroy the
    // first beforehand.
    void OpenPanel()
    {
        panel = engine::Engine::Current().Instantiate(HonorTemplates::kPanel, canvas)->GetComponent<HonorInfoContent>();
        Step(2);
    }
    engine::ui::RecyclingListView* List() const { return panel->honorListView->loopList.Get(); }
    // Gives null for a row scrolled out of view. A row of this list holds a single cell, hence
    // item 0.
    HonorItemView* Row(int index) const
    {
        auto* item = List()->GetShownItemByIndex(index);
        if (!item)
            return nullptr;
        auto* row = item->GetComponent<Logic::Scripts::ListView::BaseRowItemView>();
        return dynamic_cast<HonorItemView*>(row->mItemList.at(0).Get());
    }
    // What a row shows, in one line: template, icon, title, subtitle, reward, progress text (or
    // "-" when hidden), dots ("o" filled, "." empty), and "pulse" or "still".
    std::string Describe(int index) const
    {
        auto* cell = Row(index);
        if (!cell)
            return "<not shown>";
        // The parent's name tells the template: "HonorItem" has dots and "HonorItem2" has none.
        std::string line = cell->GetTransform()->GetParent()->GetGameObject()->GetName() + " | "
            + IconName(cell->iconImage->GetSprite()) + " | " + cell->title->GetText() + " | " + cell->subText->GetText()
            + " | " + cell->rewardText->GetText()
            + (cell->rewardImg->GetSprite() == cell->rewardSprite[1] ? " claim" : " wait") + " | "
            + (cell->progressText->GetGameObject()->IsActiveSelf() ? cell->progressText->GetText() : "-") + " | ";
        // Without dots this part stays empty. Inactive dots are skipped, so the length is the
        // honor's number of levels: "o.." is one level claimed out of three.
        auto* dots = cell->reachProgress->contentTransform.Get();
        if (cell->reachProgress->GetGameObject()->IsActiveInHierarchy() && dots->GetGameObject()->IsActiveSelf())
            for (int i = 0; i < dots->GetChildCount(); ++i) {
                auto* dot = dots->GetChild(i)->GetGameObject()->GetComponent<Logic::Scripts::V2::Honor::DotItem>();
                if (dot->GetGameObject()->IsActiveSelf())
                    line += dot->image->GetSprite() == dot->sprites[1] ? "o" : ".";
            }
        // Looks at the scale at this moment only, so a button whose pulse has not begun yet reads
        // "still".
        return line + " | " + (cell->breathingAni->GetTransform()->GetLocalScale().x != 1 ? "pulse" : "still");
    }
    // Finds the name by comparing sprite pointers. The null check comes first, so that a missing
    // sprite cannot match a name whose own sprite is missing.
    static std::string IconName(const std::shared_ptr<engine::Sprite>& sprite)
    {
        for (std::string name : { "honor_login", "honor_all", "honor_share", "honor_animals" })
            for (const auto& variant : { name, name + "_gray" })
                if (sprite && sprite == SpriteManager::Instance().GetHonorSprite(variant))
                    return variant;
        return sprite ? "other icon" : "no icon";
    }
    // Corners 0 and 2 are opposite, so their mean is the middle: (100, 200) and (300, 260) give
    // (200, 230). World units serve as touch pixels because the canvas has one pixel per unit.
    void Tap(GameObject* target)
    {
        auto corners = target->GetRectTransform()->GetWorldCorners();
        touches.Tap({ (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2 });
    }

    GameObject* canvas = nullptr;
    HonorInfoContent* panel = nullptr;
    engine::ScriptedTouches touches { GetEngine() };
};

TEST_F(HonorPanelTest, RowsShowEachHonorsState)
{
    LoadHonors();
    Tick("all", 1); // level 1 of "all" can be claimed
    auto share = Honor("h_share");
    share->currLevel = 1; // its only level claimed
    share->currCount = 1;
    auto login = Honor("h_login");
    login->currLevel = 3; // every level claimed
    login->currCount = 30;
    OpenPanel();

    // Rows 0, 2 and 3 are read before any time passes, because the list soon moves and row 0
    // leaves the view. With every level claimed, a row keeps its last reward and hides its
    // progress text; an honor with no progress has the gray icon.
    EXPECT_EQ(Describe(0), "HonorItem | honor_login | t_login | d_login | +3 wait | - | ooo | still");
    EXPECT_EQ(Describe(2), "HonorItem2 | honor_share | t_share | d_share | +2 wait | - |  | still");
    EXPECT_EQ(Describe(3), "HonorItem | honor_animals_gray | t | d | +4 wait | 0/1 | .. | still");
    StepSeconds(1.15f); // the list has moved to the claimable row, whose pulse grows after a second
    EXPECT_EQ(Describe(0), "<not shown>");
    EXPECT_EQ(Describe(1), "HonorItem | honor_all | Colour Master | Finish 1 pictures | +1 claim | 1/1 | ... | pulse");
    // Stays 0 although two honors had their levels set by hand above: the figure follows claims
    // made through the panel.
    EXPECT_EQ(panel->reachCountTextTips->GetText(), "Achieved: 0");
}

TEST_F(HonorPanelTest, ClaimingARowAddsItsRewardOnce)
{
    LoadHonors();
    Tick("all", 5); // levels 1 (1 hint) and 2 (2 hints) both reached
    OpenPanel();
    auto& user = PlayerDataManager::userdata();
    // The tests below compare with this starting value, as the player's hints need not begin at
    // zero.
    const int hints = user.HintCount();
    auto* cell = Row(1);
    auto* reward = cell->GetGameObject()->Find("Reward");

    Tap(reward);
    EXPECT_EQ(user.HintCount(), hints + 1);
    EXPECT_EQ(Honor("h_all")->currLevel, 1);
    EXPECT_EQ(panel->reachCountText->GetText(), "1");
    // The row moves on to level 2 at once, which needs 5 and is already reached, so it can be
    // claimed again.
    EXPECT_EQ(Describe(1), "HonorItem | honor_all | Colour Master | Finish 5 pictures | +2 claim | 5/5 | o.. | still")
        << "the pulse waits its second again";
    auto* rising = cell->rewardAni.Get();
    EXPECT_TRUE(rising->GetGameObject()->IsActiveSelf());
    StepSeconds(1.1f);
    EXPECT_FALSE(rising->GetGameObject()->IsActiveSelf()) << "hidden once it has risen and faded";

    // The first tap claims level 2 for 2 hints, making 1 + 2 = 3 in all. The second finds 5 of the
    // 10 that level 3 needs and adds nothing.
    Tap(reward);
    Tap(reward); // level 3 needs 10
    EXPECT_EQ(user.HintCount(), hints + 3);
    EXPECT_EQ(Honor("h_all")->currLevel, 2);
    // The claim must already be in the stored progress, without leaving the panel.
    EXPECT_NE(engine::PlayerPrefs::GetString("HonorProgress", "").find("\"currLevel\":2"), std::string::npos)
        << engine::PlayerPrefs::GetString("HonorProgress", "");
    EXPECT_EQ(panel->reachCountTextTips->GetText(), "Achieved: 2");
}

TEST_F(HonorPanelTest, RowBackgroundOpensTheClaimPopUpOrTheDescription)
{
    LoadHonors();
    Tick("all", 1);
    OpenPanel();
    auto* claim = panel->honorClaim.Get();
    auto* tips = panel->honorTips.Get();

    Tap(Row(1)->GetGameObject()); // claimable
    EXPECT_TRUE(claim->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(claim->GetShowBean(), Honor("h_all"));
    EXPECT_FALSE(tips->GetGameObject()->IsActiveSelf());
    claim->OnClose();
    // Lets the pop-up finish closing before the next tap goes to a row.
    StepSeconds(0.3f);

    Tap(Row(3)->GetGameObject()); // an operable category honor
    EXPECT_TRUE(tips->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(tips->GetShowBean(), Honor("h_c3"));
    StepSeconds(0.6f);
    Tap(tips->GetGameObject()->Find("Content/Button"));
    EXPECT_THAT(TabLog::tabs, ElementsAre("0:c3")) << "to the category where it is earned";
    StepSeconds(0.3f);

    // The list has moved to the claimable row 1 in the meantime, which takes row 0 out of view;
    // Row(0) would give null without this.
    List()->MovePanelToItemIndex(0);
    Step();
    Tap(Row(0)->GetGameObject()); // "login" is not operable: its button only closes
    StepSeconds(0.6f);
    Tap(tips->GetGameObject()->Find("Content/Button"));
    StepSeconds(0.3f);
    EXPECT_FALSE(tips->GetGameObject()->IsActiveSelf());
    // The log still holds only the earlier click, so this button sent no event.
    EXPECT_THAT(TabLog::tabs, ElementsAre("0:c3"));
}

TEST_F(HonorPanelTest, ScrollsToTheFirstClaimableHonorAfterATenthOfASecond)
{
    struct Case {
        const char* key;
        int index;
        bool scrolls;
    };
    // The second case keeps the first one's claimable honor: the earlier one wins.
    for (const auto& c : { Case { "c4", 4, true }, Case { "login", 0, false } }) {
        SCOPED_TRACE(c.key);
        LoadHonors();
        Manager().CanReward = false;
        Tick(c.key, 1);
        OpenPanel();
        // Read before the tenth of a second is over, when the list has not moved yet; 1 is the
        // top.
        const float before = List()->GetScrollRect()->GetVerticalNormalizedPosition();
        EXPECT_EQ(before, 1) << "at the top";
        StepSeconds(0.15f);
        if (c.scrolls) {
            ASSERT_NE(List()->GetShownItemByIndex(c.index), nullptr);
            // Row 4 must have its corner at the viewport's y 0, within one unit, and not merely be
            // somewhere in view.
            EXPECT_NEAR(List()->GetItemCornerPositionInViewport(*List()->GetShownItemByIndex(c.index)).y, 0, 1);
        } else {
            // The first claimable honor is now row 0, which is at the top already, so nothing
            // moves.
            EXPECT_EQ(List()->GetScrollRect()->GetVerticalNormalizedPosition(), 1);
        }
        // Removes this case's panel before the next one is opened under the same canvas.
        engine::Object::DestroyImmediate(panel->GetGameObject());
    }
}

TEST_F(HonorPanelTest, PanelMadeBeforeTheHonorsLoadedShowsThemWhenEnabled)
{
    OpenPanel();
    EXPECT_EQ(List()->GetItemCount(), 0);
    panel->GetGameObject()->SetActive(false);
    LoadHonors();
    // Enabling makes the panel read the manager again; loading alone sent it no event.
    panel->GetGameObject()->SetActive(true);
    Step(2);
    // Three honors written out and eleven category honors.
    EXPECT_EQ(List()->GetItemCount(), 14);

    // A tick while hidden shows on the next enabling.
    panel->GetGameObject()->SetActive(false);
    Tick("c3", 1);
    panel->GetGameObject()->SetActive(true);
    Step(2);
    EXPECT_THAT(Describe(3), testing::HasSubstr("1/1"));
}

TEST_F(HonorPanelTest, AnHonorWithoutLevelsShowsAFullBarNotAnUndefinedOne)
{
    auto* row = HonorTemplates::BuildRow(canvas, true);
    auto* cell = dynamic_cast<HonorItemView*>(
        row->GetComponent<Logic::Scripts::ListView::BaseRowItemView>()->mItemList.at(0).Get());
    auto honor = std::make_shared<HonorBean>();
    honor->icon = "honor_all";
    honor->currCount = 0; // 0 of 0: no ratio at all
    cell->Init(0, honor, nullptr, nullptr);
    StepSeconds(0.4f);
    // A float 0/0 is NaN, which equals nothing, so this check fails on it as well as on an empty
    // bar.
    EXPECT_EQ(cell->progressBar->GetFill(), 1);
    EXPECT_EQ(cell->progressText->GetText(), "0/0");
    EXPECT_FALSE(cell->progressText->GetGameObject()->IsActiveSelf()) << "no levels: it has ended";
}

}

// The fixture can still be named here, after its unnamed namespace has closed, because such names
// are visible through the rest of the file.
TEST_F(HonorPanelTest, APanelMadeBeforeTheHonorsArrivedShowsThemWhenTheyDoWithoutBeingShownAgain)
{
    // As in the home: the overlay exists and stays active, out of view, before the
    // configuration has loaded, and sliding it in later runs no enable of its own.
    Manager().InitBeans({});
    Manager().Inited = false;
    OpenPanel();
    EXPECT_EQ(Describe(0), "<not shown>");
    LoadHonors();
    // Sent after the honors are in the manager, as the panel reads them when the event comes.
    BaseFramework::EventManager::Instance()->DispatchEvent(Logic::Scripts::Home::Event::HonorDataLoadedEvent {});
    Step(2);
    EXPECT_EQ(Describe(0), "HonorItem | honor_login_gray | t_login | d_login | +1 wait | 0/1 | ... | still");
    EXPECT_EQ(panel->reachCountText->GetText(), "0");
}
