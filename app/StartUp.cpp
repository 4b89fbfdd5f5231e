#include "app/StartUp.h"

#include "ads/networks/ADPlatformSettings.h"
#include "ads/networks/ADTaskCreators.h"
#include "foundation/AppSetting.h"
#include "host/AdNetworkPlugins.h"
#include "host/AdSdkHelpers.h"
#include "host/PictureHelpers.h"
#include "host/SystemStandIns.h"
#include "screens/GameManager.h"
#include "screens/Splash.h"

namespace app {

bool StartUp(std::function<void()> ready, std::string& error)
{
    if (auto failed = Base::AppSetting::AppSetting::GetLoadError()) {
        error = *failed;
        return false;
    }
    // The host's stand-ins for what the phone would provide, the ad networks' plugins among them.
    host::RegisterSystemStandIns();
    host::RegisterPictureHelpers();
    host::RegisterAdSdkHelpers();
    host::RegisterAdNetworkPlugins();
    // The ad SDK's core knows the networks' settings and tasks only through these registries.
    ADSDK::RegisterADPlatformSettings();
    ADSDK::RegisterADTaskCreators();
    // The game manager starts the services as it is created; the start screen's preparation
    // follows, without the start screen itself, since the picture road stands in for the home.
    GameManager::Instance();
    Logic::Scripts::Splash::Prepare(std::move(ready));
    return true;
}

}
