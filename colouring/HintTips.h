#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Ease.h"

#include <functional>

namespace Logic::Scripts::Color {

// The idle hint bubble. Once in, it goes out by itself 5 s later.
//
// The slide itself belongs to the shared sliding panel, which this bubble will derive from;
// until then it only keeps its in/out state and timing.
class HintTips : public engine::Component {
public:
    static constexpr float kMoveTime = 0.5f;
    static constexpr float kStayTime = 5;

    // Comes in after `customDelay` seconds; once in (at once when already in or coming in),
    // runs `finish` and schedules its way out.
    virtual void PlayIn(float customDelay, std::function<void()> finish, engine::Ease customEase);
    virtual void PlayOut(float customDelay, std::function<void()> finish);
    bool IsIn() const { return _in; }

private:
    bool _in = false;
};

}
