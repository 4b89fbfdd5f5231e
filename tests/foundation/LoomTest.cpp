/*
 * Runs two dispatchers, BaseFramework::Loom and the global Loom, through queueing work for the
 * main thread and running work on a pool. The helpers taking a Twin send the same call to either
 * class, so tests can loop over both and show where they agree or differ. Queued actions run only
 * as the test steps the engine, so a test queues first, steps, then reads what was recorded. Pool
 * work runs on other threads, so it is awaited with WaitFor and held in place with a Gate.
 */
#include "foundation/Loom.h"
#include "foundation/BaseFrameworkLoom.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using testing::ElementsAre;

namespace {

enum class Twin { Framework, Global };

void Queue(Twin twin, std::function<void()> action, float seconds)
{
    if (twin == Twin::Framework)
        BaseFramework::Loom::QueueOnMainThread(std::move(action), seconds);
    else
        Loom::QueueOnMainThread(std::move(action), seconds);
}

void RunAsync(Twin twin, std::function<void()> action)
{
    if (twin == Twin::Framework)
        BaseFramework::Loom::RunAsync(std::move(action));
    else
        Loom::RunAsync(std::move(action));
}

int Running(Twin twin)
{
    return twin == Twin::Framework ? BaseFramework::Loom::RunningThreads() : Loom::RunningThreads();
}

// Waits on the test thread for pool work, with a bound so a fault fails instead of hanging.
bool WaitFor(const std::function<bool()>& condition)
{
    // Sleeps at most 2000 times for 1 ms each, so a condition that stays false costs about two
    // seconds or a little more.
    for (int i = 0; i < 2000 && !condition(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Asked once more, so a condition that came true during the last sleep still counts.
    return condition();
}

// A gate that pool actions wait on until the test opens it.
class Gate {
public:
    void Wait()
    {
        std::unique_lock lock(_mutex);
        // The predicate covers spurious wakeups and late arrivals: _open never goes back to false,
        // so an action that comes after Open() passes straight through.
        _changed.wait(lock, [&] { return _open; });
    }
    void Open()
    {
        {
            std::lock_guard lock(_mutex);
            _open = true;
        }
        // Wakes all waiters, since eight pool actions may be blocked here. The mutex is already
        // released, so they can take it at once.
        _changed.notify_all();
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _open = false;
};

class LoomTest : public testing_support::EngineFixture {
protected:
    // This body runs before log and the base fixture are destroyed, so the global dispatcher is
    // ended while both still exist.
    ~LoomTest() override { Loom::UnInit(); }
    std::vector<std::string> log;
};

TEST_F(LoomTest, ImmediateAndDelayedThresholdsOfBothTwins)
{
    // The item is queued before an immediate marker: an immediate item runs before the marker,
    // a due delayed item after it, and one not yet due not at all.
    struct Case {
        Twin twin;
        float seconds;
        const char* firstFrame; // with a frame of 1 ms
    };
    // The twins part at 0.0005: Framework treats it as immediate, Global as a delay that a 1 ms
    // frame has already used up, so its item lands after the marker. A delay of -1 is a delayed
    // item for both, due at once, while 0.002 outlasts the first frame.
    const Case cases[] = {
        { Twin::Framework, 0, "item marker" },
        { Twin::Framework, 0.0005f, "item marker" },
        { Twin::Framework, -0.0005f, "item marker" },
        { Twin::Framework, 0.002f, "marker" },
        { Twin::Framework, -1, "marker item" },
        { Twin::Global, 0, "item marker" },
        { Twin::Global, 0.0005f, "marker item" },
        { Twin::Global, -1, "marker item" },
        { Twin::Global, 0.002f, "marker" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.twin == Twin::Framework ? "Framework " : "Global ") << c.seconds);
        std::string ran;
        // A space is added only when something ran before, so the string itself shows the order,
        // such as "marker item".
        Queue(
            c.twin, [&] { ran += ran.empty() ? "item" : " item"; }, c.seconds);
        Queue(
            c.twin, [&] { ran += ran.empty() ? "marker" : " marker"; }, 0);
        Step(1, 0.001f);
        EXPECT_EQ(ran, c.firstFrame);
        // This also empties the queue before ran goes out of scope, as the queued lambdas hold a
        // reference to it.
        Step(1, 0.01f); // whatever was delayed is due now
        EXPECT_NE(ran.find("item"), std::string::npos);
    }
}

TEST_F(LoomTest, AnActionQueuedFromAnActionRunsInTheNextFrame)
{
    for (Twin twin : { Twin::Framework, Twin::Global }) {
        log.clear();
        Queue(
            twin,
            [&, twin] {
                log.push_back("outer:" + std::to_string(engine::Time::GetFrameCount()));
                Queue(
                    twin, [&] { log.push_back("inner:" + std::to_string(engine::Time::GetFrameCount())); }, 0);
            },
            0);
        // Read before stepping: if the count is 10 here, the outer action must log 11 and the
        // inner one 12. An inner action run within the same batch would log 11 as well.
        const int frame = engine::Time::GetFrameCount();
        Step(2);
        EXPECT_THAT(log, ElementsAre("outer:" + std::to_string(frame + 1), "inner:" + std::to_string(frame + 2)));
    }
}

TEST_F(LoomTest, AThrowingActionIsLoggedAndTheBatchGoesOn)
{
    engine::LogCapture capture;
    for (Twin twin : { Twin::Framework, Twin::Global }) {
        log.clear();
        Queue(
            twin, [&] { log.push_back("a"); }, 0);
        Queue(
            twin, [] { throw std::runtime_error("broken action"); }, 0);
        Queue(
            twin, [&] { log.push_back("b"); }, 0);
        // Already due at -1, so it runs in the same frame but after the immediate items. Immediate
        // and delayed actions thus each have a throwing member followed by one that must still
        // run.
        Queue(
            twin, [] { throw std::runtime_error("broken delayed action"); }, -1);
        Queue(
            twin, [&] { log.push_back("c"); }, -1);
        Step();
        EXPECT_THAT(log, ElementsAre("a", "b", "c"));
    }
    EXPECT_TRUE(capture.Contains("[Vireo-Loom] queued action failed: broken action"));
    EXPECT_TRUE(capture.Contains("[Vireo-Loom] queued action failed: broken delayed action"));
}

TEST_F(LoomTest, PausedGameTimeHoldsDelayedActionsOnly)
{
    for (Twin twin : { Twin::Framework, Twin::Global }) {
        log.clear();
        // Frames still pass at scale 0 but game time stands still, so 60 frames run the immediate
        // action and leave the 0.5 s delay untouched.
        engine::Time::SetTimeScale(0);
        Queue(
            twin, [&] { log.push_back("delayed"); }, 0.5f);
        Queue(
            twin, [&] { log.push_back("now"); }, 0);
        Step(60);
        EXPECT_THAT(log, ElementsAre("now"));
        engine::Time::SetTimeScale(1);
        Step(31);
        EXPECT_THAT(log, ElementsAre("now", "delayed"));
    }
}

TEST_F(LoomTest, PoolWorkIsCappedAtEightAndTheCountComesBack)
{
    for (Twin twin : { Twin::Framework, Twin::Global }) {
        SCOPED_TRACE(twin == Twin::Framework ? "Framework" : "Global");
        Gate gate;
        std::atomic<int> started { 0 };
        for (int i = 0; i < 8; ++i)
            RunAsync(twin, [&] {
                ++started;
                gate.Wait();
            });
        // All eight actions must have started, and be held at the gate, before a ninth can show
        // the cap.
        ASSERT_TRUE(WaitFor([&] { return started == 8; }));
        std::atomic<bool> ninthQueued { false };
        // RunAsync blocks its caller while eight actions are running. On the test thread it would
        // never return, because only the test thread opens the gate.
        std::thread caller([&] {
            RunAsync(twin, [&] { ++started; });
            ninthQueued = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        EXPECT_FALSE(ninthQueued); // still sleeping in 1 ms steps
        EXPECT_EQ(Running(twin), 8);
        gate.Open();
        caller.join();
        // Waiting for a count of 0 also keeps gate and started alive until the actions that refer
        // to them have finished.
        EXPECT_TRUE(WaitFor([&] { return started == 9 && Running(twin) == 0; }));
    }
}

TEST_F(LoomTest, PoolWorkThatThrowsGivesTheCountBackAndIsReported)
{
    engine::LogCapture capture;
    BaseFramework::Loom::RunAsync([] { throw std::runtime_error("bad region map"); });
    Loom::RunAsync([] { throw std::runtime_error("bad plan"); });
    // Both counts must fall to 0 although the actions threw. A place not given back would stay
    // taken, and eight such failures would block every later RunAsync.
    ASSERT_TRUE(WaitFor([] { return BaseFramework::Loom::RunningThreads() == 0 && Loom::RunningThreads() == 0; }));
    Step(); // the warning was logged on a pool thread
    EXPECT_TRUE(capture.Contains("bad region map"));
    EXPECT_TRUE(capture.Contains("[Vireo-Loom] pool action failed: bad plan"));
}

TEST_F(LoomTest, WorkerThreadsQueueWithoutMakingSceneObjects)
{
    // The thread is joined before the checks, so both actions are queued by then, yet neither
    // dispatcher object exists. They appear during the Step on the test thread.
    std::thread([&] {
        BaseFramework::Loom::QueueOnMainThread([&] { log.push_back("framework"); }, 0);
        Loom::QueueOnMainThread([&] { log.push_back("global"); });
    }).join();
    EXPECT_EQ(GetEngine().FindGameObject("Loom_For_ADSDK"), nullptr);
    EXPECT_EQ(GetEngine().FindGameObject("Loom_Singleton"), nullptr);
    Step();
    // The two actions sit in different dispatchers, so no order between them is expected.
    EXPECT_THAT(log, testing::UnorderedElementsAre("framework", "global"));
    EXPECT_NE(GetEngine().FindGameObject("Loom_For_ADSDK"), nullptr);
    EXPECT_NE(GetEngine().FindGameObject("Loom_Singleton"), nullptr);
}

TEST_F(LoomTest, UnInitEndsTheDispatcherAndTheNextUseMakesAFreshOne)
{
    Loom* first = Loom::Current();
    ASSERT_NE(first, nullptr);
    // Still waiting when UnInit is called, so it is dropped along with the old dispatcher.
    Loom::QueueOnMainThread([&] { log.push_back("lost"); });
    Loom::UnInit();
    Loom::QueueOnMainThread([&] { log.push_back("fresh"); });
    Step();
    EXPECT_THAT(log, ElementsAre("fresh"));
    Loom* second = Loom::Current();
    EXPECT_NE(second, nullptr);
    // A single object shows that the old dispatcher is gone. Comparing second with first would
    // prove little, since a new object may reuse a freed address.
    EXPECT_EQ(GetEngine().FindObjectsOfType<Loom>().size(), 1u);
}

TEST_F(LoomTest, ADisabledDispatcherDropsActionsUntilUnInit)
{
    Loom::Current()->SetEnabled(false);
    EXPECT_EQ(Loom::Current(), nullptr);
    // Dropped rather than held back: after UnInit only "runs" reaches the log.
    Loom::QueueOnMainThread([&] { log.push_back("dropped"); });
    Step();
    EXPECT_TRUE(log.empty());
    Loom::UnInit();
    Loom::QueueOnMainThread([&] { log.push_back("runs"); });
    Step();
    EXPECT_THAT(log, ElementsAre("runs"));
}

TEST_F(LoomTest, TicksTheTimerHookEverySecond)
{
    int ticks = 0;
    Loom::SetTimerHook([&] { ++ticks; });
    Loom::Initialize();
    StepSeconds(0.9f);
    EXPECT_EQ(ticks, 0);
    // Brings the total to 3.1 s, past the marks at 1, 2 and 3 seconds, hence three ticks.
    StepSeconds(2.2f);
    EXPECT_EQ(ticks, 3);
    Loom::UnInit();
    StepSeconds(2);
    EXPECT_EQ(ticks, 3);
    // The hook refers to the local ticks, so it is cleared before the test returns.
    Loom::SetTimerHook(nullptr);
}

}
