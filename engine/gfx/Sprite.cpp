/*
 * Builds sprites as a texture plus a pixel rectangle and layout values, and converts that
 * rectangle to texture fractions on request. The values are stored unchecked, and the texture is
 * shared.
 */
#include "engine/gfx/Sprite.h"

#include "engine/gfx/Texture2D.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(
    std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit, Vector4 border)
{
    auto sprite = std::make_shared<Sprite>();
    sprite->_texture = std::move(texture);
    sprite->_rect = rect;
    sprite->_pivot = pivot;
    sprite->_pixelsPerUnit = pixelsPerUnit;
    sprite->_border = border;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture)
{
    // Measured before the texture is moved away below; a null texture gives an empty rectangle.
    Rect whole = texture ? Rect(0, 0, float(texture->GetWidth()), float(texture->GetHeight())) : Rect {};
    return Create(std::move(texture), whole);
}

Rect Sprite::GetTextureRect() const
{
    // Avoids dividing by zero when there is no texture or it has no size.
    if (!_texture || _texture->GetWidth() == 0 || _texture->GetHeight() == 0)
        return {};
    float w = float(_texture->GetWidth()), h = float(_texture->GetHeight());
    // In a 200 x 100 texture, the rectangle 50, 25, 100, 50 becomes 0.25, 0.25, 0.5, 0.5.
    return { _rect.x / w, _rect.y / h, _rect.width / w, _rect.height / h };
}

}
