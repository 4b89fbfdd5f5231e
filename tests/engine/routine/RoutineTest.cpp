/*
 * Starts coroutines on a component and checks how they run, wait and end as the fixture advances
 * time. The bodies append to a log shared by reference, so its order shows how far each one has
 * got. The handle from StartRoutine tests false once the routine has finished, thrown, been
 * stopped or been refused.
 */
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "tests/support/EngineFixture.h"

#include <gmock/gmock.h>

#include <stdexcept>

using namespace engine;
using testing::ElementsAre;

namespace {

class Host : public Component {};

class RoutineTest : public testing_support::EngineFixture {
protected:
    Host* MakeHost(const char* name = "Host")
    {
        auto* host = GameObject::Create(name)->AddComponent<Host>();
        return host;
    }
    // Suspended coroutines hold a reference to this vector, so it has to outlive any step that may
    // resume them.
    std::vector<std::string> log;
};

Routine Steps(std::vector<std::string>& log)
{
    log.push_back("begin");
    co_await NextFrame {};
    log.push_back("frame");
    co_await WaitForSeconds {0.5f};
    log.push_back("seconds");
}

Routine TimedWaits(std::vector<std::string>& log)
{
    co_await WaitForSecondsRealtime {1};
    log.push_back("real");
}

Routine GameWait(std::vector<std::string>& log)
{
    co_await WaitForSeconds {1};
    log.push_back("game");
}

TEST_F(RoutineTest, RunsSynchronouslyUpToFirstWait)
{
    auto handle = StartRoutine(MakeHost(), Steps(log));
    EXPECT_THAT(log, ElementsAre("begin"));
    EXPECT_TRUE(handle);
    Step();
    EXPECT_THAT(log, ElementsAre("begin", "frame"));
    // The half second counts from the frame that logged "frame"; six frames of 0.1 s pass it with
    // one to spare.
    StepSeconds(0.6f, 0.1f);
    EXPECT_THAT(log, ElementsAre("begin", "frame", "seconds"));
    EXPECT_FALSE(handle);
}

TEST_F(RoutineTest, StopsWhenHostIsDisabledOrDestroyed)
{
    auto* disabled = MakeHost("Disabled");
    auto* destroyed = MakeHost("Destroyed");
    auto first = StartRoutine(disabled, Steps(log));
    auto second = StartRoutine(destroyed, GameWait(log));
    disabled->SetEnabled(false);
    EXPECT_FALSE(first);
    // Disabling above has to end its routine at once, while destruction is checked after a step.
    Object::Destroy(destroyed->GetGameObject());
    Step();
    EXPECT_FALSE(second);
    // Both waits would be over within 1.5 s, so a log of just "begin" shows that neither body was
    // resumed.
    StepSeconds(1.5f, 0.1f);
    EXPECT_THAT(log, ElementsAre("begin"));

    disabled->SetEnabled(true);
    EXPECT_EQ(RunningRoutineCount(disabled), 0) << "a stopped routine does not come back";
}

TEST_F(RoutineTest, RefusesInactiveHost)
{
    auto* host = MakeHost();
    host->GetGameObject()->SetActive(false);
    LogCapture capture;
    auto handle = StartRoutine(host, Steps(log));
    EXPECT_FALSE(handle);
    // Not even the part before the first wait may run on a refused host.
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(capture.Contains("not active and enabled"));
}

TEST_F(RoutineTest, RealTimeWaitsRunWhileGameTimeIsPaused)
{
    auto* host = MakeHost();
    StartRoutine(host, TimedWaits(log));
    StartRoutine(host, GameWait(log));
    Time::SetTimeScale(0);
    StepSeconds(1.5f, 0.1f);
    EXPECT_THAT(log, ElementsAre("real"));
    // The game wait gained nothing while paused, so it still needs its full second.
    Time::SetTimeScale(1);
    StepSeconds(1.1f, 0.1f);
    EXPECT_THAT(log, ElementsAre("real", "game"));
}

Routine Inner(std::vector<std::string>& log)
{
    log.push_back("inner:start");
    co_await NextFrame {};
    log.push_back("inner:end");
}

Routine Outer(std::vector<std::string>& log)
{
    log.push_back("outer:start");
    // The inner body starts within this same call, and the outer one resumes in the very step that
    // ends the inner one.
    co_await Inner(log);
    log.push_back("outer:end");
}

TEST_F(RoutineTest, AwaitsAnotherRoutineToItsEnd)
{
    StartRoutine(MakeHost(), Outer(log));
    EXPECT_THAT(log, ElementsAre("outer:start", "inner:start"));
    Step();
    EXPECT_THAT(log, ElementsAre("outer:start", "inner:start", "inner:end", "outer:end"));
}

Routine Conditional(bool& flag, std::vector<std::string>& log)
{
    co_await WaitUntil {[&] { return flag; }};
    log.push_back("condition");
}

// Taking the pointer by value lets the coroutine share ownership of the operation while it is
// suspended.
Routine AwaitOperation(std::shared_ptr<AsyncOperation> operation, std::vector<std::string>& log)
{
    co_await operation;
    log.push_back("operation");
}

TEST_F(RoutineTest, WaitsForConditionsAndOperations)
{
    bool flag = false;
    auto operation = std::make_shared<AsyncOperation>();
    auto* host = MakeHost();
    StartRoutine(host, Conditional(flag, log));
    StartRoutine(host, AwaitOperation(operation, log));
    Step(3);
    EXPECT_TRUE(log.empty());
    flag = true;
    operation->Complete();
    Step();
    // Both waits end in the same step, and the lines come in the order the routines were started.
    EXPECT_THAT(log, ElementsAre("condition", "operation"));
}

Routine Throws(std::vector<std::string>& log)
{
    log.push_back("before");
    co_await NextFrame {};
    throw std::runtime_error("broken step");
}

TEST_F(RoutineTest, ExceptionIsLoggedNotFatal)
{
    LogCapture capture;
    auto handle = StartRoutine(MakeHost(), Throws(log));
    Step();
    EXPECT_FALSE(handle);
    EXPECT_TRUE(capture.Contains("broken step"));
}

Routine StopsItself(RoutineHandle& self, std::vector<std::string>& log)
{
    // The caller assigns the handle after StartRoutine returns, so this wait must come before the
    // handle is used.
    co_await NextFrame {};
    StopRoutine(self);
    // Stopping does not cut off the running body: it goes on to its next wait and is not resumed
    // from there.
    log.push_back("after-stop");
    co_await NextFrame {};
    log.push_back("never");
}

TEST_F(RoutineTest, RoutineMayStopItself)
{
    RoutineHandle self;
    self = StartRoutine(MakeHost(), StopsItself(self, log));
    Step(3);
    EXPECT_THAT(log, ElementsAre("after-stop"));
    EXPECT_FALSE(self);
}

}
