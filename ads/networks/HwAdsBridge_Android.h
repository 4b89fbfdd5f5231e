/*
 * Declares a lazily made singleton bridge that binds the shared plugin calls to one Java facade
 * class; starting the network from here does nothing.
 */
#pragma once
#include "ads/networks/PluginBridge_Android.h"

#include <memory>
#include <string>

namespace ADSDK::HwAdsAD {

class HwAdsBridge_Android : public PluginBridge_Android {
public:
    static constexpr const char* kFacadeClass = "com.vek.hw_plugin.AndroidBridge";

    static HwAdsBridge_Android& instance();

    // The plugin starts itself from its own manifest entries.
    void Initialize(const std::string&, const std::string&, bool) { }

private:
    // Private, so instance() is the only way to make one.
    HwAdsBridge_Android();

    static inline std::unique_ptr<HwAdsBridge_Android> _instance;
};

}
