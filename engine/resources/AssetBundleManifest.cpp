/*
 * Answers dependency questions from a map of bundle name to direct dependencies; the full list
 * comes from a recursive walk over it.
 */
#include "engine/resources/AssetBundleManifest.h"

#include <set>

namespace engine {

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const
{
    std::vector<std::string> names;
    for (const auto& [name, dependencies] : _dependencies)
        names.push_back(name);
    return names;
}

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(const std::string& bundleName) const
{
    auto found = _dependencies.find(bundleName);
    return found == _dependencies.end() ? std::vector<std::string> {} : found->second;
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(const std::string& bundleName) const
{
    std::vector<std::string> ordered;
    std::set<std::string> visiting, done;
    // Depth first, so a bundle comes after everything it needs; a cycle is cut where it closes.
    auto visit = [&](auto& self, const std::string& name) -> void {
        // Names in done are already listed and names in visiting are still open further up, so
        // both end the walk. If A needs B and C, and B needs C, the walk for A lists C, then B,
        // and skips the second C.
        if (done.count(name) || !visiting.insert(name).second)
            return;
        for (const auto& dependency : GetDirectDependencies(name))
            self(self, dependency);
        visiting.erase(name);
        done.insert(name);
        if (name != bundleName)
            ordered.push_back(name);
    };
    visit(visit, bundleName);
    return ordered;
}

}
