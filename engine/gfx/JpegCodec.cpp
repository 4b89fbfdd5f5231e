/*
 * Converts between JPEG bytes and bottom-up RGBA images held in memory. DecodeJpeg and EncodeJpeg
 * own the buffers, the libjpeg object and the error record, and hand pointers to ReadJpeg and
 * WriteJpeg, which make the calls that can jump. An error formats its message into the record and
 * jumps back to the helper's setjmp, which returns false. The outer function then destroys the
 * libjpeg object and logs the message.
 */
#include "engine/core/Debug.h"
#include "engine/gfx/Image.h"

#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <new>
#include <string>

// libjpeg reports errors by longjmp; as with PNG, the objects with destructors live in the
// callers' frames.

namespace engine {
namespace {

struct JpegError {
    // Must stay the first member: OnJpegError casts libjpeg's pointer to it back to the whole
    // JpegError.
    jpeg_error_mgr manager {};
    std::jmp_buf jump {};
    char message[JMSG_LENGTH_MAX] {};
};

void OnJpegError(j_common_ptr info)
{
    auto* error = reinterpret_cast<JpegError*>(info->err);
    info->err->format_message(info, error->message);
    // libjpeg requires that error_exit does not return, so control leaves by the jump set in
    // ReadJpeg or WriteJpeg.
    std::longjmp(error->jump, 1);
}

// A warning means corrupt or truncated data, which would otherwise decode as a grey tail.
void OnJpegMessage(j_common_ptr info, int level)
{
    // Warnings arrive with level -1 and trace messages with 0 or more, so only warnings end the
    // work.
    if (level < 0)
        OnJpegError(info);
}

JpegError* InstallErrors(JpegError& error)
{
    // Fills in every default handler, so the two replacements must be assigned after it.
    jpeg_std_error(&error.manager);
    error.manager.error_exit = OnJpegError;
    error.manager.emit_message = OnJpegMessage;
    return &error;
}

bool ReadJpeg(jpeg_decompress_struct* info, JpegError* error, std::span<const uint8_t> bytes, Image* image)
{
    // Set before the first libjpeg call, since even creating the object can report an error. A
    // jump lands here with a nonzero result.
    if (setjmp(error->jump))
        return false;
    jpeg_create_decompress(info);
    // The memory manager exists only once the object has been created. This sets its working limit
    // at 512 MiB.
    info->mem->max_memory_to_use = 512L * 1024 * 1024;
    jpeg_mem_src(info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(info, TRUE);
    // The header alone gives the size, so an oversized image is refused before decompression
    // starts or pixels are reserved. The product is taken in 64 bits.
    if (info->image_width == 0 || info->image_height == 0 || info->image_width > kMaxImageDimension
        || info->image_height > kMaxImageDimension
        || int64_t { info->image_width } * info->image_height > kMaxImagePixels) {
        std::snprintf(error->message, sizeof error->message, "image of %ux%u exceeds the size limit", info->image_width,
            info->image_height);
        return false;
    }
    // Reading the header resets the output format to a default, so the choice goes between that
    // call and the start. Four bytes a pixel match Color32.
    info->out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(info);
    image->width = static_cast<int>(info->output_width);
    image->height = static_cast<int>(info->output_height);
    image->hasAlpha = false;
    image->pixels.resize(size_t(image->width) * image->height);
    while (info->output_scanline < info->output_height) {
        // JPEG rows run from the top down and ours from the bottom up: in an image 4 high,
        // scanline 0 goes to row 3.
        auto* row = reinterpret_cast<JSAMPROW>(
            image->pixels.data() + size_t(image->height - 1 - info->output_scanline) * image->width);
        jpeg_read_scanlines(info, &row, 1);
    }
    jpeg_finish_decompress(info);
    return true;
}

bool WriteJpeg(jpeg_compress_struct* info, JpegError* error, const Image& image, int quality, unsigned char** out,
    unsigned long* size)
{
    if (setjmp(error->jump))
        return false;
    jpeg_create_compress(info);
    // libjpeg allocates the output with malloc and reports it through out and size, and the caller
    // releases it.
    jpeg_mem_dest(info, out, size);
    info->image_width = image.width;
    info->image_height = image.height;
    info->input_components = 4;
    info->in_color_space = JCS_EXT_RGBA;
    // The defaults depend on the input colour space, so that is set first, and the quality call
    // then adjusts the tables made here.
    jpeg_set_defaults(info);
    jpeg_set_quality(info, quality, TRUE);
    jpeg_start_compress(info, TRUE);
    while (info->next_scanline < info->image_height) {
        auto* row = reinterpret_cast<JSAMPROW>(
            const_cast<Color32*>(image.pixels.data() + size_t(image.height - 1 - info->next_scanline) * image.width));
        jpeg_write_scanlines(info, &row, 1);
    }
    jpeg_finish_compress(info);
    return true;
}

}

std::optional<Image> DecodeJpeg(std::span<const uint8_t> bytes)
{
    Image image;
    jpeg_decompress_struct info {};
    JpegError error;
    // The handlers must be in place before ReadJpeg creates the object, which keeps this pointer.
    info.err = &InstallErrors(error)->manager;
    bool ok = false;
    try {
        ok = ReadJpeg(&info, &error, bytes, &image);
    } catch (const std::bad_alloc&) {
        std::snprintf(error.message, sizeof error.message, "out of memory");
    }
    // Runs on success and failure alike; the zeroed struct makes this harmless if creation never
    // got far.
    jpeg_destroy_decompress(&info);
    if (!ok) {
        Debug::LogWarning(std::string("gfx: cannot decode JPEG: ") + error.message);
        return std::nullopt;
    }
    return image;
}

std::vector<uint8_t> EncodeJpeg(const Image& image, int quality)
{
    // WriteJpeg computes row addresses from width and height, so the pixel count must match them
    // exactly.
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != size_t(image.width) * image.height) {
        Debug::LogError("gfx: cannot encode JPEG: the image has no pixels or the wrong number of them");
        return {};
    }
    jpeg_compress_struct info {};
    JpegError error;
    info.err = &InstallErrors(error)->manager;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    bool ok = WriteJpeg(&info, &error, image, std::clamp(quality, 1, 100), &buffer, &size);
    jpeg_destroy_compress(&info);
    std::vector<uint8_t> out;
    if (ok)
        out.assign(buffer, buffer + size);
    else
        Debug::LogError(std::string("gfx: cannot encode JPEG: ") + error.message);
    std::free(buffer);
    return out;
}

}
