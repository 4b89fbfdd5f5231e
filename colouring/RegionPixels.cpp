/*
 * Scans a region map into one area per region id, and paints single regions from such areas into a
 * colour layer that may have a larger scale. The scan also rewrites the map to plain 24-bit ids,
 * which PaintRegion compares in full, so it has to run before painting.
 */
#include "colouring/RegionPixels.h"

#include "foundation/Const.h"
#include "foundation/Log.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Logic::ColorLib::Filler {

using BaseFramework::Log;

static constexpr BaseFramework::LogTag::Named kTag { "RegionPixels" };

FillColorAreaMap ScanRegionAreas(std::span<std::int32_t> ids, int width, int height)
{
    FillColorAreaMap areas;
    if (width <= 0 || height <= 0 || ids.size() < static_cast<size_t>(width) * height)
        return areas;
    // Runs alternate between a handful of regions per stretch of rows, so a small direct-mapped
    // cache in front of the map answers nearly every run without a hash-map lookup. Map
    // entries never move, so cached pointers stay valid.
    struct Slot {
        int id = 0;
        Bean::FillColorArea* area = nullptr;
    };
    constexpr int kSlotBits = 10;
    std::array<Slot, 1 << kSlotBits> cache {};
    auto areaOf = [&](int id, int x, int y) -> Bean::FillColorArea& {
        // The top 10 bits of the product choose one of 1024 slots. Ids that share a slot merely
        // replace each other, since the map still holds both areas.
        auto& slot = cache[(static_cast<std::uint32_t>(id) * 2654435761u) >> (32 - kSlotBits)];
        if (slot.id != id || !slot.area) {
            auto [it, created] = areas.try_emplace(id);
            // Init runs only for a new entry; a region met again after eviction keeps what it has
            // recorded.
            if (created)
                it->second.Init(x, y);
            slot = { id, &it->second };
        }
        return *slot.area;
    };
    for (int y = 0; y < height; ++y) {
        std::int32_t* row = ids.data() + static_cast<size_t>(y) * width;
        int x = 0;
        while (x < width) {
            // The top byte is dropped, so 0xFF00002A and 0x0000002A both become id 42 and belong
            // to one run.
            const int id = row[x] & 0xFFFFFF;
            const int start = x;
            row[x++] = id;
            while (x < width && (row[x] & 0xFFFFFF) == id)
                row[x++] = id;
            // Id 0 belongs to no region, but its pixels have still been rewritten above.
            if (id == 0)
                continue;
            auto& area = areaOf(id, start, y);
            // Only the ends of a run are recorded: columns 5 to 9 give calls for 5 and 9.
            area.Record(start, y);
            area.Record(x - 1, y);
        }
    }
    return areas;
}

engine::Color32 ToLayerPixel(const engine::Color& color)
{
    // Fractions are cut off, so 0.5 becomes 127. The alpha of 255 that ParseHexColor gives is
    // clamped to 1 and becomes 255.
    auto toByte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
    return { toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a) };
}

bool UsesColoredPixels(const engine::Color& color)
{
    return !(color == Const::Value::HintColor) && !(color == engine::Color::White());
}

LayerBox PaintRegion(const PaintTarget& target, const Bean::FillColorArea& area, int region, const engine::Color& color)
{
    // Right below left marks the box as empty until the first pixel is written; an untouched
    // region returns it like this.
    LayerBox box { .left = 0, .top = 0, .right = -1, .bottom = -1 };
    const auto plain = ToLayerPixel(color);
    const bool colored = !target.coloredPixels.empty() && UsesColoredPixels(color);
    const auto layerSize = target.layer.size();
    const size_t regionSize = target.regionMap.size();
    // Rows r with (int)(y*s) <= r < (int)(y*s) + s: ceil(s) of them, as r starts on a whole number.
    const int block = static_cast<int>(std::ceil(target.scale));
    const float s = target.scale;
    size_t skipped = 0;
    for (int y = std::max(area.Top, 0); y <= area.Bottom; ++y) {
        const size_t rowStart = static_cast<size_t>(y) * target.regionWidth;
        // With s = 2.5 and a block of 3, region row 1 covers layer rows 2 to 4 and row 2 covers 5
        // to 7. Blocks may overlap but leave no gaps.
        const int layerRow = static_cast<int>(y * s);
        for (int x = std::max(area.Left, 0); x <= area.Right; ++x) {
            const size_t at = rowStart + x;
            // The area is a rectangle that can include pixels of other regions, so each one is
            // checked against the map.
            if (at >= regionSize || target.regionMap[at] != region)
                continue;
            const int layerColumn = static_cast<int>(x * s);
            bool wrote = false;
            for (int r = layerRow; r < layerRow + block; ++r) {
                const size_t index0 = static_cast<size_t>(r) * target.layerWidth + layerColumn;
                for (int c = 0; c < block; ++c) {
                    const size_t index = index0 + c;
                    if (index >= layerSize) {
                        ++skipped;
                        continue;
                    }
                    // A coloured picture shorter than the layer falls back to the plain colour for
                    // the rest.
                    target.layer[index]
                        = colored && index < target.coloredPixels.size() ? target.coloredPixels[index] : plain;
                    wrote = true;
                }
            }
            // A block wholly outside the layer must not enlarge the box.
            if (!wrote)
                continue;
            if (box.IsEmpty()) {
                box = { layerColumn, layerRow, layerColumn + block - 1, layerRow + block - 1 };
            } else {
                box.left = std::min(box.left, layerColumn);
                box.right = std::max(box.right, layerColumn + block - 1);
                box.top = std::min(box.top, layerRow);
                box.bottom = std::max(box.bottom, layerRow + block - 1);
            }
        }
    }
    if (!box.IsEmpty() && target.layerWidth > 0) {
        // Rounded up, so a last, partly filled row counts: 1050 pixels at width 100 make 11 rows.
        // The box is then cut to the layer, as blocks at the edges can reach past it.
        const int rows = static_cast<int>((layerSize + target.layerWidth - 1) / target.layerWidth);
        box.right = std::min(box.right, target.layerWidth - 1);
        box.bottom = std::min(box.bottom, rows - 1);
    }
    if (skipped > 0)
        Log::D(kTag, "region {0}: {1} colour-layer pixels lie outside the layer of {2} and were skipped", region,
            skipped, layerSize);
    return box;
}

}
