#pragma once
#include <string>

namespace ADSDK {

// The ad configuration's stored version and the MD5 of the last accepted server configuration.
class ADVersionSetting {
public:
    static constexpr const char* AD_CONFIG_VERSION = "adConfigVersion";
    static constexpr const char* AdConfigMd5 = "adConfigMd5";

    static void SetVersion(int version);
    static int GetVersion(); // 0 when never stored
    // Reloaded from the preferences whenever the in-memory copy is empty.
    static std::string GetConfigMd5();
    static void SetConfigMd5(const std::string& md5);
};

}
