#pragma once
#include "engine/core/Forward.h"
#include "engine/core/Handle.h"
#include "foundation/AssetBundleConfig.h"
#include "foundation/AssetBundleUnit.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace ResFramework {

// Loads bundles with their dependencies first, at once or over frames, loads typed assets out of
// them, counts references and unloads a bundle when its count reaches zero. Names are matched in
// lower case. One per engine (an engine service); main thread only.
//
//     AssetBundleManager::Instance()->Init(nullptr);
//     manager->LoadAssetAsync<engine::TextAsset>("data/config/honor", "honor", nullptr,
//         [](std::shared_ptr<engine::TextAsset> honor) { ... }, /*autoRelease*/ true);
class AssetBundleManager {
public:
    explicit AssetBundleManager(engine::Engine& engine);
    ~AssetBundleManager();
    static AssetBundleManager* Instance();

    // Builds the catalogue once and reports true at once.
    void Init(std::function<void(bool)> initFinish);
    bool Contain(const std::string& name) const;

    // Null for an empty or unknown path.
    std::shared_ptr<AssetBundleUnit> Load(const std::string& path);
    // `finishAction` gets the unit once it is loaded, or null (at once) for an empty or unknown path.
    void LoadAsync(const std::string& path, AssetBundleUnit::FinishAction finishAction);

    template <typename T>
    std::shared_ptr<T> LoadAsset(
        const std::string& path, const std::string& name, bool autoRelease = false, bool unloadAllLoadedObjects = false)
    {
        auto unit = Load(path);
        if (!unit)
            return nullptr;
        auto asset = unit->LoadAsset<T>(name);
        if (autoRelease)
            Release(unit, unloadAllLoadedObjects);
        return asset;
    }

    template <typename T>
    void LoadAssetAsync(const std::string& path, const std::string& name, std::function<void(float)> progress,
        std::function<void(std::shared_ptr<T>)> finishAction, bool autoRelease = false,
        bool unloadAllLoadedObjects = false)
    {
        LoadAsync(path,
            [self = engine::Handle<AssetBundleManager>(this), name, progress, finishAction, autoRelease,
                unloadAllLoadedObjects](std::shared_ptr<AssetBundleUnit> unit) {
                if (!unit) {
                    if (finishAction)
                        finishAction(nullptr);
                    return;
                }
                unit->LoadAssetAsync<T>(name, progress,
                    [self, unit, finishAction, autoRelease, unloadAllLoadedObjects](std::shared_ptr<T> asset) {
                        if (finishAction)
                            finishAction(asset);
                        if (autoRelease && self)
                            self->Release(unit, unloadAllLoadedObjects);
                    });
            });
    }

    void Release(const std::string& name, bool unloadAllLoadedObjects);
    void Release(const std::shared_ptr<AssetBundleUnit>& unit, bool unloadAllLoadedObjects);
    void Unload(const std::shared_ptr<AssetBundleUnit>& unit, bool unloadAllLoadedObjects);

    std::shared_ptr<AssetBundleUnit> GetAssetBundleUnit(const std::string& name);
    std::shared_ptr<AssetBundleUnit> CreateUnit(const std::string& name);
    std::vector<std::shared_ptr<AssetBundleUnit>> CreateDependencies(const std::string& name);
    bool IsCached(const std::string& name) const { return _caches.count(name) > 0; }

    engine::AliveToken& GetAliveToken() { return _aliveToken; }

private:
    std::unique_ptr<AssetBundleConfig> _assetBundleConfig;
    std::map<std::string, std::shared_ptr<AssetBundleUnit>> _caches;
    engine::AliveToken _aliveToken;
};

}
