// Small stored texts read at start-up: the lists of rewarded and watermark-free picture ids from
// the preferences, and the screen settings file. The first byte picks which; the rest is the text.
#include "engine/core/Application.h"
#include "foundation/ScreenSetting.h"
#include "services/ImageRewardManager.h"
#include "tests/fuzz/FuzzSupport.h"

#include <fstream>

namespace {

std::filesystem::path dataFolder;

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::SilenceConsole();
    dataFolder = fuzz::FreshScratchFolder("fuzz-stored-lists");
    std::filesystem::create_directories(dataFolder / "ScreenSetting");
    engine::Application::SetDataPath(dataFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    auto text = fuzz::Text(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        Logic::Scripts::Manger::ImageRewardManager::ParseStoredIds(std::string(text), "ImageRewardPre");
        return 0;
    }
    {
        std::ofstream file(dataFolder / "ScreenSetting" / "ScreenSetting.json", std::ios::binary | std::ios::trunc);
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    std::string error;
    BaseFramework::Setting::ScreenSetting::FindSetting(&error);
    return 0;
}
