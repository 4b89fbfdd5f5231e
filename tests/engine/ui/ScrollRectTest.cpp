/*
 * Sends scripted finger drags to scroll views and reads back content position, velocity,
 * normalized position and scrollbar value. MakeScroll builds the viewport and content with the
 * content's top-left corner on the viewport's, so movement is measured from zero: y grows as a
 * list moves on, and x falls as a pager does. Tests about the effect of a drag alone switch
 * inertia off, so that coasting doesn't blur the distance. The last test puts one scroll view
 * inside another and checks which of them a drag moves.
 */
#include "engine/ui/ScrollRect.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Scrollbar.h"
#include "tests/engine/ui/UiFixture.h"

#include <gmock/gmock.h>

namespace ui_test {

namespace {

// A vertical list: a 400 x 400 viewport at the screen centre over 2000 units of content, its
// top at the viewport's top.
class ScrollRectTest : public UiFixture {
protected:
    ScrollRect* MakeScroll(GameObject* parent, bool horizontal, bool vertical, Vector2 contentSize = { 0, 2000 })
    {
        auto* viewport = Box("Viewport", parent, { 540, 960 }, { 400, 400 });
        viewport->GetGameObject()->AddComponent<ui::Image>();
        viewport->GetGameObject()->AddComponent<RectMask2D>();
        auto* scroll = viewport->GetGameObject()->AddComponent<ScrollRect>();
        auto* content = GameObject::CreateUI("Content", viewport->GetGameObject())->GetRectTransform();
        content->SetAnchorMin({ 0, 1 });
        // For a horizontal view both anchors sit in the top-left corner and contentSize is the
        // whole size. Otherwise the content stretches across the viewport and contentSize.x is
        // only added to that width, which is why its default is 0.
        content->SetAnchorMax({ horizontal ? 0.0f : 1.0f, 1 });
        content->SetPivot({ 0, 1 });
        content->SetSizeDelta(contentSize);
        scroll->SetContent(content);
        scroll->SetHorizontal(horizontal);
        scroll->SetVertical(vertical);
        return scroll;
    }
    // Runs from 0 at the top to 2000 - 400 = 1600 at the bottom with the default content.
    float ContentY(ScrollRect* scroll) { return scroll->GetContent()->GetAnchoredPosition().y; }
};

TEST_F(ScrollRectTest, ContentFollowsTheFingerThenCoastsToAStop)
{
    auto* scroll = MakeScroll(Root(), false, true);
    Step();
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 1) << "starts at the top";

    touches.Drag({ 540, 800 }, { 540, 1000 }, 10); // a quick upward flick of 200 pixels
    float released = ContentY(scroll);
    EXPECT_NEAR(released, 200 - 10, 15) << "the drag begins after the threshold";
    EXPECT_GT(scroll->GetVelocity().y, 500);

