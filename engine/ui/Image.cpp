/*
 * Sizes an image from its sprite: at 50 pixels per unit, a sprite 64 pixels wide gives a size
 * delta of 128.
 */
#include "engine/ui/Image.h"

#include "engine/core/RectTransform.h"
#include "engine/gfx/Sprite.h"

namespace engine::ui {

void Image::SetNativeSize()
{
    auto* rect = GetRectTransform();
    if (!_sprite || !rect || _sprite->GetPixelsPerUnit() <= 0)
        return;
    float unitsPerPixel = 100 / _sprite->GetPixelsPerUnit();
    rect->SetSizeDelta(_sprite->GetRect().Size() * unitsPerPixel);
}

}
