#pragma once
#include <string>

namespace ABTest {

// Where the A/B service is and who asks it: the endpoint, app id and secret of the settings, and the
// player's bucket (drawn on first use).
class ABTestSettings {
public:
    static constexpr const char* LocalConfigCachePath = "abtest_cache_config";

    ABTestSettings(); // from the settings asset
    ABTestSettings(std::string url, std::string appId, std::string secret, bool debug);
    virtual ~ABTestSettings() = default;

    virtual bool IsDebug() const { return _debug; }
    virtual std::string GetApplicationId() const;
    virtual std::string GetApplicationVersion() const;
    virtual std::string GetAppName() const;
    virtual std::string GetAppId() const { return _appId; }
    virtual std::string GetAppSecret() const { return _secret; } // 16 characters, also the IV
    const std::string& GetUrl() const { return _url; }
    int GetGroupId() const { return _groupId; }

private:
    std::string _url;
    std::string _appId;
    std::string _secret;
    bool _debug = false;
    int _groupId = 0;
};

}
