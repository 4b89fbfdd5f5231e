#pragma once
#include "foundation/AssetGroupBean.h"

namespace ResFramework {

// A downloaded group and the version it was downloaded at.
class CacheAssetGroupBean : public AssetGroupBean {
public:
    std::string currentVersion;
};

}
