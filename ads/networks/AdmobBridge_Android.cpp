/*
 * Keeps the single AdMob bridge, built on first use and shared by the ad wrappers, and routes the
 * static AdmobBridge entries to it.
 */
#include "ads/networks/AdmobBridge_Android.h"

namespace ADSDK::AdmobAD {

AdmobBridge_Android::AdmobBridge_Android()
    : PluginBridge_Android(kFacadeClass)
{ }

AdmobBridge_Android& AdmobBridge_Android::instance()
{
    if (!_instance)
        _instance.reset(new AdmobBridge_Android());
    return *_instance;
}

void AdmobBridge_Android::SetTestDeviceID(const std::string& instanceUUID, const std::string& strDeviceID)
{
    androidBridge.CallStatic("AddTestDevice", currentActivity, instanceUUID, strDeviceID);
}

// The app id goes unused; instance() is called for its side effect alone.
void AdmobBridge::InitialApp(const std::string&) { AdmobBridge_Android::instance(); }

void AdmobBridge::AddTestDevice(const std::string& instanceUUID, const std::string& strDeviceID)
{
    AdmobBridge_Android::instance().SetTestDeviceID(instanceUUID, strDeviceID);
}

}
