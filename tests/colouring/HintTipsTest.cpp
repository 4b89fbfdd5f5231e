/*
 * Steps one banner on a bare canvas through its whole cycle: hidden, sliding in, telling its
 * callback, and going out again.
 */
#include "colouring/HintTips.h"
#include "engine/ui/Canvas.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

class HintTipsTest : public testing_support::EngineFixture { };

TEST_F(HintTipsTest, StartsHiddenSlidesInThenLeavesFiveSecondsLater)
{
    auto* canvas = engine::GameObject::CreateUI("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    auto* object = engine::GameObject::CreateUI("HintTips", canvas);
    object->GetRectTransform()->SetSizeDelta({ 300, 120 });
    auto* tips = object->AddComponent<Logic::Scripts::Color::HintTips>();
    EXPECT_EQ(tips->moveStatus, EMoveStatus::Out);

    int finished = 0;
    tips->PlayIn(0, [&] { ++finished; });
    StepSeconds(0.7f, 0.05f);
    EXPECT_TRUE(tips->IsIn());
    EXPECT_EQ(finished, 1);
    tips->PlayIn(0, [&] { ++finished; }); // already in: finishes at once
    EXPECT_EQ(finished, 2);
    // No call asks for the way out. The step covers the stay as well as the slide, so time alone
    // must bring the status back.
    StepSeconds(6, 0.05f);
    EXPECT_EQ(tips->moveStatus, EMoveStatus::Out);
}

}
