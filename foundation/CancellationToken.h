#pragma once
#include <cstdint>
#include <functional>
#include <memory>

namespace BaseFramework {

class CancellationTokenSource;

// Removes its callback from the token when it goes away (a callback already running finishes).
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(CancellationRegistration&&) noexcept = default;
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
    ~CancellationRegistration();

private:
    friend class CancellationToken;
    CancellationRegistration(std::weak_ptr<void> state, std::uint64_t id);
    void Release();

    std::weak_ptr<void> _state;
    std::uint64_t _id = 0;
};

// A view of one CancellationTokenSource, copied freely between threads. A default token never fires.
class CancellationToken {
public:
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const;
    bool CanBeCanceled() const { return _state != nullptr; }
    // Runs `callback` once when the source is cancelled, on the cancelling thread; at once, on this
    // thread, when it already is. Nothing for a token that can never fire.
    [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;

private:
    friend class CancellationTokenSource;
    friend class CancellationRegistration;
    struct State;
    explicit CancellationToken(std::shared_ptr<State> state)
        : _state(std::move(state))
    { }

    std::shared_ptr<State> _state;
};

// The owner's side of a token: any thread may cancel, once; later calls do nothing.
class CancellationTokenSource {
public:
    CancellationTokenSource();

    void Cancel();
    bool IsCancellationRequested() const;
    CancellationToken Token() const { return CancellationToken(_state); }

private:
    std::shared_ptr<CancellationToken::State> _state;
};

}
