/*
 * Turns a list of asset names into units with file paths, outside AssetBundleManager's cache and
 * not yet loaded.
 */
#include "foundation/AssetGroupBean.h"

#include "engine/core/Application.h"

namespace ResFramework {

std::shared_ptr<AssetBundleUnit> AssetGroupBean::ToUnit() const
{
    if (assets.empty())
        return nullptr;
    auto folder = engine::Application::GetPersistentDataPath().string();
    auto unit = std::make_shared<AssetBundleUnit>();
    unit->name = assets.front();
    unit->path = folder + "/" + unit->name;
    // Assets a, b and c give unit a with dependencies b and c, in that order.
    for (size_t i = 1; i < assets.size(); ++i) {
        auto dependency = std::make_shared<AssetBundleUnit>();
        dependency->name = assets[i];
        dependency->path = folder + "/" + assets[i];
        unit->dependencies.push_back(dependency);
    }
    return unit;
}

}
