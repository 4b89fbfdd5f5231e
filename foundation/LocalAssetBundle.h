#pragma once
#include "engine/resources/Forward.h"
#include "foundation/IAssetBundle.h"

#include <map>
#include <memory>
#include <optional>

namespace ResFramework {

// The bundles packaged with the game, in the streaming-assets folder: the main bundle
// "StreamingAssets" holds the dependency manifest, and the packaged CSV resource
// "AssetBundleSetting/localAssetName" maps short names to full bundle names (one "short,full"
// row each; later rows win).
class LocalAssetBundle : public IAssetBundle {
public:
    static constexpr const char* LOCAL_INFO_NAME = "AssetBundleSetting/localAssetName";
    static constexpr const char* MAIN_BUNDLE = "StreamingAssets";
    static constexpr const char* MANIFEST = "assetbundlemanifest";

    LocalAssetBundle();

    std::optional<std::vector<std::string>> GetAllDependencies(const std::string& name) const override;
    bool Contain(const std::string& name) const override;
    std::string GetFullName(const std::string& name) const override;
    std::string GetFullPath(const std::string& name) const override;
    bool CanDownload(const std::string&) const override { return false; }

private:
    std::shared_ptr<engine::AssetBundleManifest> _manifest;
    std::optional<std::map<std::string, std::string>> _localAssetBundleNames;
};

}
