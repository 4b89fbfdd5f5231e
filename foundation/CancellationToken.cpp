/*
 * Shares one cancelled flag and one table of callbacks between a source, its tokens and their
 * registrations. Register adds to the table, releasing a registration removes from it, and Cancel
 * sets the flag and empties it. Tokens and sources keep the state alive; registrations hold it
 * weakly.
 */
#include "foundation/CancellationToken.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace BaseFramework {

struct CancellationToken::State {
    std::atomic<bool> cancelled { false };
    std::mutex lock;
    // Ordered by id, so callbacks run in the order they were registered.
    std::map<std::uint64_t, std::function<void()>> callbacks;
    // Ids start at 1, which leaves 0 for an empty registration.
    std::uint64_t nextId = 1;
};

CancellationRegistration::CancellationRegistration(std::weak_ptr<void> state, std::uint64_t id)
    : _state(std::move(state))
    , _id(id)
{ }

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept
{
    if (this != &other) {
        Release();
        _state = std::move(other._state);
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

CancellationRegistration::~CancellationRegistration() { Release(); }

void CancellationRegistration::Release()
{
    // Once Cancel has taken the table, the id is no longer there and the erase does nothing.
    if (auto state = std::static_pointer_cast<CancellationToken::State>(_state.lock())) {
        std::lock_guard guard(state->lock);
        state->callbacks.erase(_id);
    }
    _state.reset();
}

bool CancellationToken::IsCancellationRequested() const
{
    return _state && _state->cancelled.load(std::memory_order_acquire);
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const
{
    if (!_state || !callback)
        return {};
    {
        std::lock_guard guard(_state->lock);
        // Cancel sets the flag under this same lock, so a callback is either stored before the
        // table is taken or sees the flag here; none is missed.
        if (!_state->cancelled.load(std::memory_order_acquire)) {
            const auto id = _state->nextId++;
            _state->callbacks.emplace(id, std::move(callback));
            return CancellationRegistration(std::static_pointer_cast<void>(_state), id);
        }
    }
    callback();
    return {};
}

CancellationTokenSource::CancellationTokenSource()
    : _state(std::make_shared<CancellationToken::State>())
{ }

void CancellationTokenSource::Cancel()
{
    std::map<std::uint64_t, std::function<void()>> callbacks;
    {
        std::lock_guard guard(_state->lock);
        if (_state->cancelled.exchange(true, std::memory_order_acq_rel))
            return;
        callbacks.swap(_state->callbacks);
    }
    // Runs without the lock, so a callback may register or release on the same token without
    // deadlock.
    for (auto& [id, callback] : callbacks)
        callback();
}

bool CancellationTokenSource::IsCancellationRequested() const
{
    return _state->cancelled.load(std::memory_order_acquire);
}

}
