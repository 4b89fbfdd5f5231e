/*
 * Computes a card size from the canvas's real size and applies it once in Awake.
 */
#include "foundation/RatioSizeFitter.h"

#include "engine/core/RectTransform.h"
#include "foundation/ScreenSizeManager.h"

#include <algorithm>

engine::Vector2 ScreenRatioWidthHeightUtil::EnvelopCardSizeVector(
    float screenWidthRatio, float screenHeightRatio, float widthHeightRatio)
{
    engine::Vector2 real = BaseFramework::ScreenSizeManager::Instance()->GetCanvasRealSize();
    float height = real.y * screenHeightRatio;
    // With the default ratios, a 2000 by 1000 canvas gives height 906 and width min(1770, 543.6) =
    // 543.6.
    float width = std::min(real.x * screenWidthRatio, height * widthHeightRatio);
    return { width, height };
}

void RatioSizeFitter::Awake()
{
    if (auto* rect = GetRectTransform())
        rect->SetSizeDelta(
            ScreenRatioWidthHeightUtil::EnvelopCardSizeVector(screenWidthRatio, screenHeightRatio, widthHeightRatio));
}
