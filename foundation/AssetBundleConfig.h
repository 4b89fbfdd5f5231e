#pragma once
#include "foundation/LocalAssetBundle.h"

#include <memory>

namespace ResFramework {

// The bundle catalogues; only the packaged one exists.
class AssetBundleConfig {
public:
    void InitLocal();
    // The catalogue that knows the name, or null.
    const IAssetBundle* GetAssetBundleManager(const std::string& name) const;

    std::optional<std::vector<std::string>> GetAllDependencies(const std::string& name) const;
    bool Contain(const std::string& name) const;
    std::string GetFullName(const std::string& name) const;
    std::string GetFullPath(const std::string& name) const;

private:
    std::unique_ptr<LocalAssetBundle> _localAssetBundle;
};

}
