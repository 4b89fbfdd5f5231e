#pragma once
#include "engine/gfx/Image.h"

#include <optional>
#include <string>

namespace host {

// The list thumbnail: white, then the colour layer (edit.png, stored bottom row first, box-
// averaged down to the thumbnail size), then the line art (origin.png, normal orientation) on
// top. The result is an image in the engine's row order (bottom row first), ready for
// EncodePng to write in normal orientation. Nothing when an input cannot be read (logged).
std::optional<engine::Image> ComposeThumbnail(
    const std::string& linePngPath, const std::string& editPngPath, int width, int height);

// The line-art raster (A<<24|B<<16|G<<8|R, top row first) as an image in the engine's row order.
engine::Image LineArtImage(const std::vector<std::uint32_t>& pixels, int width, int height);

}
