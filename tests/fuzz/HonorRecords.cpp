// The honor configuration (packaged or downloaded) and the player's stored honor progress.
#include "services/HonorBean.h"
#include "tests/fuzz/FuzzSupport.h"

namespace honor = ::Logic::Scripts::V2::Honor::Logic;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::SilenceConsole();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto parsed = LenientJson::Parse(fuzz::Text(data, size));
    if (!parsed || !parsed->is_array())
        return 0;
    // Each element as a definition and as a stored progress record, as the honor store reads them.
    for (const auto& item : *parsed) {
        try {
            honor::HonorBean::FromJsonObject(item);
        } catch (const LenientJson::ReadError&) { }
        try {
            honor::HonorProgress::FromJsonObject(item).ToJsonObject();
        } catch (const LenientJson::ReadError&) { }
    }
    return 0;
}
