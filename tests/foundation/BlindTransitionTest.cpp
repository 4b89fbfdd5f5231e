/*
 * Plays one full round of the blind transition, from hidden through Enter to covered and through
 * Exit back to hidden, with each callback coming once.
 */
#include "foundation/BlindTransition.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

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
    // The callback marks the end of the cover animation, so it's still due after 0.3 s and must
    // have come by 1.3 s.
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

}
