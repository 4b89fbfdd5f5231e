// The line-art rasteriser on a damaged drawing: a truncated, cut or altered PDF must fail cleanly
// or give exactly the pixels asked for. The first byte picks the size (8..71 square) and the bands.
#include "host/PdfRasteriser.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::SilenceConsole();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    int side = data[0] % 64 + 8;
    int bands = data[0] >> 6 ? 2 : 1;
    auto pixels = host::RasterisePdf(fuzz::Bytes(data + 1, size - 1), side, side, bands);
    if (pixels && pixels->size() != static_cast<size_t>(side) * static_cast<size_t>(side))
        __builtin_trap();
    return 0;
}
