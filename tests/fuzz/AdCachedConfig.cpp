// The ad SDK's saved configuration file, read back as the next launch reads it (plain, and as
// the SDK's encrypted files are), then applied by the ad manager.
#include "ads/core/ADManagerImpl.h"
#include "ads/core/EzFile.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "foundation/AppSetting.h"
#include "tests/fuzz/FuzzSupport.h"

#include <fstream>
#include <memory>

namespace {

std::filesystem::path cacheFile;
engine::Engine* gameEngine = nullptr;

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::SilenceConsole();
    auto folder = fuzz::FreshScratchFolder("fuzz-ad-cached-config");
    engine::Application::SetPersistentDataPath(folder);
    cacheFile = folder / "config_release_1_0_0";
    auto setting = std::make_shared<Base::AppSetting::AppSetting>();
    setting->ezFileKey = "fuzz_ez_file_key_of_32_characters";
    Base::AppSetting::AppSetting::SetInstance(setting);
    gameEngine = new engine::Engine(); // lives for the process, as the game's does
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        std::ofstream file(cacheFile, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    auto* manager = ADSDK::ADManagerImpl::Instance();
    for (bool encrypted : { false, true })
        if (auto text = ADSDK::EzFile::LoadText(cacheFile.string(), encrypted); text && !text->empty())
            manager->InitFromConfigString(*text, nullptr);
    manager->UnInit();
    gameEngine->Step(1.0f / 60);
    return 0;
}
