/*
 * Drives coroutine tasks frame by frame and checks when their steps run, how they end and when
 * they return to their pool. A task is built by chaining calls, and Execute then starts it on its
 * host component, or on a shared executor if it has none. Record stamps an action with the current
 * frame number, so tests can compare exact frames as well as order. Pooled tasks are reused, so
 * several tests watch a task through a Handle, which turns false once the task is recycled.
 */
#include "foundation/CoroutineTaskExtension.h"
#include "foundation/CoroutineTaskManager.h"
#include "foundation/SimpleTask.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

using BaseFramework::CoroutineTask;
using BaseFramework::CoroutineTaskManager;
using BaseFramework::TaskHelper;
using BaseFramework::TaskStatus;
namespace Extension = BaseFramework::CoroutineTaskExtension;
using testing::ElementsAre;

namespace {

// An empty component that serves as the host of tasks.
class Panel : public engine::Component { };

class CoroutineTaskTest : public testing_support::EngineFixture {
protected:
    CoroutineTaskTest()
    {
        // Two scenes, so that a test can leave Home for Other and cause an unload.
        GetEngine().RegisterScene("Home", [](engine::Scene&) {});
        GetEngine().RegisterScene("Other", [](engine::Scene&) {});
        GetEngine().LoadScene("Home");
        panel = engine::GameObject::Create("Panel")->AddComponent<Panel>();
    }
    // The frame number is read when the action runs, not when Record is called.
    std::function<void()> Record(std::string what)
    {
        return [this, what] { log.push_back(what + "@" + std::to_string(engine::Time::GetFrameCount())); };
    }
    // Builds the text Record would log in that frame, such as "a@12".
    std::string At(const char* what, int frame) { return std::string(what) + "@" + std::to_string(frame); }

