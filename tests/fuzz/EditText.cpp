// A saved picture's edit text (filled regions in fill order), read back from the player's files.
#include "colouring/PictureTexts.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::SilenceConsole();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Logic::ColorLib::Filler::ParseEditText(fuzz::Text(data, size));
    return 0;
}
