/*
 * Answers questions about bundle names by passing them to one local catalogue. The queries go
 * through GetAssetBundleManager, so before InitLocal every name counts as unknown.
 */
#include "foundation/AssetBundleConfig.h"

namespace ResFramework {

void AssetBundleConfig::InitLocal()
{
    if (!_localAssetBundle)
        _localAssetBundle = std::make_unique<LocalAssetBundle>();
}

const IAssetBundle* AssetBundleConfig::GetAssetBundleManager(const std::string& name) const
{
    // The null test comes first, so a lookup before InitLocal gives null. The pointer returned
    // stays owned by this object.
    return _localAssetBundle && _localAssetBundle->Contain(name) ? _localAssetBundle.get() : nullptr;
}

std::optional<std::vector<std::string>> AssetBundleConfig::GetAllDependencies(const std::string& name) const
{
    auto* catalogue = GetAssetBundleManager(name);
    return catalogue ? catalogue->GetAllDependencies(name) : std::nullopt;
}

bool AssetBundleConfig::Contain(const std::string& name) const { return GetAssetBundleManager(name) != nullptr; }

std::string AssetBundleConfig::GetFullName(const std::string& name) const
{
    auto* catalogue = GetAssetBundleManager(name);
    // The empty string marks an unknown name; AssetBundleManager::GetAssetBundleUnit tests for it
    // before making a unit.
    return catalogue ? catalogue->GetFullName(name) : "";
}

std::string AssetBundleConfig::GetFullPath(const std::string& name) const
{
    auto* catalogue = GetAssetBundleManager(name);
    return catalogue ? catalogue->GetFullPath(name) : "";
}

}
