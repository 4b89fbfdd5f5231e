#pragma once
#include "engine/gfx/Forward.h"
#include "engine/resources/AssetData.h"
#include "engine/resources/Forward.h"

#include <memory>

namespace engine {

// Loaders of the asset types the engine knows. Each returns null when the data is not that type
// (logged by the decoder).
template <> struct AssetLoader<TextAsset> {
    static std::shared_ptr<TextAsset> Load(const AssetData& data);
};
template <> struct AssetLoader<Texture2D> {
    static std::shared_ptr<Texture2D> Load(const AssetData& data);
};
template <> struct AssetLoader<GifAnimation> {
    static std::shared_ptr<GifAnimation> Load(const AssetData& data);
};
template <> struct AssetLoader<Sprite> {
    static std::shared_ptr<Sprite> Load(const AssetData& data);
};
template <> struct AssetLoader<SpriteAtlas> {
    static std::shared_ptr<SpriteAtlas> Load(const AssetData& data);
};
template <> struct AssetLoader<AssetBundleManifest> {
    static std::shared_ptr<AssetBundleManifest> Load(const AssetData& data);
};

}
