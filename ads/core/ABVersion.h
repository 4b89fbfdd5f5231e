#pragma once
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace ADSDK {

// The placement list an A/B test chose, remembered in the preferences store so the choice
// survives restarts until the configuration's "ABVersion" rises above the stored one or the
// test is turned off.
class ABVersion {
public:
    static constexpr const char* kNameKey = "adsdk_ab_name";
    static constexpr const char* kUpdateTimeKey = "adsdk_ab_update_time";
    static constexpr const char* kConfigNameKey = "adsdk_config_name";
    static constexpr const char* kVersionKey = "adsdk_ab_version";

    // Draws a list from "ABTest" and stores it with the configuration's A/B version; without
    // "ABTest", stores "placements_name" and "update_date". The drawn name, or empty.
    static std::string ParseFromJObject(const nlohmann::ordered_json& config);
    // Running sums of the weights; r in 0..total; the first name whose sum reaches r. Empty
    // when there are no names.
    static std::string SelectABVersionPlacement(const std::vector<std::string>& names, const std::vector<int>& weights);
    // "ABVersion" above 0; otherwise the stored name is cleared.
    static bool IsEnable(const nlohmann::ordered_json& config);
    // The stored choice is still valid for the configuration's "ABVersion"; otherwise cleared.
    static bool CheckVersion(const nlohmann::ordered_json& config);

    static std::string GetABVersionPlacementName(const std::string& def);
    static void SaveABVerionPlacementName(const std::string& name);
    static std::string GetABVersionUpdateTime(const std::string& def);
    static void SaveABVerionUpdateTime(const std::string& time);
    static std::string GetConfigName(); // empty when none was stored
    static void SaveConfigName(const std::string& name);
    static int GetCurrentUseABVersion(); // 0 when none was stored
    static void setCurrentUseABVersion(int version);
};

}
