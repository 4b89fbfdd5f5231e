#include "services/SpriteManager.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/SpriteAtlas.h"
#include "foundation/AssetBundleManager.h"
#include "foundation/Const.h"
#include "foundation/Log.h"

namespace Logic::Scripts::Manger {

using BaseFramework::Log;

SpriteManager::SpriteManager(engine::Engine& engine)
    : _engine(engine)
{ }

SpriteManager& SpriteManager::Instance() { return engine::Engine::Current().GetService<SpriteManager>(); }

void SpriteManager::LoadSpriteHonor(std::function<void()> finish)
{
    Log::I(typeid(SpriteManager), "load sprite honor start at {0}", _engine.GetRealtimeSinceStartup());
    // The bundle stays loaded: its atlas serves the honors screens for the whole run.
    ResFramework::AssetBundleManager::Instance()->LoadAssetAsync<engine::SpriteAtlas>(
        Const::AssetBundle::Path::HonorSprite, Const::AssetBundle::Name::HonorSprite, nullptr,
        [self = engine::Handle<SpriteManager>(this), finish = std::move(finish)](
            std::shared_ptr<engine::SpriteAtlas> atlas) {
            if (!self)
                return;
            self->_honorSpriteAtlas = std::move(atlas);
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
    auto sprite = _honorSpriteAtlas->GetSprite(name);
    _spriteCaches[name] = sprite;
    return sprite;
}

}
