/*
 * Checks that an action queued on the global dispatcher runs in each of two engines made one after
 * the other, without UnInit between them.
 */
#include "engine/core/Engine.h"
#include "foundation/Loom.h"
#include "tests/support/EngineFixture.h"
#include <gtest/gtest.h>
namespace {
TEST(LoomAcrossRunsTest, ASecondEngineGetsItsOwnDispatcher)
{
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        testing_support::TempFolder data;
        engine::Engine engine;
        bool ran = false;
        ::Loom::QueueOnMainThread([&] { ran = true; });
        engine.StepFrames(2, 0.016f);
        EXPECT_TRUE(ran);
    }
}
}
