/*
 * Records completion and runs the waiting callbacks once, in the order they were added.
 */
#include "engine/core/AsyncOperation.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback)
{
    if (!callback)
        return;
    if (_done)
        callback(*this);
    else
        _completed.push_back(std::move(callback));
}

void AsyncOperation::Complete()
{
    if (_done)
        return;
    // Set before the callbacks run, so a nested Complete returns at once and a callback added by
    // another runs immediately.
    _done = true;
    _progress = 1;
    auto keepAlive = weak_from_this().lock();   // a callback may drop the last owner
    auto callbacks = std::move(_completed);
    _completed.clear();
    for (auto& callback : callbacks)
        callback(*this);
}

}
