/*
 * Each concrete constructor creates its own Java instance. This cannot move to the shared base:
 * android_class_name is virtual, and during a base constructor a call would not reach the
 * subclass's override.
 */
#include "ads/networks/FacebookAD_Android.h"

namespace ADSDK::FacebookAD {

FacebookBanner_Android::FacebookBanner_Android(const std::string& adUnitId, PluginAdEvent& events)
{
    CreateJavaInstance(adUnitId, events);
}

FacebookInterstitial_Android::FacebookInterstitial_Android(const std::string& adUnitId, PluginAdEvent& events)
{
    CreateJavaInstance(adUnitId, events);
}

FacebookRewardVideo_Android::FacebookRewardVideo_Android(const std::string& adUnitId, PluginAdEvent& events)
{
    CreateJavaInstance(adUnitId, events);
}

}
