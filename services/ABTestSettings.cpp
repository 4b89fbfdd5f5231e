/*
 * Collects the settings of the A/B test client. The default constructor passes the values of the
 * app settings to the full one, which adds the player's id as the group id.
 */
#include "services/ABTestSettings.h"

#include "engine/core/Application.h"
#include "foundation/AppSetting.h"
#include "services/PlayerHelper.h"

namespace ABTest {

ABTestSettings::ABTestSettings()
    : ABTestSettings(Base::AppSetting::AppSetting::instance().quellBiUrl,
        Base::AppSetting::AppSetting::instance().quellBiAppIdAndroid,
        Base::AppSetting::AppSetting::instance().quellBiSecretAndroid, Base::AppSetting::AppSetting::instance().debug)
{ }

// The group id is read once, here, so the player record has to be ready before this object is
// made.
ABTestSettings::ABTestSettings(std::string url, std::string appId, std::string secret, bool debug)
    : _url(std::move(url))
    , _appId(std::move(appId))
    , _secret(std::move(secret))
    , _debug(debug)
    , _groupId(Helper::PlayerHelper::GetEntity().Id)
{ }

std::string ABTestSettings::GetApplicationId() const { return engine::Application::GetIdentifier(); }

std::string ABTestSettings::GetApplicationVersion() const { return engine::Application::GetVersion(); }

// The application identifier serves as the name too.
std::string ABTestSettings::GetAppName() const { return engine::Application::GetIdentifier(); }

}
