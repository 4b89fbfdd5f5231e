#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"

#include <memory>

// An image that pulses its transparency between two alphas, endlessly.
class FadeInOutBg : public engine::Component {
public:
    engine::Handle<engine::ui::Image> image; // its own image when not set
    float fadeStart = 0.4f;
    float fadeEnd = 0.7f;
    float duration = 1; // seconds each way

protected:
    void Awake() override;
    void Start() override;

private:
    std::shared_ptr<engine::Sequence> _sequence;
};
