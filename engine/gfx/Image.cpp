/*
 * Combines pixel rectangles and routes encoded images to the right decoder. The choice rests on
 * the leading bytes alone, and data matching neither signature is logged and refused here.
 */
#include "engine/gfx/Image.h"

#include "engine/core/Debug.h"

#include <algorithm>
#include <cstring>

namespace engine {

RectInt RectInt::Union(const RectInt& a, const RectInt& b)
{
    if (a.IsEmpty())
        return b;
    if (b.IsEmpty())
        return a;
    int x = std::min(a.x, b.x);
    int y = std::min(a.y, b.y);
    // The far edges are exclusive, so width is a plain difference: x 0 width 4 joined with x 6
    // width 2 gives x 0 width 8, gap included.
    return { x, y, std::max(a.XMax(), b.XMax()) - x, std::max(a.YMax(), b.YMax()) - y };
}

RectInt RectInt::Intersect(const RectInt& a, const RectInt& b)
{
    int x = std::max(a.x, b.x);
    int y = std::max(a.y, b.y);
    int xMax = std::min(a.XMax(), b.XMax());
    int yMax = std::min(a.YMax(), b.YMax());
    // Rectangles that only touch share no pixel and give the empty rectangle at the origin.
    if (xMax <= x || yMax <= y)
        return {};
    return { x, y, xMax - x, yMax - y };
}

ImageFileType DetectImageFileType(std::span<const uint8_t> bytes)
{
    static constexpr uint8_t kPng[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    // The length is tested before the bytes, so short or empty input is never read past its end.
    if (bytes.size() >= sizeof kPng && std::memcmp(bytes.data(), kPng, sizeof kPng) == 0)
        return ImageFileType::Png;
    if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff)
        return ImageFileType::Jpeg;
    return ImageFileType::Unknown;
}

std::optional<Image> DecodeImage(std::span<const uint8_t> bytes)
{
    switch (DetectImageFileType(bytes)) {
    case ImageFileType::Png:
        return DecodePng(bytes);
    case ImageFileType::Jpeg:
        return DecodeJpeg(bytes);
    case ImageFileType::Unknown:
        break;
    }
    Debug::LogWarning("gfx: the data is neither PNG nor JPEG (" + std::to_string(bytes.size()) + " bytes)");
    return std::nullopt;
}

}
