/*
 * Drives the shared CountdownCounter with simulated game time and checks when its actions run.
 * Register adds a counter whose action notes the current whole second in fired, and StepSeconds
 * then advances the clock in small frames. Tests compare the noted seconds, or just their number,
 * with the expected schedule. The counter is a singleton, so what a test registers lives outside
 * the fixture.
 */
#include "foundation/CountdownCounter.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

class CountdownCounterTest : public testing_support::EngineFixture {
protected:
    std::vector<int> fired;
    CountdownCounter& Counter() { return *CountdownCounter::Instance(); }
    // The added 0.01 absorbs float error in the summed frame times: a firing at 2.9999 is noted as
    // 3 instead of being truncated to 2.
    void Register(const std::string& key, int interval, bool force = true)
    {
        // The whole second of game time at which the counter fired.
        Counter().RegisterCounter(
            key, interval, [this] { fired.push_back(static_cast<int>(engine::Time::GetTime() + 0.01f)); }, force);
    }
};

TEST_F(CountdownCounterTest, IntervalThreeFiresEveryThreeSeconds)
{
    Register("fireworks", 3);
    StepSeconds(9.5f, 0.05f);
    EXPECT_THAT(fired, ElementsAre(3, 6, 9));
}

TEST_F(CountdownCounterTest, ExistingKeyIsReplacedOnlyWhenForced)
{
    Register("banner", 2);
    StepSeconds(1.5f, 0.05f);
    Register("banner", 5, false); // kept: still fires at 2
    StepSeconds(1, 0.05f);
    EXPECT_THAT(fired, ElementsAre(2));
    Register("banner", 1, true); // restarts with interval 1
    StepSeconds(2, 0.05f);
    EXPECT_THAT(fired, ElementsAre(2, 3, 4));
}

TEST_F(CountdownCounterTest, OneTickAfterUnregisterAndRegisterInTheSameSecond)
{
    Register("a", 1);
    StepSeconds(1.5f, 0.05f);
    Counter().UnRegisterCounter("a");
    EXPECT_FALSE(Counter().IsTiming());
    Register("b", 1);
    // Time runs from 1.5 to 4.3, so a's firing at 1 and b's two make three.
    StepSeconds(2.8f, 0.05f);
    // b's own run ticks at 2.5 and 3.5: one firing a second, never two.
    EXPECT_EQ(fired.size(), 3u);
}

TEST_F(CountdownCounterTest, LastCounterRemovedByItsOwnActionEndsTheRun)
{
    int count = 0;
    Counter().RegisterCounter(
        "once", 1,
        [&] {
            ++count;
            Counter().UnRegisterCounter("once");
        },
        true);
    StepSeconds(4, 0.05f);
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(Counter().IsTiming());
}

}
