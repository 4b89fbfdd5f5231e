#pragma once
#include "engine/core/AsyncOperation.h"
#include "engine/core/Engine.h"
#include "engine/resources/AssetData.h"
#include "engine/resources/AssetLoaders.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {

// A resource load that completes on a later frame; the asset is null when it failed.
template <typename T> class ResourceRequest : public AsyncOperation {
public:
    std::shared_ptr<T> asset;
};

// Packaged resources by name, under Application::GetDataPath(). A name is a path without
// extension ("AppSetting/AppSetting"): it names the file of that stem in that folder, a folder
// of that name (all its files, for an atlas), or what "resources.json" at the top maps it to
// ({"AppSetting/AppSetting": "settings/AppSetting.json"}). Names that leave the folder (absolute,
// "..") find nothing. Main thread for the typed loads; Find is safe anywhere.
namespace Resources {
std::optional<AssetData> Find(const std::string& name);

template <typename T> std::shared_ptr<T> Load(const std::string& name)
{
    auto data = Find(name);
    return data ? AssetLoader<T>::Load(*data) : nullptr;
}

template <typename T> std::shared_ptr<ResourceRequest<T>> LoadAsync(const std::string& name)
{
    auto request = std::make_shared<ResourceRequest<T>>();
    Engine::Current().Post([name, request] {
        request->asset = Load<T>(name);
        request->SetProgress(1);
        request->Complete();
    });
    return request;
}
}

}
