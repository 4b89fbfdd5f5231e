#pragma once
#include "engine/core/AsyncOperation.h"
#include "engine/core/Forward.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {

class RoutineRunner;
struct RoutineState;

// A frame-stepped routine: a C++20 coroutine started on a host component, which runs up to its
// first wait at once and then resumes from the frame loop. It stops when its host is disabled
// or destroyed. Waits:
//
//     Routine Blink(Image* image)
//     {
//         co_await NextFrame {};
//         co_await WaitForSeconds {0.5f};         // game time
//         co_await WaitForSecondsRealtime {1};    // real time, also while game time is paused
//         co_await WaitUntil {[&] { return image->IsReady(); }};
//         co_await Other();                       // another routine, to its end
//         co_await operation;                     // a shared_ptr<AsyncOperation>
//         co_await EndOfFrame {};
//     }
class Routine {
public:
    struct promise_type;
    using Coroutine = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;   // the routine that awaits this one
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Coroutine::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Coroutine finished) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _coroutine(std::exchange(other._coroutine, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    bool IsValid() const { return static_cast<bool>(_coroutine); }

    // Awaiting a routine runs it, starting at once, and resumes when it has ended.
    struct Awaiter {
        Coroutine child;
        bool await_ready() const noexcept { return !child || child.done(); }
        template<typename P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept
        {
            return Enter(parent, parent.promise().state);
        }
        void await_resume();
        std::coroutine_handle<> Enter(std::coroutine_handle<> parent, RoutineState* state) noexcept;
    };
    Awaiter operator co_await() && { return Awaiter {_coroutine}; }

private:
    friend class RoutineRunner;
    explicit Routine(Coroutine coroutine) : _coroutine(coroutine) {}
    Coroutine Release() { return std::exchange(_coroutine, {}); }

    Coroutine _coroutine;
};

// The wait a routine is parked on; polled by the runner once per frame in its phase.
struct RoutineWait {
    enum class Phase { Update, EndOfFrame };
    Phase phase = Phase::Update;
    std::function<bool()> ready;   // null: resume in the next frame
};

namespace detail {
// Parks the running routine on `wait`; used by the awaiters below.
void Park(RoutineState* state, std::coroutine_handle<> at, RoutineWait wait);

template<typename Derived>
struct WaitAwaiter {
    bool await_ready() const noexcept { return false; }
    template<typename P>
    void await_suspend(std::coroutine_handle<P> at)
    {
        Park(at.promise().state, at, static_cast<Derived*>(this)->MakeWait());
    }
    void await_resume() const noexcept {}
};
}

struct NextFrame : detail::WaitAwaiter<NextFrame> {
    RoutineWait MakeWait() const;
};
struct EndOfFrame : detail::WaitAwaiter<EndOfFrame> {
    RoutineWait MakeWait() const;
};
struct WaitForSeconds : detail::WaitAwaiter<WaitForSeconds> {
    float seconds = 0;
    explicit WaitForSeconds(float s) : seconds(s) {}
    RoutineWait MakeWait() const;
};
struct WaitForSecondsRealtime : detail::WaitAwaiter<WaitForSecondsRealtime> {
    float seconds = 0;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    RoutineWait MakeWait() const;
};
struct WaitUntil : detail::WaitAwaiter<WaitUntil> {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    RoutineWait MakeWait() const;
};
struct WaitWhile : detail::WaitAwaiter<WaitWhile> {
    std::function<bool()> condition;
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    RoutineWait MakeWait() const;
};
// Resumes in the frame after the operation completed (at once when it already has).
struct WaitForOperation : detail::WaitAwaiter<WaitForOperation> {
    std::shared_ptr<AsyncOperation> operation;
    explicit WaitForOperation(std::shared_ptr<AsyncOperation> op) : operation(std::move(op)) {}
    bool await_ready() const noexcept { return !operation || operation->IsDone(); }
    RoutineWait MakeWait() const;
};
inline WaitForOperation operator co_await(std::shared_ptr<AsyncOperation> operation)
{
    return WaitForOperation(std::move(operation));
}

// Identifies a started routine, for stopping it. Tests false once the routine has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit operator bool() const { return IsRunning(); }
    bool IsRunning() const;

private:
    friend class RoutineRunner;
    friend void StopRoutine(const RoutineHandle& routine);
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : _state(std::move(state)) {}
    std::weak_ptr<RoutineState> _state;
};

// Starts `routine` on `host`; it runs at once up to its first wait. Empty (and logged) when
// the host is not active and enabled.
RoutineHandle StartRoutine(Component* host, Routine routine);
void StopRoutine(const RoutineHandle& routine);
void StopAllRoutines(Component* host);
int RunningRoutineCount(const Component* host);

}
