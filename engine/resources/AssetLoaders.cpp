/*
 * Turns the files or inline bytes behind a named asset into typed objects. Text, texture, GIF and
 * manifest loaders start from ReadBytes, so they see one file at most, while the atlas loader
 * walks the whole file list itself. Sprites go through the texture loader, and failures travel up
 * as null.
 */
#include "engine/resources/AssetLoaders.h"

#include "engine/core/Debug.h"
#include "engine/core/FileIo.h"
#include "engine/gfx/Gif.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture2D.h"
#include "engine/resources/AssetBundleManifest.h"
#include "engine/resources/SpriteAtlas.h"
#include "engine/resources/TextAsset.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

std::shared_ptr<Texture2D> DecodeTexture(const std::string& bytes)
{
    // The span only views `bytes`, so the string has to stay alive until decoding returns.
    auto image = DecodeImage(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    return image ? Texture2D::FromImage(*image) : nullptr;
}

}

std::shared_ptr<TextAsset> AssetLoader<TextAsset>::Load(const AssetData& data)
{
    auto bytes = data.ReadBytes();
    return bytes ? std::make_shared<TextAsset>(data.name, std::move(*bytes)) : nullptr;
}

std::shared_ptr<Texture2D> AssetLoader<Texture2D>::Load(const AssetData& data)
{
    auto bytes = data.ReadBytes();
    return bytes ? DecodeTexture(*bytes) : nullptr;
}

std::shared_ptr<GifAnimation> AssetLoader<GifAnimation>::Load(const AssetData& data)
{
    auto bytes = data.ReadBytes();
    if (!bytes)
        return nullptr;
    auto decoded = DecodeGif(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
    return decoded ? std::make_shared<GifAnimation>(std::move(*decoded)) : nullptr;
}

std::shared_ptr<Sprite> AssetLoader<Sprite>::Load(const AssetData& data)
{
    auto texture = AssetLoader<Texture2D>::Load(data);
    return texture ? Sprite::Create(texture) : nullptr;
}

std::shared_ptr<SpriteAtlas> AssetLoader<SpriteAtlas>::Load(const AssetData& data)
{
    // An asset held as inline bytes has no files and so cannot become an atlas.
    if (data.files.empty())
        return nullptr;
    auto atlas = std::make_shared<SpriteAtlas>();
    for (const auto& file : data.files) {
        auto bytes = ReadFileText(file);
        auto texture = bytes ? DecodeTexture(*bytes) : nullptr;
        // An unreadable or undecodable image is skipped, so the atlas may hold fewer sprites than
        // files, or none, and still be non-null. Sprites are named by stem: "ui/star.png" is added
        // as "star".
        if (texture)
            atlas->Add(file.stem().string(), Sprite::Create(texture));
    }
    return atlas;
}

// {"<bundle>": ["<dependency>", ...], ...}
std::shared_ptr<AssetBundleManifest> AssetLoader<AssetBundleManifest>::Load(const AssetData& data)
{
    auto bytes = data.ReadBytes();
    // With exceptions turned off by the last argument, malformed text yields a discarded value,
    // tested below.
    auto json = nlohmann::json::parse(bytes.value_or(""), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Debug::LogWarning("resources: " + data.name + " is not a bundle manifest");
        return nullptr;
    }
    std::map<std::string, std::vector<std::string>> dependencies;
    for (const auto& [name, list] : json.items()) {
        // Creating the entry before checking the list keeps bundles without dependencies known:
        // {"a": ["b", 3], "c": null} gives a -> [b] and c -> [].
        auto& entry = dependencies[name];
        if (list.is_array())
            for (const auto& dependency : list)
                if (dependency.is_string())
                    entry.push_back(dependency.get<std::string>());
    }
    return std::make_shared<AssetBundleManifest>(std::move(dependencies));
}

}
