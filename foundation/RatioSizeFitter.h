#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// The size of a card that fills given shares of the safe area's width and height while keeping
// its own aspect.
class ScreenRatioWidthHeightUtil {
public:
    // Height = canvas real height × `screenHeightRatio`; width = the smaller of canvas real
    // width × `screenWidthRatio` and that height × `widthHeightRatio`.
    static engine::Vector2 EnvelopCardSizeVector(
        float screenWidthRatio, float screenHeightRatio, float widthHeightRatio);
};

// Sizes its rectangle once, when created, to an enveloping card of the safe area.
class RatioSizeFitter : public engine::Component {
public:
    float screenWidthRatio = 0.885f;
    float screenHeightRatio = 0.906f;
    float widthHeightRatio = 0.6f;

protected:
    void Awake() override;
};
