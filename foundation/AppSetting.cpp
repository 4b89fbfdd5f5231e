/*
 * Loads the application's settings from a JSON resource into an AppSetting object and hands out
 * one shared instance through a cache. FindSetting does the loading: it parses the resource, then
 * ReadAll copies the values field by field. The accessors and SetInstance all go through the
 * single object behind Cache(), so a replaced instance is what they work on afterwards.
 * PublishApplicationIdentity passes the version and identifier on to the engine.
 */
#include "foundation/AppSetting.h"

#include "engine/core/Application.h"
#include "foundation/Log.h"
#include "foundation/SettingsFile.h"

namespace Base::AppSetting {

namespace {

using BaseFramework::SettingsFile;

// The cache is a function-local static, built on first call, so code running during static
// initialisation elsewhere can use it too.
BaseFramework::SettingsCache<AppSetting>& Cache()
{
    static BaseFramework::SettingsCache<AppSetting> cache;
    return cache;
}

// The reads are chained with &&, so the first one that returns false ends the chain: with a
// failure at targetFrameRate, debug and admobCheck are already filled and androidVersionCode
// onwards keep their defaults. A new setting needs its own read here, or it stays at its default.
bool ReadAll(const nlohmann::json& json, AppSetting& s, std::string& error)
{
    auto read = [&](const char* name, auto& field) { return SettingsFile::Read(json, name, field, error); };
    return read("debug", s.debug) && read("admobCheck", s.admobCheck) && read("targetFrameRate", s.targetFrameRate)
        && read("androidVersionCode", s.androidVersionCode) && read("androidVersion", s.androidVersion)
        && read("iosVersion", s.iosVersion) && read("iosVersionCode", s.iosVersionCode)
        && read("realNetTime", s.realNetTime) && read("urlHttpBase", s.urlHttpBase)
        && read("urlHttpBaseDebug", s.urlHttpBaseDebug) && read("urlCategoryList", s.urlCategoryList)
        && read("urlHomeList", s.urlHomeList) && read("urlCategoryItems", s.urlCategoryItems)
        && read("urlPaintInfo", s.urlPaintInfo) && read("urlDaily", s.urlDaily) && read("urlDisTheme", s.urlDisTheme)
        && read("urlThemeDetail", s.urlThemeDetail) && read("decryptZip", s.decryptZip)
        && read("decryptAes", s.decryptAes) && read("urlIdConfig", s.urlIdConfig)
        && read("urlIdConfigDebug", s.urlIdConfigDebug) && read("decryptAesIdConfig", s.decryptAesIdConfig)
        && read("ezFileKey", s.ezFileKey) && read("quellAnalyzeUrl", s.quellAnalyzeUrl)
        && read("quellAnalyzeAppIdAndroid", s.quellAnalyzeAppIdAndroid)
        && read("quellAnalyzesSecretAndroid", s.quellAnalyzesSecretAndroid)
        && read("quellAnalyzeAppIdIos", s.quellAnalyzeAppIdIos)
        && read("quellAnalyzesSecretIos", s.quellAnalyzesSecretIos) && read("quellBiUrl", s.quellBiUrl)
        && read("quellBiAppIdAndroid", s.quellBiAppIdAndroid) && read("quellBiSecretAndroid", s.quellBiSecretAndroid)
        && read("quellBiAppIdIos", s.quellBiAppIdIos) && read("quellBiSecretIos", s.quellBiSecretIos)
        && read("hasRewardAdInEditor", s.hasRewardAdInEditor)
        && read("applicationIdentifier", s.applicationIdentifier) && read("adRewardUnitId", s.adRewardUnitId)
        && read("adInterUnitId", s.adInterUnitId) && read("adBannerUnitId", s.adBannerUnitId)
        && read("adRewardUnitIdDebug", s.adRewardUnitIdDebug) && read("adInterUnitIdDebug", s.adInterUnitIdDebug)
        && read("adBannerUnitIdDebug", s.adBannerUnitIdDebug);
}

}

std::shared_ptr<AppSetting> AppSetting::FindSetting(std::string* error)
{
    std::string why;
    // Loading and reading share `why`, so the caller gets one reason whichever step failed.
    auto json = SettingsFile::Load(SETTING_RESOURCES, why);
    auto setting = std::make_shared<AppSetting>();
    // The null check must come first, since ReadAll dereferences the result. A half-filled object
    // is never returned.
    if (json && ReadAll(*json, *setting, why))
        return setting;
    // `error` may be null, and is left untouched on success.
    if (error)
        *error = why;
    return nullptr;
}

const AppSetting& AppSetting::instance() { return Cache().Get("AppSetting"); }

std::optional<std::string> AppSetting::GetLoadError() { return Cache().GetError("AppSetting"); }

void AppSetting::PublishApplicationIdentity() const
{
    // Every platform other than IPhonePlayer takes androidVersion, the editor included.
    const std::string& version
        = engine::Application::GetPlatform() == engine::RuntimePlatform::IPhonePlayer ? iosVersion : androidVersion;
    // An empty value leaves what the engine already has.
    if (!version.empty())
        engine::Application::SetVersion(version);
    if (!applicationIdentifier.empty())
        engine::Application::SetIdentifier(applicationIdentifier);
}

void AppSetting::SetInstance(std::shared_ptr<AppSetting> setting) { Cache().Set(std::move(setting)); }

}
