#pragma once
#include "tools/picture-maker/PictureMaker.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace picture_maker {

// Writes 0xRRGGBB pixels (top row first) as a PNG in the given layout; false with `error` set
// when it cannot (a palette of more than 256 colours, an unwritable file).
bool WriteRegionPng(const std::filesystem::path& path, const std::vector<std::int32_t>& pixels, int width, int height,
    RegionPngFormat format, std::string& error);

}
