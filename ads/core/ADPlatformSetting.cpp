/*
 * Keeps a network's app id at hand from one run to the next. Parsing writes a configured id to the
 * member and the preferences, and GetAppID falls back through the shared table to the preferences.
 * The preference and table keys are both built from the network's name, so a changed name loses
 * the stored values. Unit ids are not held here but asked of the manager.
 */
#include "ads/core/ADPlatformSetting.h"

#include "ads/core/ADConfigUtils.h"
#include "ads/core/ADManagerImpl.h"
#include "ads/core/JsonUtils.h"
#include "engine/storage/PlayerPrefs.h"

#include <nlohmann/json.hpp>

namespace ADSDK {

namespace {

std::string AppIdKey(ADPlatform platform) { return ADConfigUtils::GetADPlatformString(platform) + "_appID"; }

}

void ADPlatformSetting::ParseFromJson(const nlohmann::ordered_json& obj)
{
    auto appId = JsonUtils::getString(obj, "appID", "");
    // A missing or empty id leaves the earlier one in place, both in memory and in the
    // preferences.
    if (!appId.empty()) {
        _appId = appId;
        engine::PlayerPrefs::SetString(AppIdKey(mAdPlatform), appId);
        engine::PlayerPrefs::Save();
    }
    auto appSign = JsonUtils::getString(obj, "appSign", "");
    if (!appSign.empty())
        mAppSign = appSign;
}

std::string ADPlatformSetting::GetAppID()
{
    if (!_appId.empty())
        return _appId;
    // Not copied to _appId, so a later change in the table is still seen.
    auto fromTable = GetADPlatformKeyValue(mAdPlatform, "appID");
    if (!fromTable.empty())
        return fromTable;
    // Kept in _appId, so once the preferences yield an id, later calls return it before they reach
    // the table.
    _appId = engine::PlayerPrefs::GetString(AppIdKey(mAdPlatform), "");
    return _appId;
}

std::optional<std::vector<std::string>> ADPlatformSetting::GetAllTaskID(ADManagerImpl& manager) const
{
    std::vector<std::string> ids;
    manager.GetAllTaskIDs(mAdPlatform, ids);
    // A caller that gets a value can count on at least one id in it.
    if (ids.empty())
        return std::nullopt;
    return ids;
}

void ADPlatformSetting::SetADPlatformKeyValue(ADPlatform platform, const std::string& key, const std::string& value)
{
    g_platformSettings[ADConfigUtils::GetADPlatformString(platform) + "_" + key] = value;
}

std::string ADPlatformSetting::GetADPlatformKeyValue(ADPlatform platform, const std::string& key)
{
    auto found = g_platformSettings.find(ADConfigUtils::GetADPlatformString(platform) + "_" + key);
    return found == g_platformSettings.end() ? std::string() : found->second;
}

}
