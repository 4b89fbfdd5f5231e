/*
 * Keeps shared sprites in a map by name, filled through Add and read singly or as a whole.
 */
#pragma once
#include "engine/gfx/Forward.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Sprites loaded together under one asset name, each named after its image file.
class SpriteAtlas {
public:
    // A name already present has its sprite replaced.
    void Add(std::string name, std::shared_ptr<Sprite> sprite) { _sprites[std::move(name)] = std::move(sprite); }
    std::shared_ptr<Sprite> GetSprite(const std::string& name) const
    {
        // Uses find because operator[] would insert an empty entry, and cannot be called on a
        // const map.
        auto found = _sprites.find(name);
        return found == _sprites.end() ? nullptr : found->second;
    }
    size_t GetSpriteCount() const { return _sprites.size(); }
    const std::map<std::string, std::shared_ptr<Sprite>>& GetSprites() const { return _sprites; }

private:
    std::map<std::string, std::shared_ptr<Sprite>> _sprites;
};

}
