/*
 * Encodes a palette-based animation into GIF bytes held in memory. WriteGif checks the canvas and
 * palette, writes the screen header and the optional loop count, then for each frame a control
 * block, an image header and its rows. The encoder hands its output to Append, which adds it to
 * the vector being built. GIF is a sequential format, so the order of the calls is the order of
 * the blocks in the file, and a failure at any step gives an empty result.
 */
#include "tools/gif-maker/GifWriter.h"

#include <gif_lib.h>

#include <cstring>

namespace GifMaker {
namespace {

// The encoder's write callback. UserData is the vector given to EGifOpen; returning `count`
// reports that all bytes were taken.
int Append(GifFileType* file, const GifByteType* bytes, int count)
{
    auto* out = static_cast<std::vector<uint8_t>*>(file->UserData);
    out->insert(out->end(), bytes, bytes + count);
    return count;
}

}

std::vector<uint8_t> WriteGif(const File& gif)
{
    std::vector<uint8_t> out;
    if (gif.palette.size() < 2 || gif.palette.size() > 256 || gif.width <= 0 || gif.height <= 0)
        return {};
    // A GIF colour table holds a power of two entries: five colours give a table of 8, the last
    // three black.
    int colours = 2;
    while (colours < int(gif.palette.size()))
        colours *= 2;
    std::vector<GifColorType> table(size_t(colours), GifColorType { 0, 0, 0 });
    for (size_t i = 0; i < gif.palette.size(); ++i)
        table[i] = { gif.palette[i][0], gif.palette[i][1], gif.palette[i][2] };

    int error = 0;
    GifFileType* file = EGifOpen(&out, Append, &error);
    if (!file)
        return {};
    bool ok = true;
    EGifSetGifVersion(file, true);
    ColorMapObject* map = GifMakeMapObject(colours, table.data());
    ok = map && EGifPutScreenDesc(file, gif.width, gif.height, 8, 0, map) == GIF_OK;
    if (ok && gif.repeats >= 0) {
        // The count is stored low byte first: 300 repeats become 44 and 1.
        const GifByteType loop[3] = { 1, GifByteType(gif.repeats & 0xff), GifByteType(gif.repeats >> 8) };
        ok = EGifPutExtensionLeader(file, APPLICATION_EXT_FUNC_CODE) == GIF_OK
            && EGifPutExtensionBlock(file, 11, "NETSCAPE2.0") == GIF_OK
            && EGifPutExtensionBlock(file, 3, loop) == GIF_OK && EGifPutExtensionTrailer(file) == GIF_OK;
    }
    for (const auto& frame : gif.frames) {
        // The size test must precede the row copies below, which read width * height indices.
        if (!ok || frame.width <= 0 || frame.height <= 0
            || frame.indices.size() != size_t(frame.width) * size_t(frame.height)) {
            ok = false;
            break;
        }
        GraphicsControlBlock control { frame.disposal, false, frame.delayCentiseconds, frame.transparent };
        GifByteType extension[4];
        size_t length = EGifGCBToExtension(&control, extension);
        ok = EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, int(length), extension) == GIF_OK
            && EGifPutImageDesc(file, frame.left, frame.top, frame.width, frame.height, frame.interlaced, nullptr)
                == GIF_OK;
        // Rows go to the encoder in file order. For an interlaced frame of height 8 that is 0, 4,
        // 2, 6, 1, 3, 5, 7.
        std::vector<int> rows;
        if (frame.interlaced) {
            const int starts[] = { 0, 4, 2, 1 }, steps[] = { 8, 8, 4, 2 };
            for (int pass = 0; pass < 4; ++pass)
                for (int y = starts[pass]; y < frame.height; y += steps[pass])
                    rows.push_back(y);
        } else {
            for (int y = 0; y < frame.height; ++y)
                rows.push_back(y);
        }
        std::vector<GifPixelType> line(size_t(frame.width));
        for (int y : rows) {
            if (!ok)
                break;
            // EGifPutLine takes a writable buffer, so each row is copied and the caller's frame
            // stays untouched.
            std::memcpy(line.data(), frame.indices.data() + size_t(y) * size_t(frame.width), line.size());
            ok = EGifPutLine(file, line.data(), frame.width) == GIF_OK;
        }
    }
    GifFreeMapObject(map);
    // Closing also writes the trailer through Append, so its result counts. It runs after a failed
    // frame too, to release the encoder.
    if (EGifCloseFile(file, &error) != GIF_OK)
        ok = false;
    return ok ? out : std::vector<uint8_t> {};
}

}
