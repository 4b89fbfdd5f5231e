// Encrypted replies of the servers, whole: the ad configuration server's envelope and the body it
// carries through the ad manager, the A/B service's envelope and inner configuration, and the
// cipher text the event tracker decrypts. The first byte picks which; the rest is the reply.
#include "ads/core/ADManagerImpl.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "foundation/AppSetting.h"
#include "foundation/Rijndael128AesCryptUtil.h"
#include "services/ABTestSettings.h"
#include "services/ConfigEntity.h"
#include "services/ConfigHelper.h"
#include "tests/fuzz/FuzzSupport.h"

#include <memory>

namespace {

// The seeds under corpus/ServerReplies are sealed with this key.
constexpr const char* kKey = "fuzzkey_16_chars";
engine::Engine* gameEngine = nullptr;

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::SilenceConsole();
    engine::Application::SetPersistentDataPath(fuzz::FreshScratchFolder("fuzz-server-replies"));
    auto setting = std::make_shared<Base::AppSetting::AppSetting>();
    setting->decryptAesIdConfig = kKey;
    Base::AppSetting::AppSetting::SetInstance(setting);
    gameEngine = new engine::Engine(); // lives for the process, as the game's does
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    std::string body(fuzz::Text(data + 1, size - 1));
    switch (data[0] % 3) {
    case 0: {
        auto* manager = ADSDK::ADManagerImpl::Instance();
        auto text = ADSDK::ADManagerImpl::Decrypt(body);
        manager->OnGetOnlineData(!text.empty(), text);
        manager->UnInit();
        break;
    }
    case 1: {
        ABTest::Helper::ConfigHelper helper;
        helper.Init(std::make_shared<ABTest::ABTestSettings>("http://127.0.0.1:1/ab", "app", kKey, false));
        if (auto config = helper.ReadReply(body))
            ABTest::Entity::ConfigEntity::Parse(*config);
        break;
    }
    default:
        Base::Util::Crypt::Rijndael128AesCryptUtil::Decrypt(body, kKey, kKey);
        break;
    }
    gameEngine->Step(1.0f / 60);
    return 0;
}
