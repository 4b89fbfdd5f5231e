#pragma once
#include "ads/networks/PluginBridge_Android.h"

#include <memory>
#include <string>

namespace ADSDK::VireoAdsAD {

class VireoAdsBridge_Android : public PluginBridge_Android {
public:
    static constexpr const char* kFacadeClass = "com.vek.vireoads_plugin.AndroidBridge";
    // The helper library's class that records the player's privacy consent for the network.
    static constexpr const char* kConsentPatchClass = "com.example.zem.vireo_android_helper.ConsentPatch";

    static VireoAdsBridge_Android& instance();

    // Starts the network, then hands it the player's consent; the network loads its ads itself.
    void Initialize(const std::string& appID, bool bTestMode);

private:
    VireoAdsBridge_Android();

    static inline std::unique_ptr<VireoAdsBridge_Android> _instance;
};

class VireoAdsBridge {
public:
    static void Initialize(const std::string& appID, bool bTestMode);
};

}
