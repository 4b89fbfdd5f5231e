#pragma once
#include "ads/core/ADEnums.h"

#include <optional>
#include <string>

namespace ADSDK {

// The networks as the ad configuration names them: "admob", "facebook", "vireoads", "buad" and
// "huawei", in that order. A disabled network is invisible to both name conversions.
class ADConfigUtils {
public:
    // The configuration name of the network; "other" when it is not in the table or disabled.
    static std::string GetADPlatformString(ADPlatform platform);
    // None for a null text; otherwise the lower-cased text matched exactly, else Other.
    static ADPlatform GetADPlatformFormString(const std::optional<std::string>& name);
    // None for a null text or a word that is not a format; any letter case.
    static ADType GetADTypeFormString(const std::optional<std::string>& name);
    static void EnableADPlatform(ADPlatform platform, bool enable);

    // The table's rows by index; Other, "other" and false outside it.
    static ADPlatform getADConfigSetting_ADPlatform(int index);
    static std::string getADConfigSetting_Name(int index);
    static bool getADConfigSetting_Enable(int index);
};

}
