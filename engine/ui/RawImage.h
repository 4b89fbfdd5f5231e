#pragma once
#include "engine/ui/Graphic.h"

#include <memory>

namespace engine::ui {

// Shows a texture, or the part of it that `uvRect` selects (texture coordinates 0..1).
class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture2D>& GetTexture() const { return _texture; }
    void SetTexture(std::shared_ptr<Texture2D> texture) { _texture = std::move(texture); }
    Rect GetUvRect() const { return _uvRect; }
    void SetUvRect(Rect uv) { _uvRect = uv; }

    // Sizes the rectangle to the shown part of the texture, in pixels. Nothing without a texture.
    void SetNativeSize();

private:
    std::shared_ptr<Texture2D> _texture;
    Rect _uvRect { 0, 0, 1, 1 };
};

}
