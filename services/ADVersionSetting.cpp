/*
 * Keeps the ad configuration's version and MD5 in the preferences. The version is read from there
 * on each call, while the MD5 also has a copy in memory, shared by all callers under one mutex.
 */
#include "services/ADVersionSetting.h"

#include "engine/storage/PlayerPrefs.h"

#include <mutex>

namespace ADSDK {

namespace {

std::mutex md5Mutex;
std::string configMd5;

}

void ADVersionSetting::SetVersion(int version) { engine::PlayerPrefs::SetInt(AD_CONFIG_VERSION, version); }

int ADVersionSetting::GetVersion() { return engine::PlayerPrefs::GetInt(AD_CONFIG_VERSION, 0); }

std::string ADVersionSetting::GetConfigMd5()
{
    std::lock_guard lock(md5Mutex);
    // An empty copy means "not loaded yet", so while no MD5 is stored each call asks the
    // preferences again.
    if (configMd5.empty())
        configMd5 = engine::PlayerPrefs::GetString(AdConfigMd5, "");
    return configMd5;
}

void ADVersionSetting::SetConfigMd5(const std::string& md5)
{
    std::lock_guard lock(md5Mutex);
    configMd5 = md5;
    engine::PlayerPrefs::SetString(AdConfigMd5, md5);
}

}
