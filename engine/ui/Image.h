#pragma once
#include "engine/ui/Graphic.h"

#include <memory>

namespace engine::ui {

// Shows a sprite (or a plain colour without one), tinted by its colour. A filled image shows
// only the part `fillAmount` of it, for progress bars and finishing marks.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
    Type GetType() const { return _type; }
    void SetType(Type type) { _type = type; }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    // 0..1; the fill starts at the left, the bottom, or the top for radial fills.
    float GetFillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = Mathf::Clamp01(amount); }
    bool GetFillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }
    bool GetPreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }

    // None draws the plain sprite; a cutter material draws only its part (see Material).
    const std::shared_ptr<Material>& GetMaterial() const { return _material; }
    void SetMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }

    // Sizes the rectangle to the sprite: its pixels scaled by 100 over its pixels per unit.
    // Nothing without a sprite.
    void SetNativeSize();

private:
    std::shared_ptr<Sprite> _sprite;
    std::shared_ptr<Material> _material;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    float _fillAmount = 1;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
};

}
