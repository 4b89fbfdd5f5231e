/*
 * Creates the Java ad from each concrete constructor, because the virtual class name does not
 * resolve to the concrete class any earlier.
 */
#include "ads/networks/VireoAdsAD_Android.h"

namespace ADSDK::VireoAdsAD {

VireoAdsInterstitial_Android::VireoAdsInterstitial_Android(const std::string& adUnitId, PluginAdEvent& events)
{
    CreateJavaInstance(adUnitId, events);
}

VireoAdsRewardVideo_Android::VireoAdsRewardVideo_Android(const std::string& adUnitId, PluginAdEvent& events)
{
    CreateJavaInstance(adUnitId, events);
}

}
