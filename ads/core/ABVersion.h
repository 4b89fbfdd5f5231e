#pragma once
#include <string>

namespace ADSDK {

// The placement list an A/B test chose, remembered in the preferences store so the choice
// survives restarts. These are the stored read-outs; the choice itself is made where the ad
// configuration is parsed.
class ABVersion {
public:
    static constexpr const char* kNameKey = "adsdk_ab_name";
    static constexpr const char* kUpdateTimeKey = "adsdk_ab_update_time";
    static constexpr const char* kVersionKey = "adsdk_ab_version";

    static std::string GetABVersionPlacementName(const std::string& def);
    static void SaveABVerionPlacementName(const std::string& name);
    static std::string GetABVersionUpdateTime(const std::string& def);
    static int GetCurrentUseABVersion(); // 0 when none was stored
};

}
