#pragma once
#include "ads/networks/PluginBridge_Android.h"

#include <memory>
#include <string>

namespace ADSDK::BuAdsAD {

class BuAdsBridge_Android : public PluginBridge_Android {
public:
    static constexpr const char* kFacadeClass = "com.vek.buad_plugin.AndroidBridge";

    static BuAdsBridge_Android& instance();

    // The plugin starts itself from its own manifest entries.
    void Initialize(const std::string&, const std::string&, bool) { }

private:
    BuAdsBridge_Android();

    static inline std::unique_ptr<BuAdsBridge_Android> _instance;
};

}

namespace ADSDK::AdPlatform::BuAd {

// The entries the network settings start BuAd with; the Huawei one shares the namespace.
class BuAdsBridge {
public:
    static void Initialize(const std::string& appID, const std::string& name, bool bTestMode);
};

class HwAdsBridge {
public:
    static void Initialize(const std::string& appID, const std::string& name, bool bTestMode);
};

}
