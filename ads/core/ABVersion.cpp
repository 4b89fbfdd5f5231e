#include "ads/core/ABVersion.h"

#include "engine/storage/PlayerPrefs.h"

namespace ADSDK {

std::string ABVersion::GetABVersionPlacementName(const std::string& def)
{
    return engine::PlayerPrefs::GetString(kNameKey, def);
}

void ABVersion::SaveABVerionPlacementName(const std::string& name) { engine::PlayerPrefs::SetString(kNameKey, name); }

std::string ABVersion::GetABVersionUpdateTime(const std::string& def)
{
    return engine::PlayerPrefs::GetString(kUpdateTimeKey, def);
}

int ABVersion::GetCurrentUseABVersion() { return engine::PlayerPrefs::GetInt(kVersionKey, 0); }

}
