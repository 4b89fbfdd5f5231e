#pragma once
#include <memory>
#include <optional>
#include <string>

namespace Base::AppSetting {

// The build's settings, read from the packaged resource "AppSetting/AppSetting" (a JSON object
// whose members are the fields below; a missing member keeps its default). Keys, passwords and
// ids are never part of the committed file: they come from "<same name>.local.json" beside it,
// whose members override, and they are never logged.
class AppSetting {
public:
    static constexpr const char* SETTING_RESOURCES = "AppSetting/AppSetting";
    static constexpr const char* SETTING_PATH = "Assets/Config/Resources/AppSetting";
    static constexpr const char* SETTING_NAME = "AppSetting";
    static constexpr const char* SETTING_FILE_PATH = "Assets/Config/Resources/AppSetting/AppSetting.asset";

    // The settings, loaded on first use and kept. When the resource is missing or malformed the
    // defaults stand in and GetLoadError() says why; start-up checks it and stops.
    static const AppSetting& instance();
    static std::optional<std::string> GetLoadError();
    // The load itself: null (with the reason in `error`) when the resource is missing or malformed.
    static std::shared_ptr<AppSetting> FindSetting(std::string* error = nullptr);
    // Replaces the loaded settings (tests, tools); null forgets them, so the next use loads again.
    static void SetInstance(std::shared_ptr<AppSetting> setting);

    // Makes these settings' identifier and version name the running application's, which is
    // what every request of the game reports. Empty fields leave the application's as they are.
    void PublishApplicationIdentity() const;

    bool debug = false;
    bool admobCheck = false;
    int targetFrameRate = -1;
    int androidVersionCode = 76;
    std::string androidVersion = "2.0.6";
    std::string iosVersion = "1.4.2";
    std::string iosVersionCode = "135";
    bool realNetTime = true;
    std::string urlHttpBase;
    std::string urlHttpBaseDebug;
    std::string urlCategoryList;
    std::string urlHomeList;
    std::string urlCategoryItems;
    std::string urlPaintInfo;
    std::string urlDaily;
    std::string urlDisTheme;
    std::string urlThemeDetail;
    std::string decryptZip; // secret
    std::string decryptAes; // secret
    std::string urlIdConfig;
    std::string urlIdConfigDebug;
    std::string decryptAesIdConfig; // secret
    std::string ezFileKey; // secret: the ad SDK's default key for its encrypted files (32 characters)
    std::string quellAnalyzeUrl;
    std::string quellAnalyzeAppIdAndroid;
    std::string quellAnalyzesSecretAndroid; // secret
    std::string quellAnalyzeAppIdIos;
    std::string quellAnalyzesSecretIos; // secret
    std::string quellBiUrl;
    std::string quellBiAppIdAndroid;
    std::string quellBiSecretAndroid; // secret
    std::string quellBiAppIdIos;
    std::string quellBiSecretIos; // secret
    bool hasRewardAdInEditor = false;
    // The installed package's identifier (the content server, the tracker and the ad SDK are
    // told it); the version name is `androidVersion`, or `iosVersion` on that platform.
    std::string applicationIdentifier;

    // Ad unit ids of the game's placements, per build kind (not secret, but ours to supply).
    std::string adRewardUnitId;
    std::string adInterUnitId;
    std::string adBannerUnitId;
    std::string adRewardUnitIdDebug;
    std::string adInterUnitIdDebug;
    std::string adBannerUnitIdDebug;
};

}
