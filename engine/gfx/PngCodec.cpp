/*
 * Converts between PNG bytes in memory and Image through libpng. DecodePng and EncodePng own the
 * buffers and the libpng structs, and pass pointers to ReadPng and WritePng, which make the calls
 * that can jump. On an error OnPngError stores the message in the state and jumps back to the
 * setjmp there, which returns false; the public function then frees the structs, logs the message
 * and returns an empty result. Both directions flip the image through a table of row pointers
 * instead of moving pixels.
 */
#include "engine/core/Debug.h"
#include "engine/gfx/Image.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>
#include <string>

// libpng reports errors by longjmp. The functions that call it keep every C++ object with a
// destructor in their callers' frames, so the jump never skips one.

namespace engine {
namespace {

struct PngReadState {
    std::span<const uint8_t> bytes;
    // Never passes bytes.size(), which keeps the subtraction in ReadFromMemory from wrapping.
    size_t offset = 0;
    Image* image = nullptr;
    std::vector<png_bytep>* rows = nullptr;
    // The length must match the 200 written out in OnPngError and in the snprintf calls that fill
    // this array.
    char error[200] {};
};

// libpng requires that an error handler does not return, so this one ends in the jump. A message
// longer than the buffer is cut.
void OnPngError(png_structp png, png_const_charp message)
{
    auto* error = static_cast<char*>(png_get_error_ptr(png));
    std::snprintf(error, 200, "%s", message);
    png_longjmp(png, 1);
}

// Warnings are dropped, and the work goes on.
void OnPngWarning(png_structp, png_const_charp) { }

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length)
{
    auto* state = static_cast<PngReadState*>(png_get_io_ptr(png));
    // libpng expects exactly length bytes, so a short read has to be an error; png_error does not
    // return, and the copy below is never reached.
    if (state->bytes.size() - state->offset < length)
        png_error(png, "the file ends early");
    std::memcpy(out, state->bytes.data() + state->offset, length);
    state->offset += length;
}

// Both limits matter: 8192x8192 passes the limit per side, but its 67,108,864 pixels exceed the
// 33,554,432 allowed.
bool SizeIsAcceptable(png_uint_32 width, png_uint_32 height, char* error)
{
    if (width == 0 || height == 0 || width > kMaxImageDimension || height > kMaxImageDimension
        || int64_t { width } * height > kMaxImagePixels) {
        std::snprintf(error, 200, "image of %ux%u exceeds the limit of %d per side and %lld pixels", width, height,
            kMaxImageDimension, static_cast<long long>(kMaxImagePixels));
        return false;
    }
    return true;
}

// Fills state->image; false with state->error set on failure.
bool ReadPng(png_structp png, png_infop info, PngReadState* state)
{
    // Returns 0 when first called and 1 when OnPngError jumps back here, so it must come before
    // the calls below that can fail.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, state, ReadFromMemory);
    png_set_user_limits(png, kMaxImageDimension, kMaxImageDimension);
    // Text, profile and palette-suggestion chunks mean nothing to a game texture, and a compressed
    // one can inflate to gigabytes from a few bytes: they are skipped unread, and no other chunk
    // may take more than a few megabytes or repeat without end.
    static constexpr png_byte kSkippedChunks[] = { 't', 'E', 'X', 't', '\0', 'z', 'T', 'X', 't', '\0', 'i', 'T', 'X',
        't', '\0', 'i', 'C', 'C', 'P', '\0', 's', 'P', 'L', 'T', '\0' };
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkippedChunks, 5);
    png_set_chunk_malloc_max(png, 4 * 1024 * 1024);
    png_set_chunk_cache_max(png, 256);
    // Reads the chunks up to the image data, so the limits above have to be in place first.
    png_read_info(png, info);
    png_uint_32 width = png_get_image_width(png, info);
    png_uint_32 height = png_get_image_height(png, info);
    if (!SizeIsAcceptable(width, height, state->error))
        return false;
    int colorType = png_get_color_type(png, info);
    // Asked before the conversions below, which give every image a fourth channel. A palette image
    // has no alpha bit in its colour type but can be transparent through tRNS.
    bool hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    // Only layout changes: no gamma or colour-space conversion, so stored bytes come back as written.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    // Opaque alpha goes in only where the image has none, so every pixel ends up as four bytes.
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Makes png_get_rowbytes report the converted layout; the conversions must be requested before
    // it.
    png_read_update_info(png, info);
    // libpng writes straight into the Color32 array, so a row of any other length would not line
    // up with it.
    if (png_get_rowbytes(png, info) != width * 4) {
        std::snprintf(state->error, 200, "unexpected row layout");
        return false;
    }
    Image& image = *state->image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.hasAlpha = hasAlpha;
    image.pixels.resize(size_t { width } * height);
    state->rows->resize(height);
    auto* base = reinterpret_cast<png_bytep>(image.pixels.data());
    // With a height of 3, the file's row 0 is written to image row 2 and its row 2 to image row 0.
    for (png_uint_32 row = 0; row < height; ++row) // the file's top row is our last row
        (*state->rows)[row] = base + size_t { height - 1 - row } * width * 4;
    png_read_image(png, state->rows->data());
    // Reads on to the end of the file; an error there rejects the whole image, though its pixels
    // are already filled.
    png_read_end(png, nullptr);
    return true;
}

