/*
 * Creates the Java object for each BuAd format as its wrapper is built. Each concrete constructor
 * makes the call itself, at the point where virtual calls reach its own android_class_name.
 */
#include "ads/networks/BuAdsAD_Android.h"

namespace ADSDK::AdPlatform::BuAd {

BuAdBanner_Android::BuAdBanner_Android(const std::string& adUnitId, PluginAdEvent& events)
{
    CreateJavaInstance(adUnitId, events);
}

BuAdSplash_Android::BuAdSplash_Android(const std::string& adUnitId, PluginAdEvent& events)
{
    CreateJavaInstance(adUnitId, events);
}

BuAdsInterstitial_Android::BuAdsInterstitial_Android(const std::string& adUnitId, PluginAdEvent& events)
{
    CreateJavaInstance(adUnitId, events);
}

BuAdsRewardVideo_Android::BuAdsRewardVideo_Android(const std::string& adUnitId, PluginAdEvent& events)
{
    CreateJavaInstance(adUnitId, events);
}

}
