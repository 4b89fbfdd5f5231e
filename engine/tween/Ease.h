#pragma once

namespace engine {

// Easing curves over normalised time. `Default` is the curve a tween gets when none is set
// (out-quadratic); back curves overshoot, so they may leave 0..1 briefly.
enum class Ease {
    Default,
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack
};

// Eased progress for `t` in 0..1 (t is clamped); 0 maps to 0 and 1 to 1 for every curve.
float Evaluate(Ease ease, float t);

}
