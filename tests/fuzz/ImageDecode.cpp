// PNG and JPEG files (textures, downloaded thumbnails, saved colour layers), told apart by signature.
#include "engine/gfx/Image.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::SilenceConsole();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto bytes = fuzz::Bytes(data, size);
    engine::DecodeImage(bytes);
    // Both decoders whatever the signature says, so each sees the other's files too.
    engine::DecodePng(bytes);
    engine::DecodeJpeg(bytes);
    return 0;
}
