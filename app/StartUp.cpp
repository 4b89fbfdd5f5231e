/*
 * Brings up the process-wide parts in a fixed order, settings check first and registrations after,
 * and then hands the engine its first scene as a separate step that main takes only when StartUp
 * returned true.
 */
#include "app/StartUp.h"

#include "ads/networks/ADPlatformSettings.h"
#include "ads/networks/ADTaskCreators.h"
#include "engine/core/Engine.h"
#include "foundation/AppSetting.h"
#include "host/AdNetworkPlugins.h"
#include "host/AdSdkHelpers.h"
#include "host/PictureHelpers.h"
#include "host/SystemStandIns.h"
#include "screens/StartScene.h"

namespace app {

// `error` is written only on the false path; on success it keeps whatever the caller had in it.
bool StartUp(std::string& error)
{
    if (auto failed = Base::AppSetting::AppSetting::GetLoadError()) {
        error = *failed;
        return false;
    }
    // The settings instance is read only past the load-error check above.
    Base::AppSetting::AppSetting::instance().PublishApplicationIdentity();
    host::RegisterSystemStandIns();
    host::RegisterPictureHelpers();
    host::RegisterAdSdkHelpers();
    host::RegisterAdNetworkPlugins();
    // The ad SDK's core knows the networks' settings and tasks only through these registries.
    ADSDK::RegisterADPlatformSettings();
    ADSDK::RegisterADTaskCreators();
    return true;
}

void LoadFirstScene(engine::Engine& engine)
{
    // LoadScene gets just a name, so the scene is registered before it is asked for.
    StartScene::RegisterStartScene(engine);
    engine.LoadScene(StartScene::kName);
}

}
