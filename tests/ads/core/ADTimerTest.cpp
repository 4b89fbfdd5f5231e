/*
 * Checks the table of named timers, the millisecond time stamp and the engine object that passes
 * application pauses on to a view. Loom's one-second tick drives the table, so the fixture brings
 * Loom up and PassSeconds supplies the ticks. Firings are recorded together with their second, so
 * the expected lists pin down which timer fired, when, and in what order. The pause tests use
 * engine handles to see whether the object is really gone.
 */
#include "tests/ads/core/AdTestDoubles.h"

#include "ads/core/ADGameObj.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace ad_test;

// Records "<id>@<seconds since the test began>" for each firing; `onFire` may act on the table.
class RecordingTimer : public ITimer {
public:
    // The start is read when the object is built, so recorded seconds count from there and not
    // from SetTimer.
    RecordingTimer(std::vector<std::string>& log, const ManualUnixClock& clock)
        : _log(log)
        , _clock(clock)
        , _start(clock.Seconds())
    { }
    void OnTimer(const std::string& timerID) override
    {
        _log.push_back(timerID + "@" + std::to_string(_clock.Seconds() - _start));
        // Runs after the firing is recorded, so a callback that stops timers still leaves its own
        // line.
        if (onFire)
            onFire(timerID);
    }
    // The token is a member and dies with the timer, which is how a stored callback can be
    // recognised as gone.
    const engine::AliveToken& GetAliveToken() const override { return _aliveToken; }

    std::function<void(const std::string&)> onFire;

private:
    std::vector<std::string>& _log;
    const ManualUnixClock& _clock;
    int64_t _start;
    engine::AliveToken _aliveToken;
};

class ADTimerTest : public AdFixture {
protected:
    // Elsewhere starting a placement initialises Loom; these tests start none, so they do it here.
    ADTimerTest() { Loom::Initialize(); }

    std::vector<std::string> fired;
};

TEST_F(ADTimerTest, LoomsTickFiresDueTimersUntilTheyAreStopped)
{
    RecordingTimer timer(fired, unixClock);
    ADTimer::Instance().SetTimer(2, "a", &timer);
    ADTimer::Instance().SetTimer(3, "b", &timer);
    PassSeconds(6);
    // Intervals of 2 and 3 s meet at second 6, where the timer set first fires first.
    EXPECT_EQ(fired, std::vector<std::string>({ "a@2", "b@3", "a@4", "a@6", "b@6" }));

    ADTimer::Instance().StopTimer("a");
    fired.clear();
    PassSeconds(3);
    EXPECT_EQ(fired, std::vector<std::string>({ "b@9" }));
}

TEST_F(ADTimerTest, SettingAnIdAgainReplacesItsTimer)
{
    RecordingTimer first(fired, unixClock);
    RecordingTimer second(fired, unixClock);
    ADTimer::Instance().SetTimer(2, "shared", &first);
    PassSeconds(1);
    // Set at second 1 with 5 s to run, so it is due at 6. The first timer would have fired at 2.
    ADTimer::Instance().SetTimer(5, "shared", &second);
    PassSeconds(6);
    // Only the second one, counted from when it was set.
    EXPECT_EQ(fired, std::vector<std::string>({ "shared@6" }));
}

// Both timers are due in the same tick, and the due ones are settled before callbacks run. The
// victim therefore fires once more at second 1 and is missing at second 2.
TEST_F(ADTimerTest, ATimerFoundDueIsFiredEvenIfAnEarlierCallbackStoppedIt)
{
    RecordingTimer stopper(fired, unixClock);
    RecordingTimer victim(fired, unixClock);
    stopper.onFire = [](const std::string&) { ADTimer::Instance().StopTimer("victim"); };
    ADTimer::Instance().SetTimer(1, "stopper", &stopper);
    ADTimer::Instance().SetTimer(1, "victim", &victim);
    PassSeconds(2);
    EXPECT_EQ(fired, std::vector<std::string>({ "stopper@1", "victim@1", "stopper@2" }));
}