    touches.Frame(600);
    EXPECT_GT(ContentY(scroll), released + 100) << "it coasted on";
    // Compared exactly, so the speed has to become zero; one that only kept shrinking would fail.
    EXPECT_EQ(scroll->GetVelocity(), Vector2 {}) << "and came to rest";
    // Coasting must not carry the content beyond its last 400 units.
    EXPECT_LE(ContentY(scroll), 1600);
    EXPECT_LT(scroll->GetVerticalNormalizedPosition(), 1);
}

TEST_F(ScrollRectTest, PulledPastAnEdgeItGivesLessAndSpringsBack)
{
    struct Case {
        ScrollRect::MovementType type;
        float maxPull; // how far the top comes down under a 300-pixel pull
        float restingY;
    };
    const Case cases[] = {
        { ScrollRect::MovementType::Elastic, 150, 0 },
        { ScrollRect::MovementType::Clamped, 0, 0 },
        { ScrollRect::MovementType::Unrestricted, 270, -270 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto* scroll = MakeScroll(Root(), false, true);
        scroll->SetMovementType(c.type);
        scroll->SetInertia(false);
        // The finger stays down after the last step, so the pull is measured before release lets
        // the content spring back. Both ends lie inside the viewport, which spans y 760 to 1160.
        touches.Drag({ 540, 1100 }, { 540, 800 }, 10, 0, false);
        float pulled = -ContentY(scroll);
        EXPECT_LE(pulled, c.maxPull + 0.01f);
        // The upper bound alone would also pass for content that never moved, so the elastic case
        // has to show that it gave way.
        if (c.type == ScrollRect::MovementType::Elastic) {
            EXPECT_GT(pulled, 50);
        }
        touches.Up();
        touches.Frame(120);
        EXPECT_NEAR(ContentY(scroll), c.restingY, 0.5f);
        // The next pass builds its viewport in the same place, where this one would still be in
        // the way of the touches.
        Object::DestroyImmediate(scroll->GetGameObject());
    }
}

TEST_F(ScrollRectTest, NormalizedPositionAndScrollbarStayInStep)
{
    auto* scroll = MakeScroll(Root(), false, true);
    auto* barObject = Box("Bar", Root(), { 1000, 960 }, { 20, 1000 })->GetGameObject();
    barObject->AddComponent<ui::Image>();
    auto* bar = barObject->AddComponent<Scrollbar>();
    bar->SetDirection(Scrollbar::Direction::BottomToTop);
    bar->SetHandleRect(Box("Handle", barObject, { 0, 0 }, { 0, 0 }));
    scroll->SetVerticalScrollbar(bar);
    std::vector<float> barValues;
    // Added after the bar is attached, so values set while linking the two are not recorded.
    bar->onValueChanged.AddListener([&](float v) { barValues.push_back(v); });

    scroll->SetVerticalNormalizedPosition(0.5f);
    Step();
    // Half of the 1600 units of travel.
    EXPECT_FLOAT_EQ(ContentY(scroll), 800);
    EXPECT_FLOAT_EQ(bar->GetValue(), 0.5f);
    EXPECT_FLOAT_EQ(bar->GetSize(), 0.2f) << "400 of 2000 units in view";
    // Exactly one value: the bar's change must not travel through the scroll view and come back as
    // a second one.
    EXPECT_THAT(barValues, testing::ElementsAre(0.5f)) << "listeners of the bar hear of content moves";

    bar->SetValue(0.75f);
    Step();
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 0.75f, 1e-4);
    // Position 1 is the top, so 0.75 leaves a quarter of 1600 above the view.
    EXPECT_NEAR(ContentY(scroll), 400, 0.01f);
}

TEST_F(ScrollRectTest, MovesOnlyAlongItsAxes)
{
    auto* scroll = MakeScroll(Root(), true, false, { 2000, 400 });
    scroll->SetInertia(false);
    touches.Drag({ 700, 960 }, { 500, 1100 }, 10);
    Vector2 moved = scroll->GetContent()->GetAnchoredPosition();
    EXPECT_NEAR(moved.x, -190, 15);
    // The finger also rises by 140 pixels, and none of it may reach the content.
    EXPECT_EQ(moved.y, 0);
}

// A vertical list inside a horizontal pager hands sideways drags to the pager.
class NestedScroll : public ScrollRect {
public:
    // Must be set before the first drag, as it is used without a null check.
    ScrollRect* outer = nullptr;
    bool own = true;
    void OnBeginDrag(PointerEventData& data) override
    {
        // Decided once, from the movement at the start, and kept until the drag ends, so a drag
        // that later turns stays with the same view. Equal movement both ways goes to the outer
        // view.
        own = std::fabs(data.delta.y) > std::fabs(data.delta.x);
        own ? ScrollRect::OnBeginDrag(data) : outer->OnBeginDrag(data);
    }
    void OnDrag(PointerEventData& data) override { own ? ScrollRect::OnDrag(data) : outer->OnDrag(data); }
    // All three handlers follow the same flag, so whichever view got the begin also gets the end.
    void OnEndDrag(PointerEventData& data) override { own ? ScrollRect::OnEndDrag(data) : outer->OnEndDrag(data); }
};

TEST_F(ScrollRectTest, DragHandlersCanBeOverriddenToHandDragsOn)
{
    auto* pager = MakeScroll(Root(), true, false, { 3000, 400 });
    pager->SetInertia(false);
    // A child of the pager's content, so it covers the pager's viewport at first and moves along
    // when the pager scrolls.
    auto* listRect = Box("List", pager->GetContent()->GetGameObject(), { 200, 200 }, { 400, 400 });
    listRect->GetGameObject()->AddComponent<ui::Image>();
    auto* list = listRect->GetGameObject()->AddComponent<NestedScroll>();
    auto* listContent = GameObject::CreateUI("ListContent", listRect->GetGameObject())->GetRectTransform();
    listContent->SetAnchorMin({ 0, 1 });
    listContent->SetAnchorMax({ 1, 1 });
    listContent->SetPivot({ 0, 1 });
    listContent->SetSizeDelta({ 0, 2000 });
    list->SetContent(listContent);
    list->SetHorizontal(false);
    list->SetInertia(false);
    list->outer = pager;

    // Each step is 2 across and 30 up, so the list keeps the drag.
    touches.Drag({ 540, 800 }, { 560, 1100 }, 10); // mostly upwards
    EXPECT_GT(listContent->GetAnchoredPosition().y, 200);
    EXPECT_EQ(pager->GetContent()->GetAnchoredPosition().x, 0);

    // The first drag has already moved the list, so the second is checked against this position
    // and not against zero.
    float listY = listContent->GetAnchoredPosition().y;
    touches.Drag({ 700, 960 }, { 400, 990 }, 10); // mostly sideways
    EXPECT_LT(pager->GetContent()->GetAnchoredPosition().x, -200);
    EXPECT_EQ(listContent->GetAnchoredPosition().y, listY);
}

}

}
