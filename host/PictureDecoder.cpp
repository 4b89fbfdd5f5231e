#include "host/PictureDecoder.h"

#include "engine/core/Debug.h"
#include "engine/gfx/Image.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace host {

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return bytes;
}

bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes)
{
    std::string temporary = path + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

bool IsAcceptableSize(int width, int height)
{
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
    for (int x = 0; x < width; ++x)
        columns[static_cast<std::size_t>(x)] = static_cast<int>(std::int64_t { x } * image->width / width);
    for (int y = 0; y < height; ++y) {
        // Decoded rows run bottom first; ours run top first.
        int sourceRow = image->height - 1 - static_cast<int>(std::int64_t { y } * image->height / height);
        const engine::Color32* row = image->pixels.data() + static_cast<std::size_t>(sourceRow) * image->width;
        std::int32_t* out = pixels.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            engine::Color32 c = row[columns[static_cast<std::size_t>(x)]];
            out[x] = static_cast<std::int32_t>(
                std::uint32_t { c.a } << 24 | std::uint32_t { c.r } << 16 | std::uint32_t { c.g } << 8 | c.b);
        }
    }
    return pixels;
}

}
