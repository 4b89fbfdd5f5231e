#pragma once
#include "ads/networks/PluginBridge_Android.h"

#include <memory>
#include <string>

namespace ADSDK::AdmobAD {

class AdmobBridge_Android : public PluginBridge_Android {
public:
    static constexpr const char* kFacadeClass = "com.vek.admob_plugin.AndroidBridge";

    static AdmobBridge_Android& instance();

    void SetTestDeviceID(const std::string& instanceUUID, const std::string& strDeviceID);
    void InitialApp(const std::string&) { }
    void EnableAdLog(bool) { }

private:
    AdmobBridge_Android();

    static inline std::unique_ptr<AdmobBridge_Android> _instance;
};

// The entries the network settings start AdMob with.
class AdmobBridge {
public:
    // Makes the bridge, and with it the facade class and the activity; nothing else.
    static void InitialApp(const std::string& appID);
    static void AddTestDevice(const std::string& instanceUUID, const std::string& strDeviceID);
};

}
