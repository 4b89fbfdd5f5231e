/*
 * Runs a strip of numbered cells in a test scene and checks how numbers are selected, counted and
 * removed once complete. A test opens a list of beans, sends fills through the event manager or
 * clicks cells, steps frames, and then reads the shared bean list and the recorded choices. The
 * stepping matters: a choice is announced a frame after it is made, and a completed number that is
 * on screen stays listed until its collapse has played. The label colour test at the end needs no
 * scene.
 */
#include "colouring/NumbersListView.h"
#include "colouring/ColouringEvents.h"
#include "colouring/NumberItemView.h"
#include "picturefiles/PluginHelper.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/java/JavaClass.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ListItem.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/EventManager.h"
#include "foundation/ProgressFillBar.h"
#include "app/ColouringScene.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace Logic::ColorLib;
using namespace Logic::ColorLib::View;
using BaseFramework::EventManager;
using Bean::NumberBean;

namespace {

// Lives outside the fixture because the registered handler is a plain function; the constructor
// empties it so that no test sees the choices of another.
std::vector<Event::ColorNumberClickEvent> choices;
void RecordChoice(const Event::ColorNumberClickEvent& evt) { choices.push_back(evt); }

// The strip of the test scene on a 1080 wide screen: cells are 120 wide, so nine show.
class NumbersListViewTest : public testing_support::EngineFixture {
protected:
    NumbersListViewTest()
    {
        engine::Screen::SetSize(1080, 1920);
        scene = std::make_unique<app::ColouringScene>(GetEngine());
        choices.clear();
        EventManager::Instance()->RegisterEvent(&RecordChoice);
        auto& runtime = engine::JavaRuntime::Get();
        runtime.Reset();
        runtime.Register("com.vek.marlin.util.FillColorHelper")
            .Static("vibration", [](const engine::JavaArgs&) -> engine::JavaResult { return engine::JavaValue {}; });
        runtime.StartRecording();
        Plugins::PluginHelper::Instance().Init();
    }
    ~NumbersListViewTest() override
    {
        // The event manager is a singleton and outlives the fixture, so the handler has to be
        // taken off here or the next test would record each choice twice.
        EventManager::Instance()->UnRegisterEvent(&RecordChoice);
        engine::JavaRuntime::Get().Reset();
    }
    int Vibrations() const
    {
        const auto calls = engine::JavaRuntime::Get().GetRecordedCallTexts();
        // The whole text has to match, empty brackets included, so a vibration call with arguments
        // would not be counted.
        return static_cast<int>(
            std::count(calls.begin(), calls.end(), "com.vek.marlin.util.FillColorHelper.vibration()"));
    }

    // Numbers 1..count, number n with `regions` regions; shown and the first selection made.
    void Open(int count, int regions = 2)
    {
        data = std::make_shared<Bean::NumberBeanList>();
        for (int n = 1; n <= count; ++n) {
            auto bean = std::make_shared<NumberBean>();
            bean->Number = n;
            bean->Color = { n / 20.0f, 0.5f, 0.5f, 1 };
            bean->TotalAreaCount = regions;
            data->push_back(bean);
        }
        scene->numbers->InitNumberList(data, false);
        // The first selection needs a frame to be announced, so its event is already in `choices`
        // when Open returns.
        Step(2);
    }
    void Fill(int number) { EventManager::Instance()->DispatchEvent(Event::ColorFillEvent { number, 1, {} }); }
    // Takes a position in the current list, not a number: once number 1 is removed, Cell(0)
    // belongs to number 2. Null when that position is scrolled out of view.
    NumberItemView* Cell(int index)
    {
        auto* item = scene->list->GetShownItemByIndex(index);
        return item ? item->GetComponent<NumberItemView>() : nullptr;
    }
    std::vector<int> Numbers() const
    {
        std::vector<int> numbers;
        for (const auto& bean : *data)
            numbers.push_back(bean->Number);
        return numbers;
    }
    // Gives 0 when nothing is selected and -1 when several beans are, so comparing with one number
    // also proves that the selection is unique.
    int Selected() const
    {
        int selected = 0;
        for (const auto& bean : *data)
            if (bean->Selected)
                selected = selected ? -1 : bean->Number;
        return selected;
    }
    std::pair<int, int> LastChoice() const
    {
        return choices.empty() ? std::pair { 0, 0 } : std::pair { choices.back().Number, choices.back().LastNumber };
    }
    float Scroll() const { return scene->list->GetScrollRect()->GetContent()->GetAnchoredPosition().x; }

