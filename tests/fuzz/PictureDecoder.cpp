// The exact region-map decoder. The first two bytes pick the requested size (1..64 on each side),
// the rest is the file.
#include "host/PictureDecoder.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::SilenceConsole();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    int width = data[0] % 64 + 1;
    int height = data[1] % 64 + 1;
    auto pixels = host::DecodeImagePixels(fuzz::Bytes(data + 2, size - 2), width, height);
    if (pixels && pixels->size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        __builtin_trap(); // a decode must give exactly the pixels asked for
    return 0;
}
