#include "services/SpriteCacheManager.h"

#include <algorithm>

namespace Logic::Scripts::Manger {

std::shared_ptr<engine::Texture2D> SpriteCacheManager::Cache(int key, std::shared_ptr<engine::Texture2D> texture)
{
    _cacheTexture[key] = texture;
    auto listed = std::find(_keys.begin(), _keys.end(), key);
    if (listed != _keys.end())
        _keys.erase(listed);
    _keys.push_back(key);
    if (_keys.size() > static_cast<size_t>(TOTAL_CACHE_SIZE)) {
        _cacheTexture.erase(_keys.front());
        _keys.pop_front();
    }
    return texture;
}

std::shared_ptr<engine::Texture2D> SpriteCacheManager::GetTexture(int key) const
{
    auto found = _cacheTexture.find(key);
    return found == _cacheTexture.end() ? nullptr : found->second;
}

void SpriteCacheManager::RemoveSprite(int key)
{
    _cacheTexture.erase(key);
    auto listed = std::find(_keys.begin(), _keys.end(), key);
    if (listed != _keys.end())
        _keys.erase(listed);
}

}
