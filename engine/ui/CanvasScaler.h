#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

// Decides the scale factor of the canvas on its object.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode GetScaleMode() const { return _mode; }
    void SetScaleMode(ScaleMode mode) { _mode = mode; }
    Vector2 GetReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 resolution);
    // 0 fits the width, 1 the height; between, a geometric blend of the two.
    float GetMatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float match) { _match = Mathf::Clamp01(match); }
    void SetConstantScaleFactor(float factor) { _constantFactor = factor > 0 ? factor : _constantFactor; }
    // Sprite pixels that make one canvas unit at native size.
    float GetReferencePixelsPerUnit() const { return 100; }

    // Pixels per canvas unit for a screen of `screenSize` pixels.
    float GetScaleFactor(Vector2 screenSize) const;

private:
    ScaleMode _mode = ScaleMode::ConstantPixelSize;
    Vector2 _referenceResolution { 800, 600 };
    float _match = 0;
    float _constantFactor = 1;
};

}
