/*
 * Answers questions about the packaged bundles from two tables read once in the constructor: the
 * dependency manifest and the map of short to full names. Either can fail to load without stopping
 * the other, so each lookup checks what it needs. GetFullName is the base of the rest: Contain,
 * GetFullPath and GetAllDependencies resolve the name through it and take an empty result as
 * unknown.
 */
#include "foundation/LocalAssetBundle.h"

#include "engine/core/Application.h"
#include "engine/resources/AssetBundle.h"
#include "engine/resources/AssetBundleManifest.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "foundation/CsvUtil.h"
#include "foundation/Log.h"

namespace ResFramework {

namespace {
constexpr BaseFramework::LogTag::Named kTag { "LocalAssetBundle" };
}

LocalAssetBundle::LocalAssetBundle()
{
    using BaseFramework::Log;
    auto mainBundle = engine::AssetBundle::LoadFromFile(engine::Application::GetStreamingAssetsPath() / MAIN_BUNDLE);
    if (!mainBundle) {
        Log::W(kTag, "local main asset bundle miss!");
    } else {
        _manifest = mainBundle->LoadAsset<engine::AssetBundleManifest>(MANIFEST);
        if (!_manifest)
            Log::W(kTag, "local asset bundle manifest is null!");
    }

    auto info = engine::Resources::Load<engine::TextAsset>(LOCAL_INFO_NAME);
    auto rows = info ? BaseFramework::CsvUtil::LoadCsv(info->GetText()) : std::nullopt;
    if (!rows || rows->empty()) {
        Log::W(kTag, "Local asset bundle info is null, Please check <LocalInfo> file!");
        return;
    }
    // Created only once there are rows, so an unset map means that the list could not be loaded.
    _localAssetBundleNames.emplace();
    for (const auto& row : *rows)
        if (row.size() >= 2)
            (*_localAssetBundleNames)[row[0]] = row[1];
}

bool LocalAssetBundle::Contain(const std::string& name) const { return !GetFullName(name).empty(); }

std::string LocalAssetBundle::GetFullName(const std::string& name) const
{
    if (name.empty() || !_localAssetBundleNames || _localAssetBundleNames->empty())
        return "";
    if (auto found = _localAssetBundleNames->find(name); found != _localAssetBundleNames->end())
        return found->second;
    // The name may already be a full one. With a row "ui,ui_01", both "ui" and "ui_01" give
    // "ui_01"; the short names are tried first, and this fallback scans the whole map.
    for (const auto& [shortName, fullName] : *_localAssetBundleNames)
        if (fullName == name)
            return fullName;
    return "";
}

std::string LocalAssetBundle::GetFullPath(const std::string& name) const
{
    auto fullName = GetFullName(name);
    if (fullName.empty())
        return "";
    return (engine::Application::GetStreamingAssetsPath() / fullName).string();
}

std::optional<std::vector<std::string>> LocalAssetBundle::GetAllDependencies(const std::string& name) const
{
    auto fullName = GetFullName(name);
    // No value means a missing manifest or an unknown name.
    if (!_manifest || fullName.empty())
        return std::nullopt;
    return _manifest->GetAllDependencies(fullName);
}

}