struct PngWriteState {
    std::vector<uint8_t>* out = nullptr;
    std::vector<png_bytep>* rows = nullptr;
    char error[200] {};
};

void WriteToMemory(png_structp png, png_bytep data, png_size_t length)
{
    auto* state = static_cast<PngWriteState*>(png_get_io_ptr(png));
    state->out->insert(state->out->end(), data, data + length);
}

void FlushNothing(png_structp) { }

// Takes pixels from rgb only when the image has no alpha; otherwise rgb is empty and the image's
// own memory is used.
bool WritePng(png_structp png, png_infop info, const Image& image, PngFilter filter, std::vector<uint8_t>* rgb,
    PngWriteState* state)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, state, WriteToMemory, FlushNothing);
    int channels = image.hasAlpha ? 4 : 3;
    png_set_IHDR(png, info, image.width, image.height, 8, image.hasAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
        PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Under Adaptive no filter is set, which leaves the choice to libpng's defaults.
    if (filter == PngFilter::None)
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    state->rows->resize(image.height);
    // libpng's row pointers are not const, hence the cast; writing only reads the pixels.
    auto* base = image.hasAlpha ? reinterpret_cast<png_bytep>(const_cast<Color32*>(image.pixels.data())) : rgb->data();
    for (int row = 0; row < image.height; ++row)
        (*state->rows)[row] = base + size_t(image.height - 1 - row) * image.width * channels;
    png_write_image(png, state->rows->data());
    png_write_end(png, nullptr);
    return true;
}

}

std::optional<Image> DecodePng(std::span<const uint8_t> bytes)
{
    Image image;
    std::vector<png_bytep> rows;
    PngReadState state { bytes, 0, &image, &rows };
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, state.error, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    if (info) {
        // Resizing the pixels or the row table can throw. Catching it here lets the structs below
        // be freed and the failure be reported like any other.
        try {
            ok = ReadPng(png, info, &state);
        } catch (const std::bad_alloc&) {
            std::snprintf(state.error, sizeof state.error, "out of memory");
        }
    }
    // Runs after success and failure alike, and accepts a null png when creation failed.
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (!ok) {
        Debug::LogWarning(std::string("gfx: cannot decode PNG: ") + state.error);
        return std::nullopt;
    }
    return image;
}

std::vector<uint8_t> EncodePng(const Image& image, PngFilter filter)
{
    std::vector<uint8_t> out;
    // The row pointers are computed from width and height alone, so a shorter pixel array would be
    // read past its end.
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != size_t(image.width) * image.height) {
        Debug::LogError("gfx: cannot encode PNG: the image has no pixels or the wrong number of them");
        return out;
    }
    std::vector<uint8_t> rgb;
    if (!image.hasAlpha) {
        // Three packed bytes per pixel, matching the three channels WritePng uses without alpha: a
        // 2x2 image takes 12 bytes.
        rgb.reserve(image.pixels.size() * 3);
        for (const auto& p : image.pixels)
            rgb.insert(rgb.end(), { p.r, p.g, p.b });
    }
    std::vector<png_bytep> rows;
    PngWriteState state { &out, &rows };
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, state.error, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = info && WritePng(png, info, image, filter, &rgb, &state);
    png_destroy_write_struct(&png, info ? &info : nullptr);
    if (!ok) {
        Debug::LogError(std::string("gfx: cannot encode PNG: ") + state.error);
        // A failure midway leaves part of a file in out, and callers recognise failure by an empty
        // result.
        out.clear();
    }
    return out;
}

}
