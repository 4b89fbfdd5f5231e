#include "ads/networks/PluginAD_Android.h"

namespace ADSDK {

PluginAD_Android::~PluginAD_Android()
{
    // The plugin may report on this instance later; its events then go nowhere.
    if (listener)
        listener->Detach();
}

void PluginAD_Android::CreateJavaInstance(const std::string& adUnitId, PluginAdEvent& events)
{
    listener = BridgeListenerProxyFactory::CreateInstance(events);
    instanceUUID = _bridge.CreateInstance(android_class_name(), adUnitId, listener);
}

void PluginAD_Android::Send(const std::string& method) { _bridge.Invoke(android_class_name(), instanceUUID, method); }

bool PluginAD_Android::Ask(const std::string& method)
{
    return _bridge.InvokeRet(android_class_name(), instanceUUID, method);
}

}