    std::unique_ptr<app::ColouringScene> scene;
    std::shared_ptr<Bean::NumberBeanList> data;
};

TEST_F(NumbersListViewTest, SelectionIsAnnouncedAFrameLaterWithThePreviousNumber)
{
    // Built by hand instead of with Open, whose two steps would already have passed the frame in
    // which the first choice is announced.
    data = std::make_shared<Bean::NumberBeanList>();
    for (int n = 1; n <= 3; ++n) {
        auto bean = std::make_shared<NumberBean>();
        bean->Number = n;
        bean->TotalAreaCount = 1;
        data->push_back(bean);
    }
    scene->numbers->InitNumberList(data, false);
    EXPECT_TRUE(choices.empty());
    Step();
    ASSERT_EQ(choices.size(), 1u);
    // -2 is what the very first selection reports as its previous number; later ones report the
    // real number, as in (3, 1) below.
    EXPECT_EQ(LastChoice(), std::pair(1, -2));
    EXPECT_EQ(Selected(), 1);

    Cell(2)->OnClick();
    EXPECT_EQ(choices.size(), 1u);
    Step();
    EXPECT_EQ(LastChoice(), std::pair(3, 1));
    EXPECT_EQ(Selected(), 3);

    // The selected number again: nothing.
    Cell(2)->OnClick();
    Step(2);
    EXPECT_EQ(choices.size(), 2u);
}

TEST_F(NumbersListViewTest, SelectedCellsGrowAndRebindingResetsTheScale)
{
    Open(3);
    Cell(1)->OnClick();
    Step(30);
    EXPECT_NEAR(Cell(1)->contentTransform->GetLocalScale().x, 1.3f, 1e-4);
    EXPECT_NEAR(Cell(0)->contentTransform->GetLocalScale().x, 1, 1e-4);
    // Rebinding puts the scale back at once, with no frame between, even though number 2 is still
    // selected.
    scene->numbers->Refresh();
    EXPECT_NEAR(Cell(1)->contentTransform->GetLocalScale().x, 1, 1e-4);
}

TEST_F(NumbersListViewTest, AShownCellCountsFillsAndCollapsesThenHandsOnTheSelection)
{
    Open(3);
    Fill(1);
    EXPECT_EQ(Vibrations(), 0);
    EXPECT_EQ((*data)[0]->CurrentAreaCount, 1);
    EXPECT_TRUE(Cell(0)->progressFillBar->GetGameObject()->IsActiveSelf());
    Fill(1);
    // Collapsing: still listed while the cell shrinks and fades.
    EXPECT_EQ(Numbers(), (std::vector { 1, 2, 3 }));
    EXPECT_FLOAT_EQ(Cell(0)->canvasGroup->GetAlpha(), 0);
    // The first of the two fills only moved the progress on; the vibration belongs to the fill
    // that completes the number.
    EXPECT_EQ(Vibrations(), 1);
    StepSeconds(0.5f);
    EXPECT_EQ(Numbers(), (std::vector { 2, 3 }));
    EXPECT_EQ(Selected(), 2);
    // The number that moved into the removed place was the one at the selected index.
    EXPECT_EQ(LastChoice(), std::pair(2, 2));
}

TEST_F(NumbersListViewTest, ALateEventForACollapsingNumberIsIgnoredAndTheNextNumberStays)
{
    Open(3, 1);
    Fill(1);
    // A hint or a "nothing left" answer for the same number during the collapse.
    Fill(1);
    // Still 1 and not 2: the second fill arrived while the number was collapsing and was not
    // counted.
    EXPECT_EQ((*data)[0]->CurrentAreaCount, 1);
    EXPECT_EQ(Vibrations(), 1);
    StepSeconds(0.5f);
    EXPECT_EQ(Numbers(), (std::vector { 2, 3 }));
    // Index 0 now holds number 2. A count of 0 shows that the late fill was not passed on to the
    // number that took the place.
    EXPECT_EQ((*data)[0]->CurrentAreaCount, 0);
    EXPECT_FALSE((*data)[0]->Filled());
}

TEST_F(NumbersListViewTest, ACollapsingNumberIsRemovedItselfWhenOthersLeftTheListMeanwhile)
{
    // Twelve numbers are more than the nine that fit, so index 0 can be scrolled out while index 6
    // is visible.
    Open(12, 1);
    scene->list->MovePanelToItemIndex(5);
    Step();
    ASSERT_NE(Cell(6), nullptr);
    ASSERT_EQ(Cell(0), nullptr);
    Fill(7); // shown at index 6: collapses over 0.3 s
    Step();
    Fill(1); // off screen at index 0: removed at once, so number 7 moves to index 5
    EXPECT_EQ(Numbers(), (std::vector { 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 }));
    StepSeconds(0.6f);
    EXPECT_EQ(Numbers(), (std::vector { 2, 3, 4, 5, 6, 8, 9, 10, 11, 12 }));
    // After number 1 has gone, index 6 holds number 8. A removal by the remembered index would
    // drop 8 and leave the filled 7 behind, which this loop would find.
    for (const auto& bean : *data)
        EXPECT_FALSE(bean->Filled()) << bean->Number;
}

TEST_F(NumbersListViewTest, AnOffScreenNumberIsCountedByTheListAndTheStripScrollsBack)
{
    Open(12, 2);
    // Called on the list directly, because index 11 has no cell to click while the strip stands at
    // its start.
    scene->numbers->OnItemClick(11); // chosen while the strip showed it
    scene->list->MovePanelToItemIndex(2);
    Step();
    // Two cells of 120 put the content near -240, and nine cells from index 2 end at index 10, so
    // number 12 stays out of view.
    ASSERT_LT(Scroll(), -100);
    ASSERT_EQ(Cell(11), nullptr);
    Fill(12);
    EXPECT_EQ((*data)[11]->CurrentAreaCount, 1);
    EXPECT_NEAR(Scroll(), 0, 1e-3);

    // The fill before brought the strip back to its start, so it has to be scrolled away again for
    // the second check to mean anything.
    scene->list->MovePanelToItemIndex(2);
    Step();
    Fill(12);
    // No time has passed since the fill: without a shown cell there is no collapse to wait for.
    EXPECT_EQ(Numbers().size(), 11u);
    EXPECT_NEAR(Scroll(), 0, 1e-3);
    Step();
    EXPECT_EQ(Selected(), 11);
    // The removed number was last, so nothing moved into its place; the selection goes to the one
    // before and the previous number is reported as -1.
    EXPECT_EQ(LastChoice(), std::pair(11, -1));
}

TEST_F(NumbersListViewTest, CompletingTheLastNumberSelectsTheOneBeforeAndTheOnlyOneSelectsNothing)
{
    Open(3, 1);
    Cell(2)->OnClick();
    Step();
    Fill(3);
    StepSeconds(0.5f);
    EXPECT_EQ(Numbers(), (std::vector { 1, 2 }));
    EXPECT_EQ(Selected(), 2);
    EXPECT_EQ(LastChoice(), std::pair(2, -1));

    Fill(1);
    StepSeconds(0.5f);
    // Taken when number 2 is the only one left, so that an announcement made for the emptied list
    // would show as a larger count.
    const auto before = choices.size();
    Fill(2);
    StepSeconds(0.5f);
    EXPECT_TRUE(data->empty());
    EXPECT_EQ(choices.size(), before);
}

TEST_F(NumbersListViewTest, EventsForUnknownNumbersOrAnEmptyStripChangeNothing)
{
    Open(2, 1);
    Fill(7);
    EXPECT_EQ((*data)[0]->CurrentAreaCount + (*data)[1]->CurrentAreaCount, 0);
    Fill(1);
    Fill(2);
    StepSeconds(0.5f);
    ASSERT_TRUE(data->empty());
    // The list is empty by now; the test passes if this fill and the frame after it run through.
    Fill(1);
    Step();
}

TEST(NumberItemViewTest, LabelsAreWhiteOnDarkSwatchesAndGreyOnLightOnes)
{
    struct Case {
        float grey;
        bool white;
    };
    // The weights add up to 1, so a grey counts as its own value; 0.62 and 0.64 enclose the limit
    // from both sides.
    const Case cases[] = { { 0, true }, { 0.62f, true }, { 0.64f, false }, { 1, false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grey);
        const auto colour = NumberItemView::GetTextColor({ c.grey, c.grey, c.grey, 1 });
        EXPECT_EQ(colour == engine::Color::White(), c.white);
        if (!c.white) {
            EXPECT_EQ(colour, NumberItemView::kDarkLabel);
        }
    }
    // The weights: green counts 0.6, red 0.3, blue 0.1.
    EXPECT_EQ(NumberItemView::GetTextColor({ 0, 1, 0, 1 }), engine::Color::White());
    // 0.2 x 0.3 + 0.6 = 0.66 is above the limit, while green alone stays below it with 0.6. The
    // next case gives 0.3 + 0.05 = 0.35.
    EXPECT_EQ(NumberItemView::GetTextColor({ 0.2f, 1, 0, 1 }), NumberItemView::kDarkLabel);
    EXPECT_EQ(NumberItemView::GetTextColor({ 1, 0, 0.5f, 1 }), engine::Color::White());
}

}
