#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/gfx/Forward.h"

#include <memory>
#include <string>

namespace engine {

// A rectangle of a texture with a pivot and optional nine-slice borders, shown by UI images.
class Sprite {
public:
    // `rect` in texture pixels (bottom-left origin), `pivot` normalised within it, `border` in
    // pixels as (left, bottom, right, top).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot = { 0.5f, 0.5f },
        float pixelsPerUnit = 100, Vector4 border = {});
    // The whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture);

    const std::shared_ptr<Texture2D>& GetTexture() const { return _texture; }
    Rect GetRect() const { return _rect; }
    Vector2 GetPivot() const { return _pivot; }
    float GetPixelsPerUnit() const { return _pixelsPerUnit; }
    Vector4 GetBorder() const { return _border; }
    bool HasBorder() const { return _border.x > 0 || _border.y > 0 || _border.z > 0 || _border.w > 0; }
    // The rect as texture coordinates 0..1.
    Rect GetTextureRect() const;

    const std::string& GetName() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    const AliveToken& GetAliveToken() const { return _alive; }

private:
    std::shared_ptr<Texture2D> _texture;
    Rect _rect {};
    Vector2 _pivot { 0.5f, 0.5f };
    float _pixelsPerUnit = 100;
    Vector4 _border {};
    std::string _name;
    AliveToken _alive;
};

}
