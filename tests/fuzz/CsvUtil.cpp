// Packaged and downloaded CSV tables.
#include "foundation/CsvUtil.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::SilenceConsole();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto text = fuzz::Text(data, size);
    BaseFramework::CsvUtil::LoadCsv(text);
    // ParseLine gets the whole input, line breaks included, and not one line at a time.
    BaseFramework::CsvUtil::ParseLine(text);
    return 0;
}
