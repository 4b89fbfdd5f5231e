/*
 * Puts the image at its starting alpha, then runs a looping pair of fades on it.
 */
#include "foundation/FadeInOutBg.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

void FadeInOutBg::Awake()
{
    if (!image)
        image = GetComponent<engine::ui::Image>();
    if (auto* own = image.Get())
        own->SetAlpha(fadeStart);
}

void FadeInOutBg::Start()
{
    auto* own = image.Get();
    if (!own)
        return;
    // The second fade ends where the first began, so the loop restarts without a jump.
    _sequence = engine::Tweens::NewSequence()
                    ->Append(engine::Tweens::Fade(own, fadeEnd, duration))
                    ->Append(engine::Tweens::Fade(own, fadeStart, duration));
    _sequence->SetLoops(-1)->SetTarget(this);
}
