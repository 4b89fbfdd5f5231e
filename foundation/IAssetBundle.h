#pragma once
#include <optional>
#include <string>
#include <vector>

namespace ResFramework {

// A catalogue of bundles: which exist, their full names, files and dependencies.
class IAssetBundle {
public:
    virtual ~IAssetBundle() = default;
    // Every bundle the named one needs, those needed first; none when the catalogue cannot say.
    virtual std::optional<std::vector<std::string>> GetAllDependencies(const std::string& name) const = 0;
    virtual bool Contain(const std::string& name) const = 0;
    virtual std::string GetFullName(const std::string& name) const = 0; // empty when unknown
    virtual std::string GetFullPath(const std::string& name) const = 0; // empty when unknown
    virtual bool CanDownload(const std::string& name) const = 0;
};

}
