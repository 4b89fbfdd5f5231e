#pragma once
#include "colouring/RegionRecords.h"

#include <cstdint>
#include <span>
#include <unordered_map>

// The two per-pixel loops of a picture: scanning the region map into boxes, and painting a
// region into the colour layer. Plain buffers in, so workers and benchmarks can call them.
namespace Logic::ColorLib::Filler {

using FillColorAreaMap = std::unordered_map<int, Bean::FillColorArea>;

// Clears the top 8 bits of every value (decoded pixels carry alpha there), leaving the region
// id, and gives a box for every id > 0. Row by row, looking an id up once per run of equal
// pixels rather than once per pixel.
FillColorAreaMap ScanRegionAreas(std::span<std::int32_t> ids, int width, int height);

// Where a region is painted: the colour layer (row r, column c at r * layerWidth + c) and the
// region map it is painted from.
struct PaintTarget {
    std::span<engine::Color32> layer;
    int layerWidth = 0;
    std::span<const std::int32_t> regionMap;
    int regionWidth = 0;
    float scale = 2; // colour-layer pixels per region-map pixel
    // When not empty, coloured fills take these pixels instead of the plain colour.
    std::span<const engine::Color32> coloredPixels;
};

// A colour as layer bytes: each channel clamped to 0..1, times 255, truncated, so the hint
// grey (0.7137) is 181 and a plan colour keeps its hexadecimal digits.
engine::Color32 ToLayerPixel(const engine::Color& color);

// Whether a fill in this colour shows the full-colour image (anything but grey and white).
bool UsesColoredPixels(const engine::Color& color);

// Paints every pixel of `area` whose id is `region` as a scale x scale block of the layer.
// Block pixels outside the layer are skipped, so a layer of another size is never overrun.
// Gives the layer rows and columns written, as an inclusive box (empty when nothing was).
struct LayerBox {
    int left = 0, top = 0, right = -1, bottom = -1;
    bool IsEmpty() const { return right < left || bottom < top; }
};
LayerBox PaintRegion(
    const PaintTarget& target, const Bean::FillColorArea& area, int region, const engine::Color& color);

}
