/*
 * Builds a map from lower-cased asset name to the files or inline JSON behind it, and answers
 * lookups from that map. Loading a bundle records where its assets are; asset files are read
 * later, when a loader is given the AssetData that Find returns. The async paths wrap the same
 * synchronous load in an action posted to the engine. Textures that come out of loads are tracked
 * weakly, so Unload can destroy those still alive without the bundle keeping them in memory.
 */
#include "engine/resources/AssetBundle.h"

#include "engine/core/AsciiText.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/FileIo.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture2D.h"
#include "engine/resources/SpriteAtlas.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

namespace {

// A file name from a bundle description must stay inside the bundle folder.
bool IsPlainFileName(const std::string& name)
{
    return !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}

// The files a description names: one file, a list, or "*.ext" for every file with that ending.
std::vector<std::filesystem::path> FilesOf(const std::filesystem::path& folder, const nlohmann::json& spec)
{
    std::vector<std::string> names;
    if (spec.is_string())
        names.push_back(spec.get<std::string>());
    else if (spec.is_array())
        for (const auto& item : spec)
            if (item.is_string())
                names.push_back(item.get<std::string>());
    std::vector<std::filesystem::path> files;
    for (const auto& name : names) {
        // The pattern keeps its dot: "*.PNG" becomes ".PNG", then ".png", and so matches both
        // "a.png" and "b.Png".
        if (name.starts_with("*.")) {
            std::vector<std::filesystem::path> matched;
            std::error_code error;
            for (const auto& entry : std::filesystem::directory_iterator(folder, error))
                if (entry.is_regular_file()
                    && ToLowerAscii(entry.path().extension().string()) == ToLowerAscii(name.substr(1)))
                    matched.push_back(entry.path());
            // Directory order is unspecified, so sorting keeps the file order the same from run to
            // run.
            std::sort(matched.begin(), matched.end());
            files.insert(files.end(), matched.begin(), matched.end());
        } else if (IsPlainFileName(name)) {
            // Whether the file exists is not checked here; that is left to the load.
            files.push_back(folder / name);
        }
    }
    return files;
}

}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& path)
{
    std::shared_ptr<AssetBundle> bundle(new AssetBundle());
    // The weak self reference lets LoadAssetAsync queue work without keeping the bundle alive; a
    // strong one would be a cycle that never frees it.
    bundle->_self = bundle;
    bundle->_name = path.filename().string();
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        auto description = path / "bundle.json";
        if (std::filesystem::exists(description, error)) {
            auto text = ReadFileText(description);
            auto json = nlohmann::json::parse(text.value_or(""), nullptr, false);
            if (json.is_discarded() || !json.is_object() || !json.contains("assets") || !json["assets"].is_object()) {
                Debug::LogWarning("resources: " + description.string() + " is not a bundle description");
                return nullptr;
            }
            // Names that differ just in case, such as "Logo" and "logo", share one key, and the
            // later one replaces the earlier. AssetData keeps the name as written.
            for (const auto& [name, spec] : json["assets"].items())
                bundle->_assets[ToLowerAscii(name)] = AssetData { name, FilesOf(path, spec), std::nullopt };
        } else {
            for (const auto& entry : std::filesystem::directory_iterator(path, error))
                if (entry.is_regular_file()) {
                    auto name = entry.path().stem().string();
                    bundle->_assets[ToLowerAscii(name)] = AssetData { name, { entry.path() }, std::nullopt };
                }
        }
        return bundle;
    }
    auto text = ReadFileText(path);
    if (!text) {
        Debug::LogWarning("resources: no asset bundle at " + path.string());
        return nullptr;
    }
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("assets") || !json["assets"].is_object()) {
        Debug::LogWarning("resources: " + path.string() + " is not an asset bundle");
        return nullptr;
    }
    // The stored bytes are JSON text, so a string value keeps its quotes: "hi" is held as four
    // bytes, not two.
    for (const auto& [name, value] : json["assets"].items())
        bundle->_assets[ToLowerAscii(name)] = AssetData { name, {}, value.dump() };
    return bundle;
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::filesystem::path& path)
{
    // Caller and posted action share the request, which completes even when the load returned
    // null, so a waiter checks assetBundle and not just completion.
    auto request = std::make_shared<AssetBundleCreateRequest>();
    PostLoad(
        [path, request] {
            request->assetBundle = LoadFromFile(path);
            request->SetProgress(1);
            request->Complete();
        },
        request);
    return request;
}

void AssetBundle::PostLoad(std::function<void()> load, std::shared_ptr<AsyncOperation> operation)
{
    // Progress stands at one half while the action is queued; the action itself sets it to 1.
    operation->SetProgress(0.5f);
    Engine::Current().Post(std::move(load));
}

bool AssetBundle::Contains(const std::string& assetName) const { return Find(assetName).has_value(); }

std::vector<std::string> AssetBundle::GetAllAssetNames() const
{
    std::vector<std::string> names;
    for (const auto& [key, data] : _assets)
        names.push_back(data.name);
    return names;
}

// Returns a copy, so the data stays usable if the bundle is unloaded afterwards.
std::optional<AssetData> AssetBundle::Find(const std::string& assetName) const
{
    if (_unloaded)
        return std::nullopt;
    auto found = _assets.find(ToLowerAscii(assetName));
    if (found == _assets.end())
        return std::nullopt;
    return found->second;
}

// Unloading is final, since nothing resets the flag. The tracked list is cleared either way, so a
// call with false followed by one with true destroys no textures.
void AssetBundle::Unload(bool unloadAllLoadedObjects)
{
    _unloaded = true;
    _assets.clear();
    if (unloadAllLoadedObjects)
        for (auto& weak : _textures)
            if (auto texture = weak.lock())
                texture->Destroy();
    _textures.clear();
}

void AssetBundle::Track(const std::shared_ptr<Texture2D>& texture) { _textures.push_back(texture); }

void AssetBundle::Track(const std::shared_ptr<Sprite>& sprite) { Track(sprite->GetTexture()); }

// An atlas is tracked through the texture of each of its sprites.
void AssetBundle::Track(const std::shared_ptr<SpriteAtlas>& atlas)
{
    for (const auto& [name, sprite] : atlas->GetSprites())
        Track(sprite);
}

}
