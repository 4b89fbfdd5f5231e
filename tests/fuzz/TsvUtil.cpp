// Tab-separated tables.
#include "foundation/TsvUtil.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::SilenceConsole();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Nothing checks the result; an input fails only when the parse crashes or throws.
    BaseFramework::TsvUtil::LoadTsv(fuzz::Text(data, size));
    return 0;
}
