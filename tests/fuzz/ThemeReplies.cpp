// The content server's theme list and theme detail replies, as the discovery tab and the theme
// page read them.
#include "engine/core/Application.h"
#include "screens/ThemeBeans.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::SilenceConsole();
    // Picture records in a detail may name their finished marker under the data folder.
    engine::Application::SetPersistentDataPath(fuzz::FreshScratchFolder("fuzz-theme-replies"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto text = fuzz::Text(data, size);
    Logic::Scripts::V2::Discovery::ThemeItemBeansFromJson(text);
    if (auto detail = Logic::Scripts::V2::Discovery::ThemeDetails::Bean::ThemeDetailBean::FromJson(text))
        for (const auto& picture : detail->paintList)
            if (!picture)
                __builtin_trap(); // the page binds every picture of a detail it took
    return 0;
}
