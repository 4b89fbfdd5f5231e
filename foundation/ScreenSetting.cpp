/*
 * Reads the screen settings from a packaged JSON resource, and gives access to the current ones
 * through a single cache that instance, GetLoadError and SetInstance share.
 */
#include "foundation/ScreenSetting.h"

#include "foundation/Log.h"
#include "foundation/SettingsFile.h"

namespace BaseFramework::Setting {

namespace {

BaseFramework::SettingsCache<ScreenSetting>& Cache()
{
    // Built on the first call, so it does not depend on the order in which static objects are
    // initialised.
    static BaseFramework::SettingsCache<ScreenSetting> cache;
    return cache;
}

}

std::shared_ptr<ScreenSetting> ScreenSetting::FindSetting(std::string* error)
{
    std::string why;
    auto json = SettingsFile::Load(SETTING_RESOURCES, why);
    auto setting = std::make_shared<ScreenSetting>();
    // The chain stops at the first member that fails to read, and the half-filled object is then
    // dropped, not returned.
    if (json && SettingsFile::Read(*json, "idealScreenSizeMin", setting->idealScreenSizeMin, why)
        && SettingsFile::Read(*json, "idealScreenSizeMax", setting->idealScreenSizeMax, why)
        && SettingsFile::Read(*json, "defaultMatch", setting->defaultMatch, why))
        return setting;
    if (error)
        *error = why;
    return nullptr;
}

const ScreenSetting& ScreenSetting::instance() { return Cache().Get("ScreenSetting"); }

std::optional<std::string> ScreenSetting::GetLoadError() { return Cache().GetError("ScreenSetting"); }

void ScreenSetting::SetInstance(std::shared_ptr<ScreenSetting> setting) { Cache().Set(std::move(setting)); }

}
