// The bundle dependency manifest; every bundle it names has its dependencies resolved, cycles included.
#include "engine/resources/AssetBundleManifest.h"
#include "engine/resources/AssetLoaders.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::SilenceConsole();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::AssetData asset { "assetbundlemanifest", {}, std::string(fuzz::Text(data, size)) };
    auto manifest = engine::AssetLoader<engine::AssetBundleManifest>::Load(asset);
    if (!manifest)
        return 0;
    for (const auto& name : manifest->GetAllAssetBundles())
        manifest->GetAllDependencies(name);
    return 0;
}
