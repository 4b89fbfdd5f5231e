#pragma once
#include "engine/core/AsyncOperation.h"
#include "engine/resources/AssetData.h"
#include "engine/resources/AssetLoaders.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AssetBundle;

// A bundle load that completes over frames; the bundle is null when the load failed.
class AssetBundleCreateRequest : public AsyncOperation {
public:
    std::shared_ptr<AssetBundle> assetBundle;
};

// An asset load from a bundle that completes over frames; the asset is null when it failed.
template <typename T> class AssetBundleRequest : public AsyncOperation {
public:
    std::shared_ptr<T> asset;
};

// A bundle of named assets. On disk a bundle is either
//   - a folder: every file is an asset named after its file name without extension, unless the
//     folder holds "bundle.json", {"assets": {"<name>": "<file>" or ["<file>", ...] or "*.png"}};
//   - a JSON file {"assets": {"<name>": <any JSON>}}: each value is an inline asset whose bytes
//     are its JSON text (the main bundle keeps its manifest this way).
// Asset names are matched without regard to case. Main thread only.
class AssetBundle {
public:
    // Null (logged) when there is no bundle at `path` or it does not read.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& path);
    // Completes on a later frame (during the posted actions). Needs a running engine.
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::filesystem::path& path);

    const std::string& GetName() const { return _name; }
    bool Contains(const std::string& assetName) const;
    std::vector<std::string> GetAllAssetNames() const;

    template <typename T> std::shared_ptr<T> LoadAsset(const std::string& assetName)
    {
        auto data = Find(assetName);
        if (!data)
            return nullptr;
        auto asset = AssetLoader<T>::Load(*data);
        if (asset)
            Track(asset);
        return asset;
    }
    // Loads on a later frame; progress goes from 0 to 1 over the frames it takes.
    template <typename T> std::shared_ptr<AssetBundleRequest<T>> LoadAssetAsync(const std::string& assetName)
    {
        auto request = std::make_shared<AssetBundleRequest<T>>();
        PostLoad(
            [self = Weak(), assetName, request] {
                if (auto bundle = self.lock())
                    request->asset = bundle->LoadAsset<T>(assetName);
                request->SetProgress(1);
                request->Complete();
            },
            request);
        return request;
    }

    // Forgets the assets; with `unloadAllLoadedObjects` also destroys the textures loaded from it.
    void Unload(bool unloadAllLoadedObjects);
    bool IsUnloaded() const { return _unloaded; }

private:
    AssetBundle() = default;
    std::optional<AssetData> Find(const std::string& assetName) const;
    std::weak_ptr<AssetBundle> Weak() const { return _self; }
    static void PostLoad(std::function<void()> load, std::shared_ptr<AsyncOperation> operation);
    // Remembers the textures an asset brought, so that a full unload can destroy them.
    void Track(const std::shared_ptr<Texture2D>& texture);
    void Track(const std::shared_ptr<Sprite>& sprite);
    void Track(const std::shared_ptr<SpriteAtlas>& atlas);
    template <typename T> void Track(const std::shared_ptr<T>&) { }

    std::string _name;
    std::map<std::string, AssetData> _assets; // by lower-cased name
    std::vector<std::weak_ptr<Texture2D>> _textures;
    bool _unloaded = false;
    std::weak_ptr<AssetBundle> _self;
};

}
