/*
 * Sends Facebook's network-wide settings to Java through a single bridge object, made on demand.
 * FacebookBridge is the short way in and forwards to that object.
 */
#include "ads/networks/FacebookBridge_Android.h"

#include "ads/core/ADSDK_Android_Helper.h"

namespace ADSDK::FacebookAD {

FacebookBridge_Android::FacebookBridge_Android()
    : PluginBridge_Android(kFacadeClass)
{ }

FacebookBridge_Android& FacebookBridge_Android::instance()
{
    // Uses new because the constructor is private, out of reach of std::make_unique.
    if (!_instance)
        _instance.reset(new FacebookBridge_Android());
    return *_instance;
}

void FacebookBridge_Android::SetTestDeviceID(const std::string& strDeviceID)
{
    // A static Java call, so it needs no ad instance.
    androidBridge.CallStatic("addTestDevice", currentActivity, strDeviceID);
}

// Reads the id from the helper, not the one last passed to SetTestDeviceID.
std::string FacebookBridge_Android::GetTestDeviceID() { return ADSDK_Android_Helper::GetFacebookTestDeviceID(); }

void FacebookBridge::AddTestDevice(const std::string& strDeviceID)
{
    FacebookBridge_Android::instance().SetTestDeviceID(strDeviceID);
}

}
