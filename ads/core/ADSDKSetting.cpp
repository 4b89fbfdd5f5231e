/*
 * Fronts the SDK's switches for callers. Only the release flag lives here, as an atomic that
 * threads can read without a lock. Enabling a network goes on to ADConfigUtils, and the A/B calls
 * go to ABVersion with the defaults to use when nothing is stored.
 */
#include "ads/core/ADSDKSetting.h"

#include "ads/core/ABVersion.h"
#include "ads/core/ADConfigUtils.h"

namespace ADSDK {

void ADSDKSetting::SetReleaseMode(bool release) { _isRelease = release; }

bool ADSDKSetting::IsReleaseMode() { return _isRelease; }

std::string ADSDKSetting::GetSDKVersion() { return "2_4_beta"; }

void ADSDKSetting::EnableADPlatform(ADPlatform platform, bool enable)
{
    ADConfigUtils::EnableADPlatform(platform, enable);
}

std::string ADSDKSetting::GetABVersionPlacementName() { return ABVersion::GetABVersionPlacementName("placements"); }

void ADSDKSetting::SaveABVerionPlacementName(const std::string& name) { ABVersion::SaveABVerionPlacementName(name); }

int ADSDKSetting::GetABVersion() { return ABVersion::GetCurrentUseABVersion(); }

std::string ADSDKSetting::GetABVersionUpdateTime() { return ABVersion::GetABVersionUpdateTime(""); }

}
