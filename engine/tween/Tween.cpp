/*
 * Takes a tween through its delay, start, loops, completion and end. Advance adds elapsed seconds
 * to the position and Kill can jump to the end; both use GoTo, which turns a position into a loop
 * number and a time within that loop for the virtual Render. Finish ends a tween and runs its kill
 * callback, while KillQuietly ends one whose target is gone and drops its callbacks.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <limits>

namespace engine {

std::shared_ptr<Tween> Tween::SetEase(Ease ease)
{
    _ease = ease;
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::SetDelay(float seconds)
{
    _delay = seconds > 0 ? seconds : 0;
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::SetLoops(int loops, LoopType type)
{
    // Zero loops still plays once, and any negative count becomes -1 for endless.
    _loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    _loopType = type;
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::SetUnscaledTime(bool unscaled)
{
    _unscaled = unscaled;
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::OnStart(std::function<void()> callback)
{
    _onStart = std::move(callback);
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::OnUpdate(std::function<void()> callback)
{
    _onUpdate = std::move(callback);
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::OnComplete(std::function<void()> callback)
{
    _onComplete = std::move(callback);
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::OnKill(std::function<void()> callback)
{
    _onKill = std::move(callback);
    return shared_from_this();
}

float Tween::GetSpan() const { return _delay + GetLoopDuration() * (_loops < 0 ? 1 : _loops); }

bool Tween::GoTo(float position)
{
    if (IsTargetGone())
        return false;
    _position = position;
    // Applies only before the start. A started tween moved back into its delay is rendered at time
    // 0, which lets a sequence rewind it.
    if (!_started && position < _delay)
        return true;
    // Keeps this tween alive through its own callbacks, which may drop the last owner.
    auto self = shared_from_this();
    if (!_started) {
        _started = true;
        Startup();
        if (_onStart)
            _onStart();
        if (!_active || IsTargetGone())
            return _active;
    }
    float loopDuration = GetLoopDuration();
    float time = std::max(0.0f, position - _delay);
    bool ends = _loops >= 0 && time >= loopDuration * _loops;
    int loop = 0;
    float loopTime = loopDuration;
    // With a delay of 0.5 and 3 loops of 1 s, position 3.5 gives time 3 and shows loop 2 at its
    // end; plain division would give loop 3 at time 0. The branch also avoids dividing by a zero
    // duration.
    if (ends || loopDuration <= 0) {
        loop = std::max(0, _loops - 1);
    } else {
        loop = static_cast<int>(std::floor(time / loopDuration));
        loopTime = time - loop * loopDuration;
    }
    // With 1 s loops, time 1.25 is loop 1 at 0.25, which is mirrored to 0.75.
    if (_loopType == LoopType::Yoyo && loop % 2 == 1)
        loopTime = loopDuration - loopTime;
    Render(loopTime, loop);
    if (_onUpdate)
        _onUpdate();
    if (!ends) {
        _completed = false; // a sequence may play a child again
        return true;
    }
    if (!_completed) {
        _completed = true;
        if (_onComplete)
            _onComplete();
    }
    return true;
}

bool Tween::Advance(float seconds)
{
    if (!_active)
        return false;
    if (IsTargetGone()) {
        KillQuietly();
        return false;
    }
    if (_paused)
        return true;
    // Stopping at the span makes a long frame land exactly on the end; an endless tween has no
    // such limit.
    float end = _loops < 0 ? std::numeric_limits<float>::infinity() : GetSpan();
    if (!GoTo(std::min(_position + seconds, end))) {
        KillQuietly();
        return false;
    }
    // The completion callback may have killed the tween already, and it must not finish twice.
    if (_completed && _active)
        Finish();
    return _active;
}

void Tween::Kill(bool complete)
{
    if (!_active)
        return;
    if (complete && !_completed) {
        if (_loops < 0) {
            // An endless tween completes at the end of the loop it is in.
            float loopDuration = GetLoopDuration();
            float time = std::max(0.0f, _position - _delay);
            int loop = loopDuration > 0 ? static_cast<int>(std::floor(time / loopDuration)) : 0;
            // At position 2.3 with 1 s loops and no delay, the current loop is 2, so the count
            // becomes 3 and GetSpan gives 3.
            _loops = loop + 1;
        }
        if (!GoTo(GetSpan())) {
            KillQuietly();
            return;
        }
        if (!_active)
            return; // a completion callback killed it already
    }
    Finish();
}

void Tween::Finish()
{
    auto self = shared_from_this();
    // Cleared before the callbacks, so a Kill made from inside them returns at once.
    _active = false;
    OnKilled();
    if (auto onKill = std::move(_onKill))
        onKill();
}

void Tween::KillQuietly()
{
    // The target is gone: nothing may touch it, so only the tween's own bookkeeping ends.
    _active = false;
    OnKilled();
    // Releases whatever the callbacks captured, without running them.
    _onStart = _onUpdate = _onComplete = _onKill = nullptr;
}

}
