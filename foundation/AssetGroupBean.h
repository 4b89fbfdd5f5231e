#pragma once
#include "foundation/AssetBundleUnit.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ResFramework {

// A group of downloadable bundles, as a bundle server would describe it.
class AssetGroupBean {
public:
    // A unit for the first asset, in the persistent data folder, with one dependency unit per
    // further asset; null for an empty group.
    std::shared_ptr<AssetBundleUnit> ToUnit() const;

    std::string name;
    int64_t totalSize = 0;
    std::vector<std::string> assets;
};

}