    Panel* panel = nullptr;
    std::vector<std::string> log;
};

TEST_F(CoroutineTaskTest, DelaysCountGameTimeAndZeroOrLessIsTheNextFrame)
{
    struct Case {
        float seconds;
        int framesUntilRun; // at 0.1 s per frame
    };
    // At 0.1 s per frame, 0.25 s isn't over after two frames (0.2 s) and is after three (0.3 s).
    // Zero and negative delays still wait for one frame.
    const Case cases[] = { { 0, 1 }, { -1, 1 }, { 0.5f, 5 }, { 0.25f, 3 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        bool ran = false;
        Extension::Delay(panel, c.seconds, [&] { ran = true; });
        // Stops one frame short of the expected one; for a count of 1 that is no step at all.
        Step(c.framesUntilRun - 1, 0.1f);
        EXPECT_FALSE(ran);
        Step(1, 0.1f);
        EXPECT_TRUE(ran);
    }
}

TEST_F(CoroutineTaskTest, DelayTasksAreNamedAfterTheHostAndTheSeconds)
{
    auto* task = Extension::Delay(panel, 0.5f, [] {});
    EXPECT_EQ(task->GetName(), "Panel-delay-0.5");
    // The double dash is the separator followed by the minus sign: the name keeps the seconds as
    // given, even though the wait treats -1 like 0.
    EXPECT_EQ(Extension::Delay(panel, -1, [] {})->GetName(), "Panel-delay--1");
}

TEST_F(CoroutineTaskTest, ATaskOfActionsOnlyHasFinishedWhenExecuteReturns)
{
    // Counted beforehand, so the last check shows that the manager no longer lists the finished
    // task.
    const int listed = CoroutineTaskManager::Instance()->TaskCount();
    auto* task = TaskHelper::Create<CoroutineTask>()->SetBehaviour(panel);
    engine::Handle<CoroutineTask> handle(task);
    task->Do(Record("a"), Record("b"))->OnFinish(Record("finish"));
    task->Execute();
    const int frame = engine::Time::GetFrameCount();
    // No frame has been stepped, so all three ran inside Execute.
    EXPECT_THAT(log, ElementsAre(At("a", frame), At("b", frame), At("finish", frame)));
    EXPECT_FALSE(handle); // back in its pool
    EXPECT_TRUE(task->IsRecycled());
    EXPECT_EQ(CoroutineTaskManager::Instance()->TaskCount(), listed);
}

TEST_F(CoroutineTaskTest, StepsRunInOrderWithActionsInTheFrameTheWaitEnds)
{
    int polls = 0;
    TaskHelper::Create<CoroutineTask>()
        ->SetBehaviour(panel)
        ->Next(Record("start"))
        ->Delay([&] { return ++polls == 3; }) // true on the third call
        ->Do(Record("after condition"), Record("same frame"))
        ->Delay(0.2f, 0.0f)
        ->Next(Record("after seconds"))
        ->OnFinish(Record("finish"))
        ->Execute();
    const int frame = engine::Time::GetFrameCount();
    Step(10, 0.1f);
    // The condition is first asked in the frame of Execute and then once per frame, so its third
    // call falls in frame + 2. The two delays follow each other: 0.2 s takes two frames, up to
    // frame + 4, and the zero takes one more, up to frame + 5.
    EXPECT_THAT(log,
        ElementsAre(At("start", frame), At("after condition", frame + 2), At("same frame", frame + 2),
            At("after seconds", frame + 5), At("finish", frame + 5)));
}

TEST_F(CoroutineTaskTest, AConditionAlreadyTrueEndsInTheSameFrame)
{
    // A condition that holds on its first call costs no frame, unlike a delay of 0 seconds.
    TaskHelper::Create<CoroutineTask>()->SetBehaviour(panel)->Delay([] { return true; })->Next(Record("a"))->Execute();
    EXPECT_THAT(log, ElementsAre(At("a", engine::Time::GetFrameCount())));
}

TEST_F(CoroutineTaskTest, TheMinimumRunTimeCountsRealTime)
{
    float finishedAt = -1;
    engine::Time::SetTimeScale(0.5f); // the 0.2 s wait takes 0.4 s of real time
    TaskHelper::Create<CoroutineTask>()
        ->SetBehaviour(panel)
        ->SetMin(1)
        ->Delay(0.2f)
        ->OnFinish([&] { finishedAt = engine::Time::GetRealtimeSinceStartup(); })
        ->Execute();
    const float start = engine::Time::GetRealtimeSinceStartup();
    StepSeconds(3, 0.05f);
    // The steps are over after 0.4 s of real time, but the minimum of 1 holds the finish back
    // until a full second has passed. The tolerance is just over one frame of 0.05 s.
    EXPECT_NEAR(finishedAt - start, 1.0f, 0.051f);
}

TEST_F(CoroutineTaskTest, TasksWithoutAHostRunOnTheExecutor)
{
    auto* task = TaskHelper::Create<CoroutineTask>()->Delay(0.1f)->Next(Record("a"));
    task->Execute();
    // The task was made without a host, so it's Execute that gives it the executor.
    ASSERT_NE(task->GetBehaviour(), nullptr);
    EXPECT_EQ(task->GetBehaviour()->GetGameObject()->GetName(), "CoroutineTaskExecutor_Singleton");
    Step(2, 0.1f);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(CoroutineTaskTest, ADelayWhoseHostIsDeactivatedNeverRunsAndIsPooledAtTheNextUnload)
{
    engine::LogCapture capture;
    auto* task = Extension::Delay(panel, 0.5f, Record("a"));
    engine::Handle<CoroutineTask> handle(task);
    // Deactivating the host stops its coroutines, and activating it again doesn't resume them.
    panel->GetGameObject()->SetActive(false);
    Step(10, 0.1f);
    panel->GetGameObject()->SetActive(true);
    Step(10, 0.1f);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(handle);
    // The task is stuck: it still counts as executing although nothing moves it on. The scene
    // change below is what gets it back into the pool.
    EXPECT_EQ(handle->GetStatus(), TaskStatus::Executing);
    panel->GetGameObject()->SetActive(false);
    GetEngine().LoadScene("Other");
    Step();
    EXPECT_FALSE(handle);
    EXPECT_TRUE(capture.Contains("Recycle coroutine task [Panel-delay-0.5]"));
}

TEST_F(CoroutineTaskTest, ExecutorTasksSurviveSceneUnloads)
{
    // The executor isn't tied to the scene, so the wait goes on across the change and ends within
    // the 1.2 s stepped.
    TaskHelper::Create<CoroutineTask>()->Delay(1.0f)->Next(Record("a"))->Execute();
    GetEngine().LoadScene("Other");
    Step(12, 0.1f);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(CoroutineTaskTest, CancelRunsOnCancelAndOnlyWorksWhileExecuting)
{
    engine::LogCapture capture;
    auto* task = Extension::Delay(panel, 0.5f, Record("a"));
    // Extension::Delay has started the task already, so these callbacks are added while it runs
    // and still take effect.
    task->OnCancel(Record("cancel"))->OnFinish(Record("finish"));
    engine::Handle<CoroutineTask> handle(task);
    task->Execute(); // a second Execute changes nothing
    task->Cancel();
    Step(10, 0.1f);
    // Subtracting the ten frames stepped gives the frame of the Cancel call, so OnCancel ran
    // inside it. Neither the delayed action nor OnFinish follows.
    EXPECT_THAT(log, ElementsAre(At("cancel", engine::Time::GetFrameCount() - 10)));
    EXPECT_FALSE(handle);

    // Without auto recycling the finished task stays out of the pool, so its Done status can be
    // read. It then has to be given back with Dispose.
    auto* done = TaskHelper::Create<CoroutineTask>()->SetBehaviour(panel)->AutoRecycle(false)->Next([] {});
    done->Execute();
    ASSERT_EQ(done->GetStatus(), TaskStatus::Done);
    done->Cancel();
    EXPECT_EQ(done->GetStatus(), TaskStatus::Done);
    EXPECT_TRUE(capture.Contains("cancel failed! you can only cancel executing task, current status is Done"));
    done->Dispose();
}

TEST_F(CoroutineTaskTest, AnActionThatCancelsItsOwnTaskEndsIt)
{
    CoroutineTask* task = TaskHelper::Create<CoroutineTask>()->SetBehaviour(panel);
    // The second action cancels the task from inside its own step. OnCancel runs in that same
    // frame and the step after it is dropped.
    task->Next(Record("a"))->Next([&] { task->Cancel(); })->Next(Record("never"))->OnCancel(Record("cancel"));
    task->Execute();
    Step(3);
    const int frame = engine::Time::GetFrameCount() - 3;
    EXPECT_THAT(log, ElementsAre(At("a", frame), At("cancel", frame)));
}

TEST_F(CoroutineTaskTest, AnOldHandleNeverReachesTheTaskThatReusedTheObject)
{
    auto* first = Extension::Delay(panel, 0, [] {});
    engine::Handle<CoroutineTask> oldHandle(first);
    Step(); // finished and pooled
    auto* second = Extension::Delay(panel, 0.5f, Record("second"));
    // If the pool gave out another object, the rest of the test would prove nothing.
    ASSERT_EQ(second, first); // the same object, reused
    EXPECT_FALSE(oldHandle);
    // The old handle must give null here. If it gave the reused object, Cancel would stop the
    // second task and the log would stay empty.
    if (auto* stale = oldHandle.Get())
        stale->Cancel();
    Step(6, 0.1f);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(CoroutineTaskTest, AReusedTaskStartsFresh)
{
    // Gives the name, minimum, host and recycling flag values other than their defaults, so
    // anything that survives the pool shows up below.
    auto* first
        = TaskHelper::Create<CoroutineTask>()->SetBehaviour(panel)->Name("first")->SetMin(5)->AutoRecycle(false);
    first->Dispose();
    auto* second = TaskHelper::Create<CoroutineTask>();
    ASSERT_EQ(second, first);
    EXPECT_EQ(second->GetName(), "");
    EXPECT_EQ(second->GetMin(), 0);
    EXPECT_TRUE(second->IsAutoRecycle());
    EXPECT_EQ(second->GetBehaviour(), nullptr);
    EXPECT_EQ(second->StepCount(), 0);
    EXPECT_EQ(second->GetStatus(), TaskStatus::Unexecuted);
    second->Dispose();
}

TEST_F(CoroutineTaskTest, AThrowingActionIsReportedAndTheTaskWaitsForTheManager)
{
    engine::LogCapture capture;
    auto* task = TaskHelper::Create<CoroutineTask>()->SetBehaviour(panel)->Delay(0.1f);
    task->Next([] { throw std::runtime_error("broken step"); })->Next(Record("never"));
    engine::Handle<CoroutineTask> handle(task);
    task->Execute();
    Step(3, 0.1f);
    // The exception goes to the log and doesn't come out of Step. The later steps don't run, and
    // the task stays executing, outside its pool.
    EXPECT_TRUE(capture.Contains("broken step"));
    EXPECT_TRUE(log.empty());
    ASSERT_TRUE(handle);
    EXPECT_EQ(handle->GetStatus(), TaskStatus::Executing);
    // With the host gone, the next scene change lets the manager recycle the abandoned task.
    engine::Object::Destroy(panel->GetGameObject());
    GetEngine().LoadScene("Other");
    Step();
    EXPECT_FALSE(handle);
}

TEST_F(CoroutineTaskTest, WaitsOnRoutinesAndEngineWaits)
{
    // The log is a parameter and not a capture, because a coroutine doesn't keep the captures of
    // its lambda alive.
    auto child = [](std::vector<std::string>& log) -> engine::Routine {
        co_await engine::NextFrame {};
        log.push_back("child");
    };
    auto operation = std::make_shared<engine::AsyncOperation>();
    Extension::ExecuteTask(panel, child(log), Record("after routine"));
    // A null operation isn't an error; it waits for one frame.
    Extension::ExecuteTask(panel, std::shared_ptr<engine::AsyncOperation>(), Record("after null operation"));
    TaskHelper::Create<CoroutineTask>()
        ->SetBehaviour(panel)
        ->Delay(engine::WaitForSecondsRealtime { 0.3f }, engine::NextFrame {})
        ->Next(Record("after waits"))
        ->Execute();
    const int frame = engine::Time::GetFrameCount();
    Step(5, 0.1f);
    // The realtime wait of 0.3 s takes three frames and NextFrame one more, which makes frame + 4.
    // The child routine and the action after it share frame + 1.
    EXPECT_THAT(log,
        ElementsAre("child", At("after routine", frame + 1), At("after null operation", frame + 1),
            At("after waits", frame + 4)));
}

// Needs no engine fixture, because a simple task runs wholly inside Execute and waits for no
// frame.
TEST(SimpleTaskTest, StartsDoesAndFinishesAtOnce)
{
    std::vector<std::string> log;
    auto* task = TaskHelper::Create<BaseFramework::SimpleTask>();
    task->OnStart([&] { log.push_back("start"); })
        ->Do([&] { log.push_back("do"); })
        ->OnFinish([&] { log.push_back("finish"); })
        ->Execute();
    EXPECT_THAT(log, ElementsAre("start", "do", "finish"));
    // Recycling keeps the object in the pool, so the pointer can still be asked about its state.
    EXPECT_TRUE(task->IsRecycled());
}

}
