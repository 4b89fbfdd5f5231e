// A picture's centre text ("id,x,y,size|...") as a download delivers it.
#include "colouring/PictureTexts.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::SilenceConsole();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Logic::ColorLib::Filler::ParseCenterText(fuzz::Text(data, size));
    return 0;
}
