#pragma once
#include "engine/core/Component.h"

namespace BaseFramework {

enum class FitType { ChangeScale = 0, ChangeSize = 1, WidthScale = 2, HeightScale = 3, WidthSize = 4, HeightSize = 5 };

}

// Stretches its object once, when created, by how much the safe area's aspect differs from the
// design's; nothing on a screen of the design's aspect.
class ScreenFit : public engine::Component {
public:
    float matchWidthOrHeight = 0.5f; // 0 follows the width, 1 the height
    bool isAuto = true; // take the match from the stretch type
    BaseFramework::FitType fitType = BaseFramework::FitType::ChangeScale;

    void Fit();

protected:
    void Awake() override { Fit(); }
};

// Scales its object uniformly, once, so that the design fits the canvas on its shorter side.
class BestFit : public engine::Component {
public:
    void Fit();

protected:
    void Awake() override { Fit(); }
};

// Marks objects laid out for screens with a cut-out; it has no behaviour of its own.
class ScreenFitSpecific : public engine::Component { };
