/*
 * Picks the placement list name the SDK works with and keeps that choice in PlayerPrefs; the class
 * itself holds no state. ParseFromJObject either makes a weighted draw from "ABTest" or takes over
 * the fixed name, and stores the result through the Save methods. IsEnable and CheckVersion look
 * like plain checks but also wipe the stored name when they answer false. Wiping writes an empty
 * string and leaves the stored A/B version as it was.
 */
#include "ads/core/ABVersion.h"

#include "ads/core/ADRandom.h"
#include "ads/core/ADSDKLog.h"
#include "ads/core/JsonUtils.h"
#include "engine/storage/PlayerPrefs.h"

#include <nlohmann/json.hpp>

namespace ADSDK {

std::string ABVersion::ParseFromJObject(const nlohmann::ordered_json& config)
{
    auto abTest = config.is_object() ? config.find("ABTest") : config.end();
    // Without a test the stored A/B version is not touched, and a missing or empty field leaves
    // its earlier stored value in place.
    if (abTest == config.end()) {
        auto name = JsonUtils::getString(config, "placements_name", "");
        if (!name.empty())
            SaveABVerionPlacementName(name);
        auto updateTime = JsonUtils::getString(config, "update_date", "");
        if (!updateTime.empty())
            SaveABVerionUpdateTime(updateTime);
        return {};
    }
    std::vector<std::string> names;
    std::vector<int> weights;
    if (abTest->is_object()) {
        for (const auto& [name, value] : abTest->items()) {
            int weight = JsonUtils::getInt(*abTest, name, 0);
            // Leaving out weights of 0 or less keeps the running sums in the draw strictly rising.
            if (weight > 0) {
                names.push_back(name);
                weights.push_back(weight);
            }
        }
    }
    auto pick = SelectABVersionPlacement(names, weights);
    if (!pick.empty())
        SaveABVerionPlacementName(pick);
    // Stored even when nothing was drawn, so CheckVersion accepts this same configuration
    // afterwards.
    setCurrentUseABVersion(JsonUtils::getInt(config, "ABVersion", 0));
    return pick;
}

std::string ABVersion::SelectABVersionPlacement(const std::vector<std::string>& names, const std::vector<int>& weights)
{
    size_t count = std::min(names.size(), weights.size());
    if (count == 0)
        return {};
    std::vector<long long> sums;
    long long total = 0;
    for (size_t i = 0; i < count; ++i)
        sums.push_back(total += weights[i]);
    // Weights 30 and 70 give sums 30 and 100: r = 30 picks the first name, r = 31 the second. The
    // total is added up as long long and capped, so the cast to int cannot overflow.
    int r = ADRandom::Range(0, static_cast<int>(std::min<long long>(total, INT32_MAX)));
    for (size_t i = 0; i < count; ++i)
        if (sums[i] >= r)
            return names[i];
    return names.back();
}

bool ABVersion::IsEnable(const nlohmann::ordered_json& config)
{
    if (JsonUtils::getInt(config, "ABVersion", 0) > 0)
        return true;
    SaveABVerionPlacementName("");
    return false;
}

bool ABVersion::CheckVersion(const nlohmann::ordered_json& config)
{
    // An equal version keeps the choice: stored 3 passes for a configuration with 3 and is reset
    // by one with 4.
    if (GetCurrentUseABVersion() >= JsonUtils::getInt(config, "ABVersion", 0))
        return true;
    ADSDKLog::Log("[abTest]配置文件abVersion版本高于当前, 重置abTest");
    SaveABVerionPlacementName("");
    return false;
}

std::string ABVersion::GetABVersionPlacementName(const std::string& def)
{
    return engine::PlayerPrefs::GetString(kNameKey, def);
}

void ABVersion::SaveABVerionPlacementName(const std::string& name) { engine::PlayerPrefs::SetString(kNameKey, name); }

std::string ABVersion::GetABVersionUpdateTime(const std::string& def)
{
    return engine::PlayerPrefs::GetString(kUpdateTimeKey, def);
}

void ABVersion::SaveABVerionUpdateTime(const std::string& time)
{
    engine::PlayerPrefs::SetString(kUpdateTimeKey, time);
}

std::string ABVersion::GetConfigName() { return engine::PlayerPrefs::GetString(kConfigNameKey, ""); }

void ABVersion::SaveConfigName(const std::string& name) { engine::PlayerPrefs::SetString(kConfigNameKey, name); }

int ABVersion::GetCurrentUseABVersion() { return engine::PlayerPrefs::GetInt(kVersionKey, 0); }

void ABVersion::setCurrentUseABVersion(int version) { engine::PlayerPrefs::SetInt(kVersionKey, version); }

}
