/*
 * Extends the sliding panel's entry with a timed exit by wrapping the caller's callback in one
 * that also schedules PlayOut.
 */
#include "colouring/HintTips.h"

namespace Logic::Scripts::Color {

void HintTips::Awake()
{
    MoveView::Awake();
    Stop(false); // hidden until the first idle period is over
}

void HintTips::PlayIn(float customDelay, std::function<void()> finish, engine::Ease customEase)
{
    MoveView::PlayIn(
        customDelay,
        [self = engine::Handle<HintTips>(this), finish = std::move(finish)] {
            // If the panel is gone by now, `finish` is dropped as well.
            if (!self)
                return;
            if (finish)
                finish();
            self->PlayOut(kStayTime, nullptr);
        },
        customEase);
}

}
