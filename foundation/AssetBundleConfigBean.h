#pragma once
#include "foundation/AssetGroupBean.h"

#include <string>
#include <vector>

namespace ResFramework {

// A bundle server's description of its groups.
class AssetBundleConfigBean {
public:
    std::string version;
    bool encrypt = false;
    std::vector<AssetGroupBean> assetGroups;
};

}
