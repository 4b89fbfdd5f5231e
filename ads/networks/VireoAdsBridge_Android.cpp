/*
 * Starts the Vireo network through its Java facade and then passes on the consent. The static
 * entry point makes the singleton bridge on first use, so callers need not prepare it.
 */
#include "ads/networks/VireoAdsBridge_Android.h"

#include "foundation/Log.h"

namespace ADSDK::VireoAdsAD {

namespace {

constexpr BaseFramework::LogTag::Named kTag { "VireoAds" };

}

VireoAdsBridge_Android::VireoAdsBridge_Android()
    : PluginBridge_Android(kFacadeClass)
{ }

VireoAdsBridge_Android& VireoAdsBridge_Android::instance()
{
    if (!_instance)
        _instance.reset(new VireoAdsBridge_Android());
    return *_instance;
}

void VireoAdsBridge_Android::Initialize(const std::string& appID, bool bTestMode)
{
    BaseFramework::Log::I(kTag, "Vireo CCPA start");
    androidBridge.CallStatic("Initialize", currentActivity, appID, bTestMode);
    // Consent lives in a separate Java class, not the facade, so it needs its own class handle; it
    // follows the start call and uses the same activity.
    engine::JavaClass(kConsentPatchClass).CallStatic("setConsent", currentActivity);
    BaseFramework::Log::I(kTag, "Vireo CCPA end");
}

void VireoAdsBridge::Initialize(const std::string& appID, bool bTestMode)
{
    VireoAdsBridge_Android::instance().Initialize(appID, bTestMode);
}

}
