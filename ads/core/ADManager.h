#pragma once
#include "ads/core/DevicePlugins.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ADSDK {

class IADGroupSet;
class IADLoadConfig;
class IAdAnalyze;

// The ad SDK's entry point for the game: starts the SDK with its configuration and hands out
// the placements by id. Lives on the scene object "ADSDK" for the whole run; main thread only.
class ADManager : public engine::Component {
public:
    // The manager, made with its scene object on first use.
    static ADManager* GetInstance();

    // Loads a configuration at once when isInitLocalPriority (the cached server copy, else the
    // packaged default) and fetches the server's in the background. abTestGroup is not used, and
    // isUseNewConfigRightNow is always taken as the opposite of isInitLocalPriority. Always true.
    virtual bool Init(const std::string& app, const std::string& appVersion, const std::string& country,
        const std::string& platform, const std::string& defaultConfigName, const std::string& abTestGroup,
        const std::string& mediaSource, std::shared_ptr<IAdAnalyze> adAnalyze,
        std::shared_ptr<IADLoadConfig> loadConfigListener, bool isRelease, bool isFromResource,
        bool isInitLocalPriority, bool isUseNewConfigRightNow)
        = 0;
    // Replaces the placements by those of a configuration text; false when it does not parse or
    // has no usable placement.
    virtual bool InitFromConfigString(const std::string& strConfig, std::shared_ptr<IAdAnalyze> adAnalyze) = 0;
    // The first placement with exactly this id; null when there is none.
    virtual IADGroupSet* GetGroupByID(const std::string& id) = 0;
    virtual void RequestAllADGroupSets() = 0;
    // Appends every placement id.
    virtual void GetAllADGroupSets(std::vector<std::string>& list) = 0;
    // Drops every placement and network setting and stops the SDK's one-second tick.
    virtual void UnInit() = 0;
    // A packaged asset text; none when there is none.
    virtual std::optional<std::string> GetSampleConfigFromStreamAssest(const std::string& fileName) = 0;

    std::unique_ptr<DevicePlugins> devicePlugins;

protected:
    static inline engine::Handle<ADManager> _instance;
};

}
