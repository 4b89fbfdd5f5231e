/*
 * Builds the Java side of each AdMob ad as its wrapper is constructed, and passes test device ids
 * to the shared bridge under the ad's instance id.
 */
#include "ads/networks/AdmobAD_Android.h"

namespace ADSDK::AdmobAD {

AdmobBanner_Android::AdmobBanner_Android(const std::string& adUnitId, PluginAdEvent& events)
{
    // Done here and not in the base constructor, where a virtual call would not yet reach this
    // class's android_class_name.
    CreateJavaInstance(adUnitId, events);
}

AdmobInterstitial_Android::AdmobInterstitial_Android(const std::string& adUnitId, PluginAdEvent& events)
{
    CreateJavaInstance(adUnitId, events);
}

void AdmobInterstitial_Android::AddTestDevice(const std::string& strTestDeviceID)
{
    AdmobBridge_Android::instance().SetTestDeviceID(instanceUUID, strTestDeviceID);
}

AdmobRewardVideo_Android::AdmobRewardVideo_Android(const std::string& adUnitId, PluginAdEvent& events)
{
    CreateJavaInstance(adUnitId, events);
}

void AdmobRewardVideo_Android::AddTestDevice(const std::string& strTestDeviceID)
{
    AdmobBridge_Android::instance().SetTestDeviceID(instanceUUID, strTestDeviceID);
}

}
