// GIF files (the finish panel's celebration and any GIF asset), decoded whole with every frame.
#include "engine/gfx/Gif.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::SilenceConsole();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::DecodeGif(fuzz::Bytes(data, size));
    return 0;
}
