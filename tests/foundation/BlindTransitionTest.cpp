/*
 * Steps a screen transition through simulated time and checks both its state and its picture. One
 * test follows a full cover and uncover through the callbacks and the active flag. The other
 * renders after each step, counts black pixels along one cell and compares them with the angle on
 * that cell's transform, so a turn that is stored but drawn wrongly would fail.
 */
#include "foundation/BlindTransition.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class BlindTransitionTest : public testing_support::EngineFixture { };

TEST_F(BlindTransitionTest, EnterCoversThenExitHidesWithTheirCallbacks)
{
    auto* blinds = BaseFramework::BlindTransition::Instance();
    ASSERT_NE(blinds, nullptr);
    EXPECT_FALSE(blinds->GetGameObject()->IsActiveSelf()) << "built hidden";
    EXPECT_GT(blinds->GetCells().size(), 10u) << "enough cells to cover the diagonal";
    int entered = 0, exited = 0;
    blinds->onEnterCallback = [&](BaseFramework::TransitionBase*) { ++entered; };
    blinds->onExitCallback = [&](BaseFramework::TransitionBase*) { ++exited; };
    blinds->Enter();
    EXPECT_TRUE(blinds->GetGameObject()->IsActiveSelf());
    // At 0.3 s the blinds are still closing, so no callback yet. The next call brings the total to
    // 1.3 s, by which time it must have run exactly once.
    StepSeconds(0.3f, 0.02f);
    EXPECT_EQ(entered, 0);
    StepSeconds(1.0f, 0.02f);
    EXPECT_EQ(entered, 1);
    blinds->Exit();
    StepSeconds(1.5f, 0.02f);
    EXPECT_EQ(exited, 1);
    EXPECT_FALSE(blinds->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(BaseFramework::BlindTransition::Instance(), blinds);
}

// Each cell turns about its own vertical axis: across the blinds it is drawn as wide as the
// cell times the cosine of its turn, edge-on (nothing) at a quarter turn, whole when flat.
TEST_F(BlindTransitionTest, CellsAreDrawnAsWideAsTheirTurnAllows)
{
    engine::Screen::SetSize(360, 640);
    auto& renderer = GetEngine().GetService<engine::Renderer>();
    // The white background lets drawnWidth tell a cell from a gap by the red channel alone.
    renderer.SetClearColor(engine::Color::White());
    auto* blinds = BaseFramework::BlindTransition::Instance();
    const auto& cells = blinds->GetCells();
    auto* canvas = blinds->GetGameObject()->GetComponent<engine::ui::Canvas>();
    auto* middle = cells[cells.size() / 2]->GetTransform();
    // Screen points along the container's x axis through the middle cell's centre.
    auto across = [&](float units) {
        auto* container = middle->GetParent();
        auto local = middle->GetLocalPosition();
        auto world = container->TransformPoint({ local.x + units, local.y, 0 });
        return canvas->WorldToScreen(world);
    };
    // Both screen axes go into the length, so the scale also holds when the container is rotated.
    float pixelsPerUnit = std::hypot(across(1).x - across(0).x, across(1).y - across(0).y);
    // Black run along that line around the middle cell's centre, in screen pixels.
    auto drawnWidth = [&] {
        const auto& frame = renderer.RenderNow();
        int black = 0;
        // Samples lie one screen pixel apart, so the count is a width in pixels. The walk spans
        // one cell size, half on each side of the centre.
        for (float u = -blinds->cellSize / 2; u < blinds->cellSize / 2; u += 1 / pixelsPerUnit) {
            auto p = across(u);
            black += frame.GetPixel(int(p.x), int(p.y)).r < 128;
        }
        return black;
    };

    blinds->Enter();
    EXPECT_EQ(drawnWidth(), 0) << "every cell starts edge-on";
    bool sawPartial = false;
    for (int frame = 0; frame < 40; ++frame) {
        Step(1, 0.02f);
        float angle = middle->GetLocalEulerAngles().y;
        // At 60 degrees the cosine is 0.5, so half the cell should be black. The tolerance absorbs
        // rounding to whole pixels.
        float expected = blinds->cellSize * std::cos(angle * engine::Mathf::PI / 180) * pixelsPerUnit;
        SCOPED_TRACE(angle);
        EXPECT_NEAR(drawnWidth(), expected, 2.5f);
        // Without this, the loop could pass having seen only edge-on or flat cells.
        sawPartial = sawPartial || (angle > 20 && angle < 70);
    }
    EXPECT_TRUE(sawPartial);
    EXPECT_NEAR(drawnWidth(), blinds->cellSize * pixelsPerUnit, 2.5f) << "flat at the end";
}

}
