/*
 * Builds the opening and closing sequences of a dialog and makes sure one plays at a time.
 * Enabling records the body's resting scale once and plays the opening; OnClose plays the closing,
 * whose completion calls Closed. Either the body or the background may be unset, and its part is
 * then left out.
 */
#include "foundation/BaseShowAniObject.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace Logic::ColorLib::UI {

void BaseShowAniObject::OnEnable()
{
    // Taken only while the marker value is still there: a closed dialog has been shrunk to zero,
    // and reading the scale again on the next enable would make zero its resting scale.
    if (auto* content = contentTransform.Get(); content && _originalScale == kNotTaken)
        _originalScale = content->GetLocalScale();
    Play(GetOpenAnimation());
}

std::shared_ptr<engine::Sequence> BaseShowAniObject::GetOpenAnimation()
{
    auto sequence = engine::Tweens::NewSequence();
    if (auto* content = contentTransform.Get()) {
        content->SetLocalScale({});
        sequence->Append(
            engine::Tweens::Scale(content, _originalScale, openAnimationTime)->SetEase(engine::Ease::OutBack));
    }
    // Join starts the fade together with the scale, not after it.
    if (auto* bg = bgImage.Get())
        sequence->Join(engine::Tweens::Fade(bg, bgNormalAlpha, openAnimationTime));
    sequence->SetUnscaledTime();
    return sequence;
}

std::shared_ptr<engine::Sequence> BaseShowAniObject::GetCloseAnimation()
{
    auto sequence = engine::Tweens::NewSequence();
    if (auto* content = contentTransform.Get())
        sequence->Append(engine::Tweens::Scale(content, 0.0f, closeAnimationTime)->SetEase(engine::Ease::InBack));
    if (auto* bg = bgImage.Get())
        sequence->Join(engine::Tweens::Fade(bg, 0, closeAnimationTime));
    sequence->SetUnscaledTime();
    return sequence;
}

void BaseShowAniObject::OnClose()
{
    auto animation = GetCloseAnimation();
    // The handle guards against the dialog being destroyed before its closing ends.
    animation->OnComplete([self = engine::Handle<BaseShowAniObject>(this)] {
        if (self)
            self->Closed();
    });
    Play(std::move(animation));
}

void BaseShowAniObject::Play(std::shared_ptr<engine::Sequence> animation)
{
    // One animation at a time: closing during the opening takes over from where it stands.
    if (_animation)
        _animation->Kill();
    animation->SetTarget(this);
    _animation = std::move(animation);
}

}
