/*
 * Translates between the configuration's words and the SDK's enums through one table of networks
 * shared by the whole process. EnableADPlatform switches a row on or off, and later name lookups
 * then act as if a disabled row were absent. Parsing drops units whose platform comes back as
 * Other, so networks have to be switched before the configuration is parsed.
 */
#include "ads/core/ADConfigUtils.h"

#include "engine/core/AsciiText.h"

#include <array>
#include <atomic>

namespace ADSDK {

namespace {

struct NetworkRow {
    ADPlatform platform;
    const char* name;
    std::atomic<bool> enabled;
};

// Built on first call, and returned by reference because the atomic flag makes a row impossible to
// copy.
std::array<NetworkRow, 5>& Rows()
{
    static std::array<NetworkRow, 5> rows { {
        { ADPlatform::AdMob, "admob", true },
        { ADPlatform::FaceBook, "facebook", true },
        { ADPlatform::Vireo, "vireoads", true },
        { ADPlatform::BUAD, "buad", true },
        { ADPlatform::Huawei, "huawei", true },
    } };
    return rows;
}

const NetworkRow* RowAt(int index)
{
    if (index < 0 || index >= static_cast<int>(Rows().size()))
        return nullptr;
    return &Rows()[static_cast<std::size_t>(index)];
}

}

std::string ADConfigUtils::GetADPlatformString(ADPlatform platform)
{
    for (const auto& row : Rows())
        if (row.enabled && row.platform == platform)
            return row.name;
    return "other";
}

ADPlatform ADConfigUtils::GetADPlatformFormString(const std::optional<std::string>& name)
{
    if (!name)
        return ADPlatform::None;
    std::string lower = engine::ToLowerAscii(*name);
    for (const auto& row : Rows())
        if (row.enabled && lower == row.name)
            return row.platform;
    return ADPlatform::Other;
}

ADType ADConfigUtils::GetADTypeFormString(const std::optional<std::string>& name)
{
    if (!name)
        return ADType::None;
    std::string lower = engine::ToLowerAscii(*name);
    if (lower == "banner")
        return ADType::Banner;
    if (lower == "interstitial")
        return ADType::Interstitial;
    if (lower == "reward")
        return ADType::Reward;
    if (lower == "splash")
        return ADType::Splash;
    // Unlike platforms, formats have no value for an unknown word: "rewarded" gives None just like
    // a missing text, which lets a unit fall back to its placement's format.
    return ADType::None;
}

void ADConfigUtils::EnableADPlatform(ADPlatform platform, bool enable)
{
    for (auto& row : Rows())
        if (row.platform == platform)
            row.enabled = enable;
}

ADPlatform ADConfigUtils::getADConfigSetting_ADPlatform(int index)
{
    const NetworkRow* row = RowAt(index);
    return row ? row->platform : ADPlatform::Other;
}

std::string ADConfigUtils::getADConfigSetting_Name(int index)
{
    const NetworkRow* row = RowAt(index);
    // Ignores the enabled flag, so a disabled row still gives its real name here while
    // GetADPlatformString gives "other".
    return row ? row->name : "other";
}

bool ADConfigUtils::getADConfigSetting_Enable(int index)
{
    const NetworkRow* row = RowAt(index);
    return row && row->enabled;
}

}
