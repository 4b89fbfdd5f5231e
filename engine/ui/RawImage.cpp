/*
 * Sizes a raw image from its texture: 256 pixels with a uv width of 0.5 give 128, rounded to whole
 * pixels.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/RectTransform.h"
#include "engine/gfx/Texture2D.h"

#include <cmath>

namespace engine::ui {

void RawImage::SetNativeSize()
{
    auto* rect = GetRectTransform();
    if (!_texture || !rect)
        return;
    rect->SetSizeDelta(
        { std::round(_texture->GetWidth() * _uvRect.width), std::round(_texture->GetHeight() * _uvRect.height) });
}

}
