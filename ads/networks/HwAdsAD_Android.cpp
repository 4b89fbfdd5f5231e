/*
 * Each constructor creates its Java instance itself, once the object has its final type. Moved
 * into HwAdsAD_Android, the step would run before the subclass's android_class_name could be
 * reached by a virtual call.
 */
#include "ads/networks/HwAdsAD_Android.h"

namespace ADSDK::AdPlatform::HwAd {

HwAdBanner_Android::HwAdBanner_Android(const std::string& adUnitId, PluginAdEvent& events)
{
    CreateJavaInstance(adUnitId, events);
}

HwAdsplash_Android::HwAdsplash_Android(const std::string& adUnitId, PluginAdEvent& events)
{
    CreateJavaInstance(adUnitId, events);
}

HwAdsInterstitial_Android::HwAdsInterstitial_Android(const std::string& adUnitId, PluginAdEvent& events)
{
    CreateJavaInstance(adUnitId, events);
}

HwAdsRewardVideo_Android::HwAdsRewardVideo_Android(const std::string& adUnitId, PluginAdEvent& events)
{
    CreateJavaInstance(adUnitId, events);
}

}
