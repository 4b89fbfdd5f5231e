/*
 * Steps coroutines from the engine's frame loop. Start takes the coroutine out of its Routine,
 * gives it a shared RoutineState and resumes it at once; a wait then parks the coroutine handle
 * and a readiness test in that state. Poll, called from two frame hooks, resumes the states whose
 * phase matches and whose test passes, and Finish destroys the coroutine once it has ended or been
 * stopped. Awaited routines use the state of the one awaiting them, so one entry in _states stands
 * for a whole chain.
 */
#include "engine/routine/Routine.h"

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/routine/RoutineRunner.h"

#include <algorithm>

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept
{
    if (this != &other) {
        if (_coroutine)
            _coroutine.destroy();
        // Emptying the other side leaves one owner, so the coroutine frame is not destroyed twice.
        _coroutine = std::exchange(other._coroutine, {});
    }
    return *this;
}

Routine::~Routine()
{
    if (_coroutine)
        _coroutine.destroy();
}

// Returning the parent's handle resumes it directly, without a trip through the runner. With no
// parent, the no-op handle gives control back to Resume, which then sees the top routine as done.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Coroutine finished) noexcept
{
    auto& promise = finished.promise();
    if (promise.continuation) {
        if (promise.state)
            promise.state->current = promise.continuation;
        return promise.continuation;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::Awaiter::Enter(std::coroutine_handle<> parent, RoutineState* state) noexcept
{
    // The child takes over the parent's state, so a wait inside it parks the whole chain.
    // Returning the child's handle starts it at once.
    child.promise().state = state;
    child.promise().continuation = parent;
    if (state)
        state->current = child;
    return child;
}

// The child's exception surfaces at the parent's co_await. If no parent catches it, it climbs to
// the top routine, where Finish logs it.
void Routine::Awaiter::await_resume()
{
    if (child && child.promise().error)
        std::rethrow_exception(child.promise().error);
}

namespace detail {
void Park(RoutineState* state, std::coroutine_handle<> at, RoutineWait wait)
{
    if (!state)
        return;
    state->current = at;
    state->wait = std::move(wait);
}
}

namespace {
Engine& Running() { return Engine::Current(); }

// Holds a wait back until a later frame, even if its condition is already true. A routine parked
// in frame 10 is not ready until the frame count exceeds 10, and the condition is not called
// before then.
std::function<bool()> AfterThisFrame(std::function<bool()> condition)
{
    int frame = Running().GetFrameCount();
    return [frame, condition = std::move(condition)] {
        return Running().GetFrameCount() > frame && (!condition || condition());
    };
}
}

RoutineWait NextFrame::MakeWait() const { return {RoutineWait::Phase::Update, AfterThisFrame(nullptr)}; }

// There is no frame check here, so the next end-of-frame poll resumes the routine, even within the
// same frame.
RoutineWait EndOfFrame::MakeWait() const { return {RoutineWait::Phase::EndOfFrame, nullptr}; }

RoutineWait WaitForSeconds::MakeWait() const
{
    // The due time is fixed when the routine parks: at time 2.0 with 0.5 seconds, the first update
    // poll at 2.5 or later resumes it.
    float due = Running().GetTime() + seconds;
    return {RoutineWait::Phase::Update, AfterThisFrame([due] { return Running().GetTime() >= due; })};
}

RoutineWait WaitForSecondsRealtime::MakeWait() const
{
    float due = Running().GetRealtimeSinceStartup() + seconds;
    return {RoutineWait::Phase::Update, AfterThisFrame([due] { return Running().GetRealtimeSinceStartup() >= due; })};
}

RoutineWait WaitUntil::MakeWait() const { return {RoutineWait::Phase::Update, AfterThisFrame(condition)}; }

RoutineWait WaitWhile::MakeWait() const
{
    return {RoutineWait::Phase::Update, AfterThisFrame([condition = condition] { return !condition(); })};
}

RoutineWait WaitForOperation::MakeWait() const
{
    return {RoutineWait::Phase::Update, [operation = operation] { return operation->IsDone(); }};
}

bool RoutineHandle::IsRunning() const
{
    auto state = _state.lock();
    return state && !state->stopped;
}

// --- runner -------------------------------------------------------------------------------

RoutineRunner::RoutineRunner(Engine& engine)
    : _engine(engine)
{
    _routineHook = engine.AddFrameHook(FramePhase::Routines, [this] { Poll(RoutineWait::Phase::Update); });
    _endOfFrameHook = engine.AddFrameHook(FramePhase::EndOfFrame, [this] { Poll(RoutineWait::Phase::EndOfFrame); });
    _stoppedHook = engine.AddComponentStoppedHook([this](Component* host) { StopAll(host); });
}

// The hooks capture this, so they are removed before the runner goes. Each state is marked stopped
// before its coroutine is destroyed, so handles no longer report it as running.
RoutineRunner::~RoutineRunner()
{
    _engine.RemoveFrameHook(_routineHook);
    _engine.RemoveFrameHook(_endOfFrameHook);
    _engine.RemoveComponentStoppedHook(_stoppedHook);
    for (auto& state : _states) {
        state->stopped = true;
        if (state->top)
            std::exchange(state->top, {}).destroy();
    }
}

RoutineHandle RoutineRunner::Start(Component* host, Routine routine)
{
    if (!routine.IsValid())
        return {};
    if (!host || !host->IsActiveAndEnabled()) {
        std::string name = host ? host->GetName() : std::string("null");
        Debug::LogWarning("Routine couldn't be started because the host '" + name + "' is not active and enabled");
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->host = Handle<Component>(host);
    // The raw pointer serves to match states by host, while the handle above tells Poll whether
    // the host still exists.
    state->hostKey = host;
    state->top = routine.Release();
    state->top.promise().state = state.get();
    state->current = state->top;
    // Registered before the first step, so that StopAll can find the routine if it is called
    // during that step.
    _states.push_back(state);
    RoutineHandle handle(state);
    Resume(state);
    return handle;
}

void RoutineRunner::Resume(const std::shared_ptr<RoutineState>& state)
{
    // The old wait is cleared before resuming, because the routine may park on a new one during
    // resume and clearing afterwards would lose it. The running flag makes Stop leave the
    // coroutine alone while it executes.
    state->wait = {};
    state->running = true;
    state->current.resume();
    state->running = false;
    if (state->stopped || state->top.done())
        Finish(state);
}

void RoutineRunner::Finish(const std::shared_ptr<RoutineState>& stateRef)
{
    auto state = stateRef;   // the caller's reference may point into _states

    // The error lives in the coroutine frame, so it is logged before the frame is destroyed.
    if (state->top && state->top.done() && state->top.promise().error) {
        try {
            std::rethrow_exception(state->top.promise().error);
        } catch (const std::exception& e) {
            Debug::LogException(std::string("Routine on '") + state->hostKey->GetName() + "' failed: " + e.what());
        } catch (...) {
            Debug::LogException("Routine failed with an unknown exception");
        }
    }
    state->stopped = true;
    if (state->top)
        std::exchange(state->top, {}).destroy();
    std::erase(_states, state);
}

void RoutineRunner::Stop(const std::shared_ptr<RoutineState>& state)
{
    if (!state || state->stopped)
        return;
    state->stopped = true;
    if (!state->running)
        Finish(state);   // while running, Resume finishes it once the routine parks
}

void RoutineRunner::StopAll(const Component* host)
{
    // Matches are collected first because Stop can erase from _states, which would invalidate the
    // loop.
    std::vector<std::shared_ptr<RoutineState>> matches;
    for (auto& state : _states)
        if (state->hostKey == host)
            matches.push_back(state);
    for (auto& state : matches)
        Stop(state);
}

int RoutineRunner::Count(const Component* host) const
{
    return static_cast<int>(std::count_if(_states.begin(), _states.end(), [host](const auto& state) {
        // A routine stopped during its own step is still listed until it parks, so it is left out
        // here.
        return state->hostKey == host && !state->stopped;
    }));
}

void RoutineRunner::Poll(RoutineWait::Phase phase)
{
    auto snapshot = _states;   // routines started while polling wait for the next pass
    for (auto& state : snapshot) {
        // The snapshot can hold routines that an earlier one in this pass has stopped, hence the
        // check.
        if (state->stopped || state->running || state->wait.phase != phase)
            continue;
        if (!state->host) {
            Stop(state);
            continue;
        }
        if (state->wait.ready && !state->wait.ready())
            continue;
        Resume(state);
    }
}

RoutineHandle StartRoutine(Component* host, Routine routine)
{
    return Engine::Current().GetService<RoutineRunner>().Start(host, std::move(routine));
}

void StopRoutine(const RoutineHandle& routine)
{
    // Once the routine's state is gone the lock fails, and stopping does nothing.
    if (auto state = routine._state.lock())
        Engine::Current().GetService<RoutineRunner>().Stop(state);
}

void StopAllRoutines(Component* host) { Engine::Current().GetService<RoutineRunner>().StopAll(host); }

int RunningRoutineCount(const Component* host) { return Engine::Current().GetService<RoutineRunner>().Count(host); }

}
