// A picture's plan text ("id,id#RRGGBB|...") as a download delivers it.
#include "colouring/PictureTexts.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace Logic::ColorLib::Filler;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::SilenceConsole();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto text = fuzz::Text(data, size);
    ParsePlanText(text);
    ParseHexColor(text);
    ParseIdSet(text, ',');
    ParseDecimalInt(text);
    return 0;
}
