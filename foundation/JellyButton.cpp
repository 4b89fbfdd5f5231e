/*
 * Animates the button's scale on press and release, always relative to the scale saved in Awake.
 * Both handlers hand their tween to Play, which kills the previous one so that two never fight
 * over the scale.
 */
#include "foundation/JellyButton.h"

#include "engine/tween/Tweens.h"

namespace Base::View::Button {

void JellyButton::OnPointerDown(engine::ui::PointerEventData&)
{
    Play(engine::Tweens::Scale(GetTransform(), _originScale * pointDownScale, pointDownScaleTime));
    onPointDownEvent.Invoke();
}

void JellyButton::OnPointerUp(engine::ui::PointerEventData&)
{
    auto* target = GetTransform();
    // With the default fields the factors are 0.8, 1.05, 0.9, 1.02 and 1, over 0.1, 0.09, 0.08,
    // 0.07 and 0.06 seconds.
    const struct {
        float factor;
        float seconds;
    } steps[] = {
        { shrink, time },
        { expand, time - decreaseTime },
        { shrink + increaseShrink, time - 2 * decreaseTime },
        { expand - decreaseExpand, time - 3 * decreaseTime },
        { 1, time - 4 * decreaseTime },
    };
    auto wobble = engine::Tweens::NewSequence();
    for (const auto& step : steps)
        wobble->Append(engine::Tweens::Scale(target, _originScale * step.factor, step.seconds));
    // Holds a handle, not a bare pointer, because the button may be destroyed before the wobble
    // ends.
    wobble->OnComplete([self = engine::Handle<JellyButton>(this)] {
        if (self)
            self->onPointUpEvent.Invoke();
    });
    Play(wobble);
}

void JellyButton::Play(std::shared_ptr<engine::Tween> tween)
{
    if (_tween)
        _tween->Kill();
    tween->SetUnscaledTime()->SetTarget(this);
    _tween = std::move(tween);
}

}