TEST_F(ADTimerTest, ACallbackThatIsGoneIsSkipped)
{
    {
        RecordingTimer shortLived(fired, unixClock);
        // Never stopped, so the table still holds this entry when the block ends and its callback
        // is destroyed.
        ADTimer::Instance().SetTimer(1, "gone", &shortLived);
    }
    RecordingTimer alive(fired, unixClock);
    ADTimer::Instance().SetTimer(1, "alive", &alive);
    PassSeconds(1);
    EXPECT_EQ(fired, std::vector<std::string>({ "alive@1" }));
}

// Taking Loom down stops the ticks but keeps the table. The timer was due at second 1 and fires at
// 4, once, with no catching up for the missed seconds.
TEST_F(ADTimerTest, NothingFiresOnceLoomIsUninitialised)
{
    RecordingTimer timer(fired, unixClock);
    ADTimer::Instance().SetTimer(1, "a", &timer);
    Loom::UnInit();
    PassSeconds(3);
    EXPECT_TRUE(fired.empty());
    Loom::Initialize();
    PassSeconds(1);
    EXPECT_EQ(fired, std::vector<std::string>({ "a@4" }));
}

// Uses no fixture, so it installs its own clock and puts the real one back at the end. For
// example, 1,000,600 microseconds are 1000.6 ms and give 1001, while 1000.4 ms give 1000.
TEST(ADTimerClockTest, TimeStampsAreWholeMillisecondsRoundedToTheNearest)
{
    using namespace std::chrono;
    struct Case {
        int64_t micros;
        int64_t millis;
    };
    const Case cases[] = { { 1'000'400, 1'000 }, { 1'000'600, 1'001 }, { 1'799'999'999'999'000, 1'799'999'999'999 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.micros);
        // Captures the loop variable by reference, so this clock must be replaced before the case
        // goes away.
        ADTimer::Clock = [&] { return system_clock::time_point(microseconds(c.micros)); };
        EXPECT_EQ(ADTimer::GetTimeStamp(), c.millis);
    }
    ADTimer::Clock = [] { return system_clock::now(); };
}

// A view that hears pause and resume.
class PauseView : public FakeView, public ADGameObjEvent {
public:
    using FakeView::FakeView;
    void OnPause(bool bPause) override { pauses.push_back(bPause); }
    std::vector<bool> pauses;
};

TEST_F(ADTimerTest, APauseObjectForwardsPauseAndResumeUntilItsViewLetsGo)
{
    auto view = std::make_shared<PauseView>("v", viewLog);
    auto* object = view->CreateGameObj(view.get());
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetName(), "ADSDK_GameObj");
    EXPECT_EQ(view->CreateGameObj(view.get()), object); // one per view
    GetEngine().SetApplicationPaused(true);
    GetEngine().SetApplicationPaused(false);
    Step();
    EXPECT_EQ(view->pauses, std::vector<bool>({ true, false }));

    // A handle turns false once its object is destroyed, where the raw pointer would dangle.
    engine::Handle<engine::GameObject> handle(object);
    view->UnInitGameObj();
    Step();
    EXPECT_FALSE(handle);
    GetEngine().SetApplicationPaused(true);
    EXPECT_EQ(view->pauses.size(), 2u);
}

TEST_F(ADTimerTest, AViewThatGoesAwayTakesItsPauseObjectWithIt)
{
    auto view = std::make_shared<PauseView>("v", viewLog);
    engine::Handle<engine::GameObject> handle(view->CreateGameObj(view.get()));
    view.reset();
    // Sent before the Step after which the object is checked, so the view must already be cut off
    // by the reset itself.
    GetEngine().SetApplicationPaused(true); // must not reach the destroyed view
    Step();
    EXPECT_FALSE(handle);
}

}
