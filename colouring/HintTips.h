#pragma once
#include "foundation/MoveView.h"

#include <functional>

namespace Logic::Scripts::Color {

// The idle hint bubble: a sliding panel that starts hidden and, once in, goes out by itself 5 s later.
class HintTips : public MoveView {
public:
    static constexpr float kStayTime = 5;

    HintTips()
    {
        moveTime = 0.5f;
        hasToken = true;
    }

    // Slides in as a panel does; once in (at once when already in or coming in), runs `finish`
    // and schedules its way out.
    void PlayIn(float customDelay = 0, std::function<void()> finish = nullptr,
        engine::Ease customEase = engine::Ease::OutQuad) override;
    bool IsIn() const { return moveStatus == EMoveStatus::In; }

protected:
    void Awake() override;
};

}
