#pragma once
#include <map>
#include <string>
#include <vector>

namespace engine {

// The dependency list of a set of bundles, kept in the main bundle as "assetbundlemanifest".
class AssetBundleManifest {
public:
    explicit AssetBundleManifest(std::map<std::string, std::vector<std::string>> dependencies)
        : _dependencies(std::move(dependencies))
    { }

    std::vector<std::string> GetAllAssetBundles() const;
    // Every bundle `bundleName` needs, directly or not, each once, those needed first before
    // those that need them. Empty for an unknown name.
    std::vector<std::string> GetAllDependencies(const std::string& bundleName) const;
    std::vector<std::string> GetDirectDependencies(const std::string& bundleName) const;

private:
    std::map<std::string, std::vector<std::string>> _dependencies;
};

}
