#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace host {

// Rasterises page 0 of a PDF to exactly width x height pixels, top row first, with transparent
// paper: white paper becomes 0 and anti-aliased edges become their ink colour with partial
// alpha, so the raster composed over white gives back what was drawn. Packing:
// A<<24|B<<16|G<<8|R (straight alpha).
//
// `bands` > 1 splits the page into that many horizontal bands rendered at once, each on its
// own thread with its own document; the result is identical to one pass. 0 picks one band per
// core, at most 8. Nothing on failure (not a PDF, truncated, no page, bad size), logged.
std::optional<std::vector<std::uint32_t>> RasterisePdf(
    std::span<const std::uint8_t> bytes, int width, int height, int bands = 0);

// The same into the caller's buffer of exactly width x height pixels (false, logged, on failure
// or a buffer of another size), for callers that hand the pixels on in an array of their own.
bool RasterisePdfInto(std::span<const std::uint8_t> bytes, int width, int height, std::span<std::uint32_t> out,
    int bands = 0);

}
