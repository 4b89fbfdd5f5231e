#pragma once
#include "engine/core/Forward.h"
#include "engine/core/Handle.h"
#include "engine/gfx/Forward.h"
#include "engine/resources/Forward.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Logic::Scripts::Manger {

// The honor icons: sprites by name from the packaged honor atlas, cached once asked for.
class SpriteManager {
public:
    enum class SpriteType { Honor = 0, Common = 1 };

    explicit SpriteManager(engine::Engine& engine);
    static SpriteManager& Instance();

    // Loads the atlas of bundle "sprite/honors"; `finish` runs once it is there.
    void LoadSpriteHonor(std::function<void()> finish = {});
    // Null for a sprite the atlas lacks, or before it has loaded; Common has none.
    std::shared_ptr<engine::Sprite> GetSprite(const std::string& name, SpriteType type);
    std::shared_ptr<engine::Sprite> GetHonorSprite(const std::string& name)
    {
        return GetSprite(name, SpriteType::Honor);
    }

    engine::AliveToken& GetAliveToken() { return _aliveToken; }

private:
    engine::Engine& _engine;
    std::shared_ptr<engine::SpriteAtlas> _honorSpriteAtlas;
    std::map<std::string, std::shared_ptr<engine::Sprite>> _spriteCaches;
    engine::AliveToken _aliveToken;
};

}
