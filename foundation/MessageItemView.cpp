/*
 * Plays a toast's life as one tween sequence that Init builds: fade in, hold, then fade out
 * together with a rise. Ending the sequence runs the caller's finish action and returns the toast
 * to its pool. Restart drops that ending so the same toast can be given to Init again, while Stop
 * triggers it early.
 */
#include "foundation/MessageItemView.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

void MessageItemView::Awake()
{
    // Read before Init sets the alpha to 0, since these values are what the fade-in aims for.
    if (auto* background = image.Get())
        _imageAlpha = background->GetAlpha();
    if (auto* label = text.Get())
        _textAlpha = label->GetAlpha();
}

void MessageItemView::Init(const std::string& message, float startAniTime, float durationTime, float endAniTime,
    float delay, bool isRed, std::function<void()> finish)
{
    auto* background = image.Get();
    auto* label = text.Get();
    if (label)
        label->SetText(message);
    if (background)
        background->SetSprite(isRed ? redSprite : blueSprite);

    auto* transform = GetTransform();
    auto self = engine::Handle<MessageItemView>(this);
    auto sequence = engine::Tweens::NewSequence();
    sequence->OnStart([self] {
        if (!self)
            return;
        // Taken when the animation starts, so Restart can undo a rise that was cut short.
        self->_originPosition = self->GetTransform()->GetPosition();
        self->_hasOrigin = true;
    });
    auto fadeIn = [&](engine::ui::Graphic* graphic, float alpha) {
        graphic->SetAlpha(0);
        sequence->Insert(0, engine::Tweens::Fade(graphic, alpha, startAniTime)->SetEase(engine::Ease::OutCubic));
    };
    // With 0.5 s in and 0.75 s of hold, the fade-out and the rise both begin at 1.25 s; a 1 s
    // ending finishes at 2.25 s.
    float fadeOutAt = startAniTime + durationTime;
    auto fadeOut = [&](engine::ui::Graphic* graphic) {
        sequence->Insert(fadeOutAt, engine::Tweens::Fade(graphic, 0, endAniTime)->SetEase(engine::Ease::InCubic));
    };
    if (background) {
        fadeIn(background, _imageAlpha);
        fadeOut(background);
    }
    if (label) {
        fadeIn(label, _textAlpha);
        fadeOut(label);
    }
    // A rise relative to wherever the toast stands when it starts fading out.
    auto from = std::make_shared<engine::Vector3>();
    // The tween runs from 0 to 1 and scales the offset: at t = 0.5 a moveOffset of 100 has raised
    // the toast by 50. The start point is shared because the first lambda writes it and the second
    // reads it.
    auto rise = engine::Tweens::Float(
        [transform, from] {
            *from = transform->GetLocalPosition();
            return 0.0f;
        },
        [transform, from, offset = moveOffset](float t) { transform->SetLocalPosition(*from + offset * t); }, 1,
        endAniTime);
    rise->SetTarget(transform)->SetEase(engine::Ease::InCubic);
    sequence->Insert(fadeOutAt, rise);
    sequence->SetDelay(delay)->SetTarget(this);
    // Runs on completion and on a kill from outside alike; Restart clears it first.
    sequence->OnKill([self, finish = std::move(finish)] {
        // Called before Dispose, so the owner can let go of the toast before the pool gets it
        // back.
        if (finish)
            finish();
        if (self)
            self->Dispose();
    });
    _tween = sequence;
}

void MessageItemView::Restart()
{
    if (auto tween = std::move(_tween)) {
        // Without this the kill would run finish and recycle the toast that is about to be shown
        // again.
        tween->OnKill(nullptr);
        tween->Kill();
    }
    if (auto* background = image.Get())
        background->SetAlpha(1);
    if (auto* label = text.Get())
        label->SetAlpha(1);
    if (_hasOrigin)
        GetTransform()->SetPosition(_originPosition);
}

void MessageItemView::Stop()
{
    // Emptying _tween first means a nested Stop or Restart finds nothing left to kill.
    if (auto tween = std::move(_tween))
        tween->Kill();
}
