/*
 * Builds network settings objects on demand and owns them. GetPlatformSetting looks in its own map
 * and goes to the registered maker only on a miss, so a maker must be set before the first
 * creating request that needs it. Replacing a maker does not touch an object already made. After
 * OnUnInit the map is empty, and the next creating request builds a new object.
 */
#include "ads/core/ADPlatformSettingMngr.h"

namespace ADSDK {

namespace {

// A function's static is built at first use, so makers can be registered even during static
// initialisation.
std::map<ADPlatform, ADPlatformSettingCreator::Maker>& Makers()
{
    static std::map<ADPlatform, ADPlatformSettingCreator::Maker> makers;
    return makers;
}

}

std::unique_ptr<ADPlatformSetting> ADPlatformSettingCreator::CreatePlatformSetting(ADPlatform platform)
{
    auto found = Makers().find(platform);
    if (found == Makers().end() || !found->second)
        return nullptr;
    return found->second();
}

void ADPlatformSettingCreator::SetMaker(ADPlatform platform, Maker maker)
{
    if (maker)
        Makers()[platform] = std::move(maker);
    else
        Makers().erase(platform);
}

ADPlatformSetting* ADPlatformSettingMngr::GetPlatformSetting(ADPlatform platform, bool bCreateIfNoExist)
{
    auto found = mADPlatformSettings.find(platform);
    if (found != mADPlatformSettings.end() && found->second)
        return found->second.get();
    if (!bCreateIfNoExist)
        return nullptr;
    auto setting = ADPlatformSettingCreator::CreatePlatformSetting(platform);
    // Nothing is stored on failure, so a maker registered later is picked up by the next request.
    if (!setting)
        return nullptr;
    // Taken before the move empties the unique_ptr. The map keeps ownership, so the pointer holds
    // only until OnUnInit.
    auto* raw = setting.get();
    mADPlatformSettings[platform] = std::move(setting);
    return raw;
}

void ADPlatformSettingMngr::OnUnInit(ADManagerImpl& manager)
{
    for (auto& [platform, setting] : mADPlatformSettings)
        if (setting)
            setting->OnUnInit(manager);
    mADPlatformSettings.clear();
}

}
