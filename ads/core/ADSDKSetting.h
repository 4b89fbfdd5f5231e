#pragma once
#include "ads/core/ADEnums.h"

#include <atomic>
#include <string>

namespace ADSDK {

// The SDK's process-wide switches. Release mode silences the SDK log and drops the networks'
// test devices; the ad manager sets it when it starts.
class ADSDKSetting {
public:
    static void SetReleaseMode(bool release);
    static bool IsReleaseMode();
    static std::string GetSDKVersion(); // "2_4_beta", also sent when the SDK starts
    static void EnableADPlatform(ADPlatform platform, bool enable);

    // The A/B choice as stored: the placement list name ("placements" when none), the A/B
    // version it was chosen under (0) and the configuration's update time (empty).
    static std::string GetABVersionPlacementName();
    static void SaveABVerionPlacementName(const std::string& name);
    static int GetABVersion();
    static std::string GetABVersionUpdateTime();

private:
    static inline std::atomic<bool> _isRelease { false };
};

}
