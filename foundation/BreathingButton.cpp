/*
 * Plays a repeating size pulse on the button, started by a delay after enabling or directly
 * through Breathing. Starting records the resting scale, and every way of ending goes through
 * StopPulse, which puts that scale back. The recorded scale exists only between those two points.
 */
#include "foundation/BreathingButton.h"

#include "engine/tween/Tweens.h"
#include "foundation/CoroutineTaskExtension.h"

namespace Base::View::Button {

void BreathingButton::OnEnable()
{
    if (disEnableAni)
        return;
    // Hosted by the button: disabling it cancels the wait, and enabling waits the whole delay again.
    _delayTask = engine::Handle<BaseFramework::CoroutineTask>(
        BaseFramework::CoroutineTaskExtension::Delay(this, delayAni, [self = engine::Handle<BreathingButton>(this)] {
            if (self)
                self->Breathing(true);
        }));
}

void BreathingButton::OnDisable() { StopPulse(); }

void BreathingButton::Breathing(bool start)
{
    // Always from rest: a pulse restarted mid-way would otherwise take a grown scale as its rest.
    StopPulse();
    if (!start)
        return;
    _targetTransform = GetTransform();
    engine::Vector3 rest = _targetTransform->GetLocalScale();
    _originScale = rest;
    auto* target = _targetTransform.Get();
    auto step = [target](engine::Vector3 scale, float seconds) {
        return engine::Tweens::Scale(target, scale, seconds)->SetEase(engine::Ease::Linear);
    };
    // One cycle with time = 1 goes 1 to 1.25 to 1 in 2/3 s, to 0.85 and back in 1 s, then rests 2
    // s: about 3.67 s in all.
    _scaleTween = engine::Tweens::NewSequence()
                      ->Append(step(rest * maxShrink, time / 3))
                      ->Append(step(rest, time / 3))
                      ->Append(step(rest * minShrink, time * 0.5f))
                      ->Append(step(rest, time * 0.5f))
                      ->AppendInterval(time * 2);
    // The delay adds to delayAni: with the defaults, growth begins 2 + 1 = 3 s after enabling.
    _scaleTween->SetLoops(loops, engine::LoopType::Restart)->SetDelay(time)->SetUnscaledTime()->SetTarget(this);
    _scaleTween->OnComplete([self = engine::Handle<BreathingButton>(this)] {
        if (self)
            self->StopPulse();
    });
}

void BreathingButton::StopPulse()
{
    if (_scaleTween) {
        // The member is emptied before Kill, so a nested call to StopPulse would find no tween to
        // kill again.
        auto tween = std::move(_scaleTween);
        tween->Kill();
    }
    // Without a recorded scale there is nothing to undo, so repeated stops leave the transform
    // alone.
    if (_originScale) {
        if (auto* target = _targetTransform.Get())
            target->SetLocalScale(*_originScale);
        _originScale.reset();
    }
}

}
