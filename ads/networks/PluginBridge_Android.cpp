/*
 * Carries ad calls to a plugin's Java facade through static methods, passing the activity captured
 * at construction. CreateInstance gives the id that Invoke and InvokeRet later use, together with
 * the Java class name, to pick the ad instance.
 */
#include "ads/networks/PluginBridge_Android.h"

#include "ads/networks/BridgeListenerProxy.h"

namespace ADSDK {

PluginBridge_Android::PluginBridge_Android(std::string facadeClass)
    : androidBridge(std::move(facadeClass))
    , currentActivity(engine::GetJavaCurrentActivity())
{ }

std::string PluginBridge_Android::CreateInstance(
    const std::string& class_name, const std::string& adUnitId, const std::shared_ptr<BridgeListenerProxy>& listener)
{
    // The listener is passed as its JavaProxy base, the type the Java call layer takes for a
    // callback object.
    return androidBridge.CallStatic<std::string>(
        "CreateInstance", currentActivity, class_name, adUnitId, std::static_pointer_cast<engine::JavaProxy>(listener));
}

void PluginBridge_Android::Invoke(
    const std::string& android_class_name, const std::string& instanceUUID, const std::string& android_method)
{
    androidBridge.CallStatic("Invoke", currentActivity, android_class_name, instanceUUID, android_method);
}

bool PluginBridge_Android::InvokeRet(
    const std::string& android_class_name, const std::string& instanceUUID, const std::string& android_method)
{
    // The answer comes back as a Java object rather than a boolean, so a second facade call,
    // toBool, unpacks it. Keeping the two apart also lets a failed call be told from a real
    // answer.
    auto answer
        = androidBridge.InvokeStatic("Invoke", { currentActivity, android_class_name, instanceUUID, android_method });
    if (!answer)
        return false; // the plugin threw; the failed call was logged
    return androidBridge.CallStatic<bool>("toBool", *answer);
}

}
