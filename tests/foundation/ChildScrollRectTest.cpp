/*
 * Checks that a vertical list inside a horizontal pager passes sideways drags on to the pager and
 * keeps upright ones for itself. The fixture sets up a canvas and an event system, View builds
 * each scroll view, and scripted touches drag across the screen. Content positions taken before
 * each drag show which of the two views moved.
 */
#include "foundation/ChildScrollRect.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedTouches.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::Vector2;

namespace {

class ChildScrollRectTest : public testing_support::EngineFixture {
protected:
    ChildScrollRectTest()
    {
        engine::Screen::SetSize(1080, 1920);
        GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        auto* canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        root = canvas;
    }
    // A full-screen view with content `contentSize`, centred.
    template <typename T> T* View(const char* name, GameObject* parent, Vector2 contentSize)
    {
        auto* object = GameObject::CreateUI(name, parent);
        object->GetRectTransform()->SetSizeDelta({ 1080, 1920 });
        object->AddComponent<engine::ui::Image>();
        auto* content = GameObject::CreateUI("Content", object)->GetRectTransform();
        content->SetSizeDelta(contentSize);
        auto* view = object->AddComponent<T>();
        view->SetContent(content);
        // Without inertia the content stops with the finger, and clamping keeps it from
        // overshooting and springing back, so positions can be compared right after a drag.
        view->SetInertia(false);
        view->SetMovementType(engine::ui::ScrollRect::MovementType::Clamped);
        return view;
    }

    GameObject* root = nullptr;
};

TEST_F(ChildScrollRectTest, SwipesAcrossTheListMoveThePager)
{
    // Three screens wide, so from its centred start the pager can move one screen of 1080 either
    // way. The list below is likewise three screens high.
    auto* pager = View<ParentScrollRect>("Pager", root, { 3240, 1920 });
    pager->SetVertical(false);
    int pagerEnds = 0;
    pager->mOnEndDragAction = [&] { ++pagerEnds; };
    auto* list = View<ChildScrollRect>("List", pager->GetContent()->GetGameObject(), { 1080, 5760 });
    list->SetHorizontal(false);
    // The link through which the list hands over the drags it doesn't keep.
    list->parentScroll = pager;
    Step();
    auto pagerStart = pager->GetContent()->GetAnchoredPosition();
    auto listStart = list->GetContent()->GetAnchoredPosition();

    engine::ScriptedTouches touches(GetEngine());
    // 400 to the left against 50 upwards, so the sideways part decides. The check asks for more
    // than 300, a margin below the full distance.
    touches.Drag({ 800, 900 }, { 400, 950 }, 10); // mostly sideways
    EXPECT_FALSE(list->isSelf);
    EXPECT_LT(pager->GetContent()->GetAnchoredPosition().x, pagerStart.x - 300);
    EXPECT_EQ(list->GetContent()->GetAnchoredPosition(), listStart);
    EXPECT_EQ(pagerEnds, 1);

    // The pager has moved, so its start is read again; the list's old start still holds.
    pagerStart = pager->GetContent()->GetAnchoredPosition();
    touches.Drag({ 540, 600 }, { 500, 1200 }, 10); // mostly upwards
    EXPECT_TRUE(list->isSelf);
    EXPECT_GT(list->GetContent()->GetAnchoredPosition().y, listStart.y + 500);
    EXPECT_EQ(pager->GetContent()->GetAnchoredPosition(), pagerStart);
    // Still 1: the pager isn't told about the end of a drag that the list kept.
    EXPECT_EQ(pagerEnds, 1);
}

}
