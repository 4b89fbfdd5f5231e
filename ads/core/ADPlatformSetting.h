#pragma once
#include "ads/core/ADEnums.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ADSDK {

class ADManagerImpl;

// One network's settings from the configuration's "platformCfg": its app id and signature and
// whatever the network needs to start. Each network's subclass starts the network once.
class ADPlatformSetting {
public:
    explicit ADPlatformSetting(ADPlatform platform)
        : mAdPlatform(platform)
    { }
    virtual ~ADPlatformSetting() = default;

    // Starts the network; false when it cannot start (it is tried again at the next request).
    virtual bool Init(ADManagerImpl& manager) = 0;
    // "appID" (also remembered in the preferences, so a later configuration without one still
    // starts the network) and "appSign"; subclasses read their own keys after these.
    virtual void ParseFromJson(const nlohmann::ordered_json& obj);
    virtual std::string GetTestDeviceID() { return {}; }
    virtual void OnUnInit(ADManagerImpl&) { }

    ADPlatform GetADPlatform() const { return mAdPlatform; }
    // The configured app id; else the key-value table's; else the remembered one.
    std::string GetAppID();
    std::string GetAppSign() const { return mAppSign; }
    // The unit ids of this network over every placement; none when there are none.
    std::optional<std::vector<std::string>> GetAllTaskID(ADManagerImpl& manager) const;

    static void SetADPlatformKeyValue(ADPlatform platform, const std::string& key, const std::string& value);
    // Empty when not set.
    static std::string GetADPlatformKeyValue(ADPlatform platform, const std::string& key);

    // Network name + "_" + key -> value; nothing in the game fills it.
    static inline std::map<std::string, std::string> g_platformSettings;

protected:
    ADPlatform mAdPlatform;
    std::string _appId;
    std::string mAppSign;
};

}
