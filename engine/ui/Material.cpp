/*
 * Holds a shader's float properties, starting the cutter with its defaults.
 */
#include "engine/ui/Material.h"

namespace engine::ui {

Material::Material(std::string shader)
    : _shader(std::move(shader))
{
    // The cutter's defaults show the whole image.
    if (_shader == kCutter) {
        // At 90 degrees the slant term all but vanishes, leaving u <= 1.
        _floats["_CutPos"] = 1;
        _floats["_Angle"] = 90;
        _floats["_HeightRate"] = 1;
    }
}

float Material::GetFloat(const std::string& name) const
{
    auto it = _floats.find(name);
    return it == _floats.end() ? 0 : it->second;
}

}
