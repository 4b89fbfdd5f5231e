/*
 * Tests how scrolling holds back taps on list items. The scroll views and the tests share the
 * StatusInfo singleton: a view reports its drag and its movement there, and CanItemClick() gives
 * the answer. The fixture builds a view by hand, which the first tests move through its scroll
 * bar, while the drag tests use scripted touches. The last test puts a list inside a pager and
 * covers drags along either axis.
 */
#include "foundation/BaseScrollRect.h"
#include "foundation/ChildScrollRect.h"
#include "engine/input/ScriptedTouches.h"
#include "services/StatusInfo.h"
#include "tests/screens/ListFixture.h"

#include <gtest/gtest.h>

using namespace screens_test;

namespace {

// A 500 tall view of 1024 units of content with a vertical bar, settled at its top and past
// the block its first layout caused.
class BaseScrollRectTest : public ListFixture {
protected:
    BaseScrollRectTest()
    {
        auto* object = GameObject::CreateUI("Scroll", canvas);
        // Kept inactive while it is built, so the view is enabled with its content and bar already
        // in place.
        object->SetActive(false);
        Place(object, { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 1080, 500 });
        object->AddComponent<engine::ui::Image>();
        auto* content = GameObject::CreateUI("Content", object);
        Place(content, { 0, 1 }, { 1, 1 }, { 0, 1024 })->SetPivot({ 0.5f, 1 });
        auto* barObject = GameObject::CreateUI("Scrollbar", object);
        Place(barObject, { 1, 0 }, { 1, 1 }, { 20, 0 });
        bar = barObject->AddComponent<engine::ui::Scrollbar>();
        // With this direction the value is 1 at the top and falls as the view scrolls down.
        bar->SetDirection(engine::ui::Scrollbar::Direction::BottomToTop);
        scroll = object->AddComponent<BaseScrollRect>();
        scroll->SetContent(content->GetRectTransform());
        scroll->SetHorizontal(false);
        scroll->SetInertia(false);
        scroll->SetVerticalScrollbar(bar);
        object->SetActive(true);
        StepSeconds(1);
    }
    StatusInfo& Status() { return StatusInfo::Instance(); }
};

TEST_F(BaseScrollRectTest, AMoveOfMoreThanTwoUnitsBlocksTapsForAMoment)
{
    ASSERT_NEAR(bar->GetValue(), 1, 1e-4);
    ASSERT_TRUE(Status().CanItemClick());

    // Steps that are exact in floats: 2 and 2.5 units of the 1024 of content height.
    bar->SetValue(bar->GetValue() - 2.0f / 1024);
    Step();
    // A move of exactly 2 units is still within the limit.
    EXPECT_TRUE(Status().CanItemClick());

    bar->SetValue(bar->GetValue() - 2.5f / 1024);
    EXPECT_FALSE(Status().CanItemClick());
    // The block is still on after 0.25 s and gone by 0.35 s.
    StepSeconds(0.25f);
    EXPECT_FALSE(Status().CanItemClick());
    StepSeconds(0.1f);
    EXPECT_TRUE(Status().CanItemClick());
}

TEST_F(BaseScrollRectTest, ADisabledViewNoLongerWatchesItsBar)
{
    scroll->SetEnabled(false);
    // A move from 1 to 0.2 is far over the limit and would block taps if the bar were still
    // watched.
    bar->SetValue(0.2f);
    EXPECT_TRUE(Status().CanItemClick());
    scroll->SetEnabled(true);
    bar->SetValue(0.6f);
    EXPECT_FALSE(Status().CanItemClick());
}

TEST_F(BaseScrollRectTest, OnlyAPrimaryButtonDragCountsAsDragging)
{
    engine::ScriptedTouches touches(GetEngine());
    touches.Drag({ 540, 900 }, { 540, 1000 }, 5, 0, false, engine::PointerButton::Right);
    EXPECT_FALSE(Status().Dragging);
    touches.Up();
    touches.Frame();

    touches.Drag({ 540, 900 }, { 540, 1000 }, 5, 0, false);
    EXPECT_TRUE(Status().Dragging);
    EXPECT_FALSE(Status().CanItemClick());
    touches.Up();
    touches.Frame();
    EXPECT_FALSE(Status().Dragging);
}

// The pages of a pager and the lists inside them block taps the same way, whichever of the
// two takes the drag.
TEST_F(BaseScrollRectTest, ANestedPairReportsTheDragOfEither)
{
    // Out of the way, so that the drags reach the pager and its list and no third view reports.
    scroll->GetGameObject()->SetActive(false);
    // The last argument is a null pointer that is never read; its type tells the lambda which
    // component to add.
    auto view = [this](const char* name, GameObject* parent, engine::Vector2 contentSize, auto* type) {
        using View = std::remove_pointer_t<decltype(type)>;
        auto* object = GameObject::CreateUI(name, parent);
        object->GetRectTransform()->SetSizeDelta({ 1080, 1920 });
        object->AddComponent<engine::ui::Image>();
        auto* content = GameObject::CreateUI("Content", object)->GetRectTransform();
        content->SetSizeDelta(contentSize);
        auto* result = object->AddComponent<View>();
        result->SetContent(content);
        result->SetInertia(false);
        return result;
    };
    auto* pager = view("Pager", canvas, { 3240, 1920 }, static_cast<ParentScrollRect*>(nullptr));
    pager->SetVertical(false);
    auto* list = view("List", pager->GetContent()->GetGameObject(), { 1080, 5760 },
        static_cast<ChildScrollRect*>(nullptr));
    list->SetHorizontal(false);
    list->parentScroll = pager;
    Step();

    engine::ScriptedTouches touches(GetEngine());
    // The larger axis decides: (-50, 500) is mostly upright and stays with the list, (-400, 50) is
    // mostly sideways and goes to parentScroll.
    for (auto [to, listTakesIt] : { std::pair { engine::Vector2 { 750, 1400 }, true }, { { 400, 950 }, false } }) {
        SCOPED_TRACE(listTakesIt);
        touches.Drag({ 800, 900 }, to, 10, 0, false);
        EXPECT_EQ(list->isSelf, listTakesIt);
        EXPECT_TRUE(Status().Dragging);
        EXPECT_FALSE(Status().CanItemClick());
        touches.Up();
        touches.Frame();
        EXPECT_FALSE(Status().Dragging);
    }
}

}
