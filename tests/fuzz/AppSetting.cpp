// The build's settings file, read through the packaged resources as the game reads it at start-up.
#include "foundation/AppSetting.h"
#include "engine/core/Application.h"
#include "tests/fuzz/FuzzSupport.h"

#include <fstream>

namespace {

std::filesystem::path dataFolder;

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::SilenceConsole();
    dataFolder = fuzz::FreshScratchFolder("fuzz-app-setting");
    std::filesystem::create_directories(dataFolder / "AppSetting");
    // The settings lookup goes through the data path, so this makes it read the file written for
    // each input.
    engine::Application::SetDataPath(dataFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        // The inner scope closes the stream, so the bytes are on disk before FindSetting reads
        // them. Truncating keeps the tail of a longer earlier input out.
        std::ofstream file(dataFolder / "AppSetting" / "AppSetting.json", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string error;
    Base::AppSetting::AppSetting::FindSetting(&error);
    return 0;
}
