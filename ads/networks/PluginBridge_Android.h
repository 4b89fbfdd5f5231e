#pragma once
#include "engine/java/JavaClass.h"
#include "engine/java/JavaObject.h"

#include <string>

namespace ADSDK {

class BridgeListenerProxy;

// What every network's bridge does across the Java bridge: static calls on the plugin's facade
// class, the current activity first. Made once per network, on the main thread, and kept for
// the process.
class PluginBridge_Android {
public:
    // Makes one Java ad instance reporting to `listener`; gives the plugin's instance id.
    std::string CreateInstance(const std::string& class_name, const std::string& adUnitId,
        const std::shared_ptr<BridgeListenerProxy>& listener);
    void Invoke(
        const std::string& android_class_name, const std::string& instanceUUID, const std::string& android_method);
    // A readiness question: the plugin's boolean; false when the call failed.
    bool InvokeRet(
        const std::string& android_class_name, const std::string& instanceUUID, const std::string& android_method);
    void UnInit() { }

    engine::JavaClass androidBridge;
    engine::JavaObjectRef currentActivity;

protected:
    explicit PluginBridge_Android(std::string facadeClass);
    ~PluginBridge_Android() = default;
};

}
