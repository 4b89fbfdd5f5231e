/*
 * Maps bundle names to shared units and drives their loading and unloading. Init must run first,
 * since without the catalogue GetAssetBundleUnit finds nothing. Load and LoadAsync lower-case the
 * path, resolve it to the catalogue's full name and take the unit for that name from _caches or
 * create it. Release walks back the other way: dependencies first, then the unit itself, which
 * leaves the cache when its count runs out.
 */
#include "foundation/AssetBundleManager.h"

#include "engine/core/AsciiText.h"
#include "engine/core/Engine.h"

#include <algorithm>

namespace ResFramework {

namespace {

using BaseFramework::Log;
constexpr BaseFramework::LogTag::Named kTag { "AssetBundleManager" };

}

AssetBundleManager::AssetBundleManager(engine::Engine&) { }

AssetBundleManager::~AssetBundleManager()
{
    auto units = std::move(_caches);
    // Reference counts play no part here: every cached unit with a bundle unloads it together with
    // its loaded objects.
    for (auto& [name, unit] : units)
        if (unit->assetBundle)
            unit->assetBundle->Unload(true);
}

AssetBundleManager* AssetBundleManager::Instance()
{
    return &engine::Engine::Current().GetService<AssetBundleManager>();
}

void AssetBundleManager::Init(std::function<void(bool)> initFinish)
{
    if (!_assetBundleConfig) {
        _assetBundleConfig = std::make_unique<AssetBundleConfig>();
        _assetBundleConfig->InitLocal();
    }
    // Runs on repeated calls too, and before Init returns.
    if (initFinish)
        initFinish(true);
}

bool AssetBundleManager::Contain(const std::string& name) const
{
    return _assetBundleConfig && _assetBundleConfig->Contain(name);
}

std::shared_ptr<AssetBundleUnit> AssetBundleManager::Load(const std::string& path)
{
    if (path.empty())
        return nullptr;
    auto unit = GetAssetBundleUnit(engine::ToLowerAscii(path));
    if (unit)
        unit->Load(true);
    return unit;
}

void AssetBundleManager::LoadAsync(const std::string& path, AssetBundleUnit::FinishAction finishAction)
{
    auto unit = path.empty() ? nullptr : GetAssetBundleUnit(engine::ToLowerAscii(path));
    if (!unit) {
        if (!path.empty())
            Log::W(kTag, "asset bundle {0} is unknown, nothing to load", path);
        if (finishAction)
            finishAction(nullptr);
        return;
    }
    unit->LoadAsync(true, std::move(finishAction));
}

void AssetBundleManager::Release(const std::string& name, bool unloadAllLoadedObjects)
{
    auto found = _caches.find(engine::ToLowerAscii(name));
    if (found != _caches.end()) {
        auto unit = found->second; // the cache entry goes away with the unload
        Release(unit, unloadAllLoadedObjects);
    }
}

void AssetBundleManager::Release(const std::shared_ptr<AssetBundleUnit>& unit, bool unloadAllLoadedObjects)
{
    if (!unit) {
        Log::W(kTag, "Release asset bundle is null!");
        return;
    }
    // Gives back the reference that a root's Load took on each dependency. They get false whatever
    // the caller asked for, so unloadAllLoadedObjects applies to the named unit alone. With root A
    // and dependency B loaded once, B drops from 1 to 0 and unloads, then A does the same.
    for (auto& dependency : unit->dependencies)
        Release(dependency, false);
    if (--unit->referenceCount <= 0)
        Unload(unit, unloadAllLoadedObjects);
}

void AssetBundleManager::Unload(const std::shared_ptr<AssetBundleUnit>& unitRef, bool unloadAllLoadedObjects)
{
    auto unit = unitRef; // may be the cache's own pointer, erased below
    if (!unit) {
        Log::W(kTag, "Unload asset bundle is null!");
        return;
    }
    // Comparing the pointer as well as the name protects the cache from a unit made elsewhere, for
    // instance by AssetGroupBean::ToUnit, that happens to share a cached unit's name.
    if (auto found = _caches.find(unit->name); found != _caches.end() && found->second == unit)
        _caches.erase(found);
    if (unit->assetBundle)
        unit->assetBundle->Unload(unloadAllLoadedObjects);
    Log::I(kTag, "unload {0}", unit->name);
    // A root that still holds this unit as a dependency must load it again, not find it "loaded".
    unit->assetBundle.reset();
    unit->status = AssetBundleUnit::Status::Init;
    // Unload can also be called directly while loads are still counted; clearing the count makes
    // the next load start from 1.
    unit->referenceCount = 0;
}

std::shared_ptr<AssetBundleUnit> AssetBundleManager::GetAssetBundleUnit(const std::string& name)
{
    if (!_assetBundleConfig)
        return nullptr;
    auto fullName = _assetBundleConfig->GetFullName(name);
    if (fullName.empty())
        return nullptr;
    if (auto found = _caches.find(fullName); found != _caches.end()) {
        // CreateDependencies goes one level deep, so a unit first cached as another's dependency
        // has an empty list. It is filled in once that unit is requested by its own name.
        if (found->second->dependencies.empty())
            found->second->dependencies = CreateDependencies(fullName);
        return found->second;
    }
    return CreateUnit(fullName);
}

std::shared_ptr<AssetBundleUnit> AssetBundleManager::CreateUnit(const std::string& name)
{
    auto unit = std::make_shared<AssetBundleUnit>();
    unit->name = name;
    unit->path = _assetBundleConfig ? _assetBundleConfig->GetFullPath(name) : "";
    unit->dependencies = CreateDependencies(name);
    _caches[name] = unit;
    return unit;
}

std::vector<std::shared_ptr<AssetBundleUnit>> AssetBundleManager::CreateDependencies(const std::string& name)
{
    std::vector<std::shared_ptr<AssetBundleUnit>> units;
    auto names = _assetBundleConfig ? _assetBundleConfig->GetAllDependencies(name) : std::nullopt;
    if (!names)
        return units;
    for (const auto& dependency : *names) {
        // The subscript inserts a null pointer for a new name, and the reference lets the block
        // below fill that entry in place. Two roots that need the same bundle therefore share one
        // unit and one reference count.
        auto& cached = _caches[dependency];
        if (!cached) {
            cached = std::make_shared<AssetBundleUnit>();
            cached->name = dependency;
            cached->path = _assetBundleConfig->GetFullPath(dependency);
        }
        units.push_back(cached);
    }
    return units;
}

}
