#pragma once
#include <map>
#include <memory>
#include <string>

namespace engine::ui {

// How an image is drawn beyond its sprite and colour: a shader by name and the float
// properties it reads. Images share a material by pointer, as they do on the phone, so a
// change shows on every image that draws with it.
class Material {
public:
    // Draws the image cut along a slanted line: in the image's own rectangle, with u across and
    // v up (both 0..1), what lies where u <= "_CutPos" + v x "_HeightRate" / tan("_Angle") shows.
    // "_Angle" is in degrees from the bottom edge; 90 cuts straight up. "_HeightRate" is the
    // image's height over its width, so the slant keeps its angle on screen.
    static constexpr const char* kCutter = "UI/Cutter";

    explicit Material(std::string shader);
    static std::shared_ptr<Material> Create(std::string shader)
    {
        return std::make_shared<Material>(std::move(shader));
    }

    const std::string& GetShader() const { return _shader; }
    bool HasProperty(const std::string& name) const { return _floats.contains(name); }
    // The shader's default (0 for a property it does not know) until set.
    float GetFloat(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { _floats[name] = value; }

private:
    std::string _shader;
    std::map<std::string, float> _floats;
};

}
