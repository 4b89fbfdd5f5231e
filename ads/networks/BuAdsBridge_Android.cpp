/*
 * Holds the single BuAd bridge, made on first use, and forwards the start-up entries for BuAd and
 * Huawei to their own bridges.
 */
#include "ads/networks/BuAdsBridge_Android.h"

#include "ads/networks/HwAdsBridge_Android.h"

namespace ADSDK::BuAdsAD {

BuAdsBridge_Android::BuAdsBridge_Android()
    : PluginBridge_Android(kFacadeClass)
{ }

BuAdsBridge_Android& BuAdsBridge_Android::instance()
{
    if (!_instance)
        _instance.reset(new BuAdsBridge_Android());
    return *_instance;
}

}

namespace ADSDK::AdPlatform::BuAd {

void BuAdsBridge::Initialize(const std::string& appID, const std::string& name, bool bTestMode)
{
    // The bridge's Initialize is empty, so the only lasting effect is that instance() has built
    // the bridge.
    BuAdsAD::BuAdsBridge_Android::instance().Initialize(appID, name, bTestMode);
}

void HwAdsBridge::Initialize(const std::string& appID, const std::string& name, bool bTestMode)
{
    HwAdsAD::HwAdsBridge_Android::instance().Initialize(appID, name, bTestMode);
}

}
