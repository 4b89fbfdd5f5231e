#include "colouring/HintTips.h"

namespace Logic::Scripts::Color {

void HintTips::PlayIn(float customDelay, std::function<void()> finish, engine::Ease)
{
    CancelInvoke("HintTipsOut");
    Invoke(
        "HintTipsIn",
        [this, finish = std::move(finish)] {
            _in = true;
            if (finish)
                finish();
            PlayOut(kStayTime, {});
        },
        _in ? 0 : customDelay + kMoveTime);
}

void HintTips::PlayOut(float customDelay, std::function<void()> finish)
{
    Invoke(
        "HintTipsOut",
        [this, finish = std::move(finish)] {
            _in = false;
            if (finish)
                finish();
        },
        customDelay + kMoveTime);
}

}
