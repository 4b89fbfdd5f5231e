#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "foundation/CoroutineTask.h"

#include <memory>
#include <optional>

namespace Base::View::Button {

// A button that pulses its size to draw the eye: a little larger, back, a little smaller, back,
// then a pause, over and over. Stopping, finishing or disabling it restores its resting scale.
class BreathingButton : public engine::Component {
public:
    bool disEnableAni = false; // true: no pulse of its own accord
    float time = 1; // seconds, the unit of the pulse
    float maxShrink = 1.25f;
    float minShrink = 0.85f;
    int loops = -1; // cycles; -1 endless
    float delayAni = 2; // seconds after enabling before the pulse is started

    void Breathing(bool start);
    void ReleaseAni() { Breathing(false); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void StopPulse();

    engine::Handle<engine::Transform> _targetTransform;
    std::optional<engine::Vector3> _originScale; // while a pulse runs
    std::shared_ptr<engine::Sequence> _scaleTween;
    engine::Handle<BaseFramework::CoroutineTask> _delayTask;
};

}
