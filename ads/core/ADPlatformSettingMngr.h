#pragma once
#include "ads/core/ADPlatformSetting.h"

#include <functional>
#include <map>
#include <memory>

namespace ADSDK {

// Makes the settings object of a network. The network library registers one maker per network
// when the game wires the SDK up; a network without one needs no start.
class ADPlatformSettingCreator {
public:
    using Maker = std::function<std::unique_ptr<ADPlatformSetting>()>;

    // Null for a network without a settings class.
    static std::unique_ptr<ADPlatformSetting> CreatePlatformSetting(ADPlatform platform);
    // A null maker removes the network's.
    static void SetMaker(ADPlatform platform, Maker maker);
};

// The manager's settings objects, one per network, made on first need.
class ADPlatformSettingMngr {
public:
    // The network's object; when there is none and bCreateIfNoExist, a new one (kept when the
    // network has a settings class). Null otherwise.
    ADPlatformSetting* GetPlatformSetting(ADPlatform platform, bool bCreateIfNoExist);
    // Every object's OnUnInit, then all are dropped.
    void OnUnInit(ADManagerImpl& manager);

private:
    std::map<ADPlatform, std::unique_ptr<ADPlatformSetting>> mADPlatformSettings;
};

}
