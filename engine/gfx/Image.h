#pragma once
#include "engine/core/Math.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

// Rectangle of whole pixels; y counts rows from the bottom, as texture rows do.
struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;

    constexpr int XMax() const { return x + width; } // exclusive
    constexpr int YMax() const { return y + height; } // exclusive
    constexpr bool IsEmpty() const { return width <= 0 || height <= 0; }
    constexpr bool operator==(const RectInt&) const = default;

    // The smallest rectangle holding both; an empty side is ignored.
    static RectInt Union(const RectInt& a, const RectInt& b);
    static RectInt Intersect(const RectInt& a, const RectInt& b);
};

// Decoded pixels, bottom row first (row 0 is the image's bottom edge), 8 bits per channel.
// Plain data: safe to build and encode on any thread.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels; // width x height, index x + y x width
    bool hasAlpha = true; // false for JPEG and PNGs without an alpha channel
};

// Images larger than this are refused before any pixel memory is reserved, so a small
// file that claims a huge size cannot exhaust memory.
inline constexpr int kMaxImageDimension = 8192;
inline constexpr int64_t kMaxImagePixels = int64_t { 8192 } * 4096;

enum class ImageFileType { Unknown, Png, Jpeg };

ImageFileType DetectImageFileType(std::span<const uint8_t> bytes);

// Each decoder logs its own failure once and returns nothing; no colour management is
// applied, so the bytes of the file are the bytes of the pixels.
std::optional<Image> DecodePng(std::span<const uint8_t> bytes);
std::optional<Image> DecodeJpeg(std::span<const uint8_t> bytes);
std::optional<Image> DecodeImage(std::span<const uint8_t> bytes); // PNG or JPEG, by signature

// How PNG rows are filtered before compression. Adaptive picks per row among all filters (the
// smallest files for photographs); None compresses the rows as they are, which encodes and
// decodes about twice as fast and is as small for layers of flat colour.
enum class PngFilter { Adaptive, None };

// Empty on failure (logged). PNG keeps alpha when the image has it; JPEG drops it.
std::vector<uint8_t> EncodePng(const Image& image, PngFilter filter = PngFilter::Adaptive);
std::vector<uint8_t> EncodeJpeg(const Image& image, int quality = 75); // quality 1..100

}
