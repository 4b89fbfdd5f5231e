// The content replies' unescaper (\uXXXX, \xXX and the single-character escapes) on any text.
#include "services/RegexUnescape.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::SilenceConsole();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    auto text = Logic::Scripts::API::RegexUnescape(fuzz::Text(data, size), &error);
    if (!text && error.empty())
        __builtin_trap(); // a refusal always says why
    return 0;
}
