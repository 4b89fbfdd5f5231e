#include "services/SpriteManager.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture2D.h"
#include "foundation/Log.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace Logic::Scripts::Manger {

using BaseFramework::Log;

SpriteManager::SpriteManager(engine::Engine& engine)
    : _engine(engine)
{ }

SpriteManager& SpriteManager::Instance() { return engine::Engine::Current().GetService<SpriteManager>(); }

SpriteManager::Atlas SpriteManager::LoadAtlas()
{
    // The atlas "spriteHonor": one PNG per sprite, named after it.
    Atlas atlas;
    auto folder = engine::Application::GetStreamingAssetsPath() / "sprite" / "honors";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() != ".png")
            continue;
        std::ifstream file(entry.path(), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
        auto image = engine::DecodePng(bytes);
        if (!image) {
            Log::W(typeid(SpriteManager), "honor sprite {0} does not decode", entry.path().filename().string());
            continue;
        }
        atlas[entry.path().stem().string()] = engine::Sprite::Create(engine::Texture2D::FromImage(*image));
    }
    return atlas;
}

void SpriteManager::LoadSpriteHonor(std::function<void()> finish)
{
    Log::I(typeid(SpriteManager), "load sprite honor start at {0}", _engine.GetRealtimeSinceStartup());
    _engine.Post([self = engine::Handle<SpriteManager>(this), finish = std::move(finish)] {
        if (!self)
            return;
        self->_honorSpriteAtlas = LoadAtlas();
        if (finish)
            finish();
    });
}

std::shared_ptr<engine::Sprite> SpriteManager::GetSprite(const std::string& name, SpriteType type)
{
    if (auto cached = _spriteCaches.find(name); cached != _spriteCaches.end() && cached->second)
        return cached->second;
    if (type != SpriteType::Honor || !_honorSpriteAtlas)
        return nullptr;
    auto found = _honorSpriteAtlas->find(name);
    auto sprite = found == _honorSpriteAtlas->end() ? nullptr : found->second;
    _spriteCaches[name] = sprite;
    return sprite;
}

}
