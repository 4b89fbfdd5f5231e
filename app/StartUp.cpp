#include "app/StartUp.h"

#include "foundation/AppSetting.h"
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
    // The host's stand-ins for what the phone would provide.
    host::RegisterSystemStandIns();
    host::RegisterPictureHelpers();
    // The game manager starts the services as it is created; the start screen's preparation
    // follows, without the start screen itself, since the picture road stands in for the home.
    GameManager::Instance();
    Logic::Scripts::Splash::Prepare(std::move(ready));
    return true;
}

}
