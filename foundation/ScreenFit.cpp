/*
 * Sets an object's scale or size from the screen numbers that ScreenSizeManager has computed.
 * ScreenFit multiplies the present value by a factor while BestFit replaces the scale, so
 * repeating ScreenFit::Fit applies its factor again and repeating BestFit::Fit gives the same
 * result.
 */
#include "foundation/ScreenFit.h"

#include "engine/core/RectTransform.h"
#include "foundation/ScreenSizeManager.h"

#include <algorithm>
#include <cmath>

using BaseFramework::FitType;
using BaseFramework::ScreenSizeManager;
using BaseFramework::StretchType;

void ScreenFit::Fit()
{
    auto* screen = ScreenSizeManager::Instance();
    StretchType stretch = screen->GetStretchType();
    if (stretch == StretchType::None)
        return;
    // Auto mode overwrites the field, so a match set by hand counts only with isAuto off.
    if (isAuto)
        matchWidthOrHeight = stretch == StretchType::Height ? 1.0f : 0.0f;
    engine::Vector2 real = screen->GetCanvasRealSize();
    engine::Vector2 ideal = screen->GetIdealSize();
    float logX = std::log2(real.x / ideal.x);
    float logY = std::log2(real.y / ideal.y);
    // Blending the logarithms gives a geometric mean: ratios of 1 and 4 at match 0.5 give 2, not
    // 2.5.
    float factor = std::exp2(logX + (logY - logX) * std::clamp(matchWidthOrHeight, 0.0f, 1.0f));

    auto* transform = GetTransform();
    engine::Vector3 scale = transform->GetLocalScale();
    auto* rect = GetRectTransform();
    // Without a RectTransform the three size modes leave the object as it is.
    engine::Vector2 size = rect ? rect->GetSizeDelta() : engine::Vector2 {};
    switch (fitType) {
    case FitType::ChangeScale:
        transform->SetLocalScale(scale * factor);
        break;
    case FitType::WidthScale:
        transform->SetLocalScale({ scale.x * factor, scale.y, scale.z });
        break;
    case FitType::HeightScale:
        transform->SetLocalScale({ scale.x, scale.y * factor, scale.z });
        break;
    case FitType::ChangeSize:
        if (rect)
            rect->SetSizeDelta(size * factor);
        break;
    case FitType::WidthSize:
        if (rect)
            rect->SetSizeDelta({ size.x * factor, size.y });
        break;
    case FitType::HeightSize:
        if (rect)
            rect->SetSizeDelta({ size.x, size.y * factor });
        break;
    }
}

void BestFit::Fit()
{
    auto* screen = ScreenSizeManager::Instance();
    engine::Vector2 canvas = screen->GetCanvasSize();
    engine::Vector2 ideal = screen->GetIdealSize();
    // This is the smaller of the two ratios: a canvas of 1440 x 720 is wider than a design of 1280
    // x 720, so 720 / 720 = 1 is taken, not 1.125.
    float scale = screen->GetIdealRatio() < screen->GetScreenRatio() ? canvas.y / ideal.y : canvas.x / ideal.x;
    GetTransform()->SetLocalScale({ scale, scale, scale });
}
