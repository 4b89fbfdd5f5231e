// A stored list of picture records (my works, downloads); what reads must write back and read again.
#include "engine/core/Application.h"
#include "services/ImageItemBean.h"
#include "tests/fuzz/FuzzSupport.h"

using Logic::Scripts::Home::Base::ImageItemBean;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::SilenceConsole();
    engine::Application::SetPersistentDataPath(fuzz::FreshScratchFolder("fuzz-image-items"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto text = fuzz::Text(data, size);
    ImageItemBean::FromJson(text);
    auto list = ImageItemBean::ListFromJson(text);
    if (!list)
        return 0;
    auto again = ImageItemBean::ListFromJson(ImageItemBean::ListToJson(*list));
    if (!again || again->size() != list->size())
        __builtin_trap(); // a list the game wrote must read back whole
    return 0;
}
