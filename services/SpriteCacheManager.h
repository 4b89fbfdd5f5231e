#pragma once
#include "engine/gfx/Forward.h"
#include "foundation/Singleton.h"

#include <deque>
#include <map>
#include <memory>

namespace Logic::Scripts::Manger {

// The thumbnails in memory, by request key. Holds at most TOTAL_CACHE_SIZE textures and drops the one
// stored longest ago (reading does not renew an entry).
class SpriteCacheManager : public BaseFramework::Singleton<SpriteCacheManager> {
public:
    static constexpr int TOTAL_CACHE_SIZE = 50;

    std::shared_ptr<engine::Texture2D> Cache(int key, std::shared_ptr<engine::Texture2D> texture);
    std::shared_ptr<engine::Texture2D> GetTexture(int key) const;
    void RemoveSprite(int key);

private:
    std::map<int, std::shared_ptr<engine::Texture2D>> _cacheTexture;
    std::deque<int> _keys; // oldest stored first
};

}
