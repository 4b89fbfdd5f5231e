#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace engine::ui {

void CanvasScaler::SetReferenceResolution(Vector2 resolution)
{
    if (resolution.x > 0 && resolution.y > 0)
        _referenceResolution = resolution;
}

float CanvasScaler::GetScaleFactor(Vector2 screenSize) const
{
    if (_mode == ScaleMode::ConstantPixelSize)
        return _constantFactor;
    if (screenSize.x <= 0 || screenSize.y <= 0)
        return 1;
    // Blending the logarithms keeps a screen twice as wide and half as tall at factor 1 for match 0.5.
    float logWidth = std::log2(screenSize.x / _referenceResolution.x);
    float logHeight = std::log2(screenSize.y / _referenceResolution.y);
    return std::pow(2.0f, Mathf::Lerp(logWidth, logHeight, _match));
}

}
