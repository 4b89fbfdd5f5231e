/*
 * Reads and writes whole files and turns PNG or JPEG bytes into packed pixels at a requested size.
 * DecodeImagePixels checks the size and file type before decoding, then picks one source pixel per
 * output pixel without blending. IsAcceptableSize is the size limit that the PDF code applies too.
 */
#include "host/PictureDecoder.h"

#include "engine/core/Debug.h"
#include "engine/core/FileIo.h"
#include "engine/gfx/Image.h"

#include <filesystem>
#include <unistd.h>

namespace host {

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path) { return engine::ReadFileBytes(path); }

bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes)
{
    // The process id in the temporary's name keeps two processes writing one picture apart.
    return static_cast<bool>(engine::WriteFileAtomically(path, bytes, ".tmp" + std::to_string(::getpid())));
}

bool IsAcceptableSize(int width, int height)
{
    // The product is taken in 64 bits because two large ints would overflow. 8192x8192 just
    // passes; 8193x8192 does not.
    return width > 0 && height > 0 && std::int64_t { width } * height <= kMaxDecodedPixels;
}

std::optional<std::vector<std::int32_t>> DecodeImagePixels(std::span<const std::uint8_t> bytes, int width, int height)
{
    if (!IsAcceptableSize(width, height)) {
        engine::Debug::LogError(
            "picture decoder: cannot decode at " + std::to_string(width) + "x" + std::to_string(height));
        return std::nullopt;
    }
    if (engine::DetectImageFileType(bytes) == engine::ImageFileType::Unknown) {
        engine::Debug::LogError("picture decoder: the file is neither PNG nor JPEG");
        return std::nullopt;
    }
    auto image = engine::DecodeImage(bytes); // logs its own failure
    if (!image || image->width <= 0 || image->height <= 0)
        return std::nullopt;
    std::vector<std::int32_t> pixels(static_cast<std::size_t>(width) * height);
    std::vector<int> columns(static_cast<std::size_t>(width));
    // Source column for each output column, worked out once for all rows: 4 source columns at
    // width 8 give 0,0,1,1,2,2,3,3.
    for (int x = 0; x < width; ++x)
        columns[static_cast<std::size_t>(x)] = static_cast<int>(std::int64_t { x } * image->width / width);
    for (int y = 0; y < height; ++y) {
        // Decoded rows run bottom first; ours run top first.
        int sourceRow = image->height - 1 - static_cast<int>(std::int64_t { y } * image->height / height);
        // With 4 source rows and height 2, output rows 0 and 1 read source rows 3 and 1.
        const engine::Color32* row = image->pixels.data() + static_cast<std::size_t>(sourceRow) * image->width;
        std::int32_t* out = pixels.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            engine::Color32 c = row[columns[static_cast<std::size_t>(x)]];
            // Packed as unsigned first, so an alpha of 128 or more simply ends up as a negative
            // int. Red and blue sit the other way round from the PDF raster.
            out[x] = static_cast<std::int32_t>(
                std::uint32_t { c.a } << 24 | std::uint32_t { c.r } << 16 | std::uint32_t { c.g } << 8 | c.b);
        }
    }
    return pixels;
}

}
