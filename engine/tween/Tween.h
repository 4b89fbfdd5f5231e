#pragma once
#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Forward.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace engine {

enum class LoopType {
    Restart, // every loop runs from the start values again
    Yoyo, // every second loop runs backwards
};

// A timed change stepped by the frame loop: a Tweener changes one value, a Sequence plays
// others on a timeline. A tween plays from the frame after it was made, counts its delay,
// then its loops, runs its completion callback and is killed. It also dies, silently,
// with its target.
//
//     Tweens::Move(panel, inner, 0.5f)->SetEase(Ease::OutQuad)->SetDelay(0.2f)
//         ->OnComplete([self = Handle(this)] { if (self) self->Arrived(); });
//
// Settings are meant to be made before the tween starts; callbacks may be set at any time.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    virtual ~Tween() = default;

    std::shared_ptr<Tween> SetEase(Ease ease);
    std::shared_ptr<Tween> SetDelay(float seconds);
    std::shared_ptr<Tween> SetLoops(int loops, LoopType type = LoopType::Restart); // -1 = endless
    // Unscaled time keeps running while game time is paused or slowed.
    std::shared_ptr<Tween> SetUnscaledTime(bool unscaled = true);
    // The tween dies with `target` and answers to Tweens::Kill(target).
    template <typename T> std::shared_ptr<Tween> SetTarget(const T* target)
    {
        _targetKey = TargetKey(target);
        _targetFlag = target ? target->GetAliveToken().Flag() : nullptr;
        return shared_from_this();
    }

    std::shared_ptr<Tween> OnStart(std::function<void()> callback); // when the delay is over
    std::shared_ptr<Tween> OnUpdate(std::function<void()> callback); // after every step
    std::shared_ptr<Tween> OnComplete(std::function<void()> callback); // all loops played
    std::shared_ptr<Tween> OnKill(std::function<void()> callback); // completed, killed or target gone

    // Stops the tween for good. With `complete` it first jumps to its end, running the
    // completion callbacks on the way; without, no completion callback runs.
    void Kill(bool complete = false);
    // Jumps to the end and completes; endless tweens end their current loop.
    void Complete() { Kill(true); }
    void Pause() { _paused = true; }
    void Play() { _paused = false; }

    bool IsActive() const { return _active; }
    bool IsPlaying() const { return _active && !_paused; }
    bool IsComplete() const { return _completed; }
    float GetDelay() const { return _delay; }
    int GetLoops() const { return _loops; }
    bool IsUnscaledTime() const { return _unscaled; }
    // Seconds of one loop, without the delay.
    virtual float GetLoopDuration() const = 0;
    // Delay plus every loop; one loop for an endless tween.
    float GetSpan() const;
    const void* GetTargetKey() const { return _targetKey; }

    // One address per object whichever base class it is seen through, so that a tween made for
    // `this` in one class is found from `this` in another.
    template <typename T> static const void* TargetKey(const T* target)
    {
        if constexpr (std::is_polymorphic_v<T>)
            return target ? dynamic_cast<const void*>(target) : nullptr;
        else
            return target;
    }

protected:
    Tween() = default;

    // Called once, when the delay is over: take the start values.
    virtual void Startup() { }
    // Shows the state `loopTime` seconds into loop `loopIndex` (already mirrored for yoyo loops).
    virtual void Render(float loopTime, int loopIndex) = 0;
    // The tween stops being played on its own (a sequence drives it from now on).
    virtual void OnKilled() { }

    Ease _ease = Ease::Default;

private:
    friend class Sequence;
    friend class TweenManager;

    bool IsTargetGone() const { return _targetFlag && !_targetFlag->alive.load(std::memory_order_acquire); }
    // Moves to `position` seconds from the start (delay included). Returns false once the
    // target is gone.
    bool GoTo(float position);
    // Steps by `seconds`; false when the tween is no longer active.
    bool Advance(float seconds);
    void Finish();
    void KillQuietly();

    float _delay = 0;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    bool _unscaled = false;
    const void* _targetKey = nullptr;
    std::shared_ptr<AliveFlag> _targetFlag;

    std::function<void()> _onStart, _onUpdate, _onComplete, _onKill;

    float _position = 0;
    bool _active = true;
    bool _paused = false;
    bool _started = false;
    bool _completed = false;
    bool _nested = false; // played by a sequence, not by the manager
    int _addedFrame = -1; // frame in which it was made; it first plays the frame after
};

}
