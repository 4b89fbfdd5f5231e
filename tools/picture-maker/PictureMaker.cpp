/*
 * Generates a colour-by-number picture and writes its files: region map, line art, number plan,
 * label centres and optional colour images. MakePicture follows one of two paths, flat cells that
 * do not overlap or a scene of layered shapes, and both fill the same Drawing and Picture. The
 * region map decides what exists: only regions with pixels in it reach the plan and the centres.
 * All random choices come from one generator seeded by the options, so the order of the calls is
 * part of the result. Malform works afterwards on a finished folder and spoils one file in a
 * chosen way.
 */
#include "tools/picture-maker/PictureMaker.h"

#include "tools/picture-maker/Cells.h"
#include "tools/picture-maker/Palette.h"
#include "tools/picture-maker/RegionPng.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <numeric>
#include <random>
#include <unordered_map>
#include <unordered_set>

namespace picture_maker {

namespace fs = std::filesystem;

namespace {

constexpr double kOutlineWidth = 2.0; // region-map pixels
constexpr double kStrokeWidth = 3.0; // line-art points: covers the outline with half a pixel to spare

// `id` is the colour painted into the region map and the key used in the plan and centres;
// `number` is an index into the palette. The polygon is in region-map pixels.
struct Cell {
    Polygon polygon;
    std::int32_t id = 0;
    int number = 0; // 0-based
    int symmetryClass = -1; // mandala cells: cells with one class share a number
};

// Hues are spread evenly round the circle from a random start. Lightness steps through 0.35, 0.55,
// 0.75, 0.45, 0.65 and repeats, so colours next to each other in hue still differ in brightness.
// `count` must be above zero for any colours to come out.
std::vector<std::uint32_t> MakePalette(int count, std::mt19937& random)
{
    std::uniform_real_distribution<double> unit(0, 1);
    double hue = unit(random) * 360;
    std::vector<std::uint32_t> palette;
    for (int i = 0; i < count; ++i) {
        double lightness = 0.35 + 0.4 * ((i * 7) % 5) / 4.0;
        palette.push_back(Hsl(std::fmod(hue + i * 360.0 / count, 360), 0.45 + 0.4 * unit(random), lightness));
    }
    return palette;
}

// Distinct non-zero 24-bit ids, so every byte of the packed colour varies.
std::vector<std::int32_t> MakeIds(std::size_t count, std::mt19937& random)
{
    // Zero is left out because black pixels, the outlines and bare background, read back as 0.
    std::uniform_int_distribution<std::int32_t> ids(1, 0xFFFFFF);
    std::unordered_set<std::int32_t> used;
    std::vector<std::int32_t> out;
    // A repeated draw is thrown away and drawn again, so the loop ends only if `count` is at most
    // 16,777,215, the number of distinct ids.
    while (out.size() < count) {
        std::int32_t id = ids(random);
        if (used.insert(id).second)
            out.push_back(id);
    }
    return out;
}

// Neighbouring cells tend to share a number: numbers follow bands of a smooth field, each
// number taking an equal share of the cells.
void AssignNumbers(std::vector<Cell>& cells, int numbers, double width, double height, std::mt19937& random)
{
    std::uniform_real_distribution<double> unit(0, 1);
    double f[3], p[3], a[3];
    // Three waves, each with 1 to 4 cycles per picture, a random phase and a random direction.
    // Half a turn of directions is enough, as the opposite direction gives the same wave with
    // another phase.
    for (int i = 0; i < 3; ++i) {
        f[i] = 1 + 3 * unit(random);
        p[i] = unit(random) * 6.283;
        a[i] = unit(random) * 3.1416;
    }
    auto field = [&](Point c) {
        double x = c.x / width, y = c.y / height, v = 0;
        for (int i = 0; i < 3; ++i)
            v += std::sin((x * std::cos(a[i]) + y * std::sin(a[i])) * f[i] * 6.283 + p[i]);
        return v;
    };
    // The first cell speaks for all of them: MakeCells has classes to hand out only for mandalas
    // and gives -1 otherwise.
    if (!cells.empty() && cells[0].symmetryClass >= 0) {
        // Symmetric figures: each class of cells gets one number, the numbers dealt out in turn.
        int classes = 0;
        for (const auto& cell : cells)
            classes = std::max(classes, cell.symmetryClass + 1);
        std::vector<int> deal(static_cast<std::size_t>(classes));
        // Shuffling the class indices before taking the remainder spreads the numbers at random
        // yet evenly: 7 classes with 3 numbers put 3, 2 and 2 classes on them.
        std::iota(deal.begin(), deal.end(), 0);
        std::shuffle(deal.begin(), deal.end(), random);
        for (auto& cell : cells)
            cell.number = deal[static_cast<std::size_t>(cell.symmetryClass)] % numbers;
        return;
    }
    // Equal field values fall back to the cell index, so the sorted order is fully determined.
    std::vector<std::pair<double, std::size_t>> order;
    for (std::size_t i = 0; i < cells.size(); ++i)
        order.emplace_back(field(Centroid(cells[i].polygon)), i);
    std::sort(order.begin(), order.end());
    // Cuts the sorted cells into nearly equal runs: 8 cells with 3 numbers get 0,0,0,1,1,1,2,2.
    // Rank stays below the cell count, so the result stays below `numbers`.
    for (std::size_t rank = 0; rank < order.size(); ++rank)
        cells[order[rank].second].number = static_cast<int>(rank * numbers / order.size());
}

// Adds a closed outline to the current path without painting it, so several polygons can share one
// stroke. The polygon needs at least one point.
void PathOf(cairo_t* cr, const Polygon& polygon)
{
    cairo_move_to(cr, polygon[0].x, polygon[0].y);
    for (std::size_t i = 1; i < polygon.size(); ++i)
        cairo_line_to(cr, polygon[i].x, polygon[i].y);
    cairo_close_path(cr);
}

void SetColor(cairo_t* cr, std::uint32_t rgb)
{
    cairo_set_source_rgb(cr, (rgb >> 16 & 255) / 255.0, (rgb >> 8 & 255) / 255.0, (rgb & 255) / 255.0);
}

// The region ids of an RGB24 surface, which it then frees.
std::vector<std::int32_t> ReadMap(cairo_surface_t* surface, int width, int height)
{
    // Pending drawing must reach memory before the pixels are read. Each row is found through the
    // stride, since cairo may pad rows, and the mask drops the top byte, which RGB24 leaves
    // undefined.
    cairo_surface_flush(surface);
    std::vector<std::int32_t> map(static_cast<std::size_t>(width) * height);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < width; ++x)
            map[static_cast<std::size_t>(y) * width + x] = static_cast<std::int32_t>(row[x] & 0xFFFFFF);
    }
    cairo_surface_destroy(surface);
    return map;
}

// Fills each cell with its id's exact colour, without anti-aliasing, then draws black outlines.
std::vector<std::int32_t> DrawRegionMap(const std::vector<Cell>& cells, int width, int height)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    // A smoothed edge would blend two ids into a third value that belongs to no cell.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    for (const auto& cell : cells) {
        SetColor(cr, static_cast<std::uint32_t>(cell.id));
        PathOf(cr, cell.polygon);
        cairo_fill(cr);
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, kOutlineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The outlines are gathered into one path and stroked after all the fills; stroked in turn,
    // the next cell's fill would cover half of the line it shares.
    for (const auto& cell : cells)
        PathOf(cr, cell.polygon);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_stroke(cr);
    cairo_destroy(cr);
    return ReadMap(surface, width, height);
}

// What the line art and the colour image are drawn from: the shapes in drawing order, each with
// its colour. Cells never overlap and are filled first and outlined after; a scene's shapes are
// laid over each other, each filled and outlined in turn, so a later one hides what it covers.
struct Drawing {
    // In region-map pixels for all outputs; scaling happens on the cairo context. DrawScene
    // replaces the colours here once the numbers are settled.
    std::vector<Shape> shapes;
    bool layered = false;
    // One byte per pixel, row by row. It stays empty for cells, and PathOfMask then adds nothing.
    std::vector<std::uint8_t> outline; // scenes: region-map pixels of parts too small to keep
    int width = 0, height = 0;
};

// Rows of pixels marked in `mask`, as one-pixel-high rectangles (not yet filled).
void PathOfMask(cairo_t* cr, const std::vector<std::uint8_t>& mask, int width, int height)
{
    for (int y = 0; y < height && !mask.empty(); ++y) {
        const std::uint8_t* row = mask.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width;) {
            if (!row[x]) {
                ++x;
                continue;
            }
            // Joins neighbouring marked pixels into one rectangle: a row 0,1,1,0,1 gives one at x
            // = 1 of width 2 and one at x = 4 of width 1.
            int start = x;
            while (x < width && row[x])
                ++x;
            cairo_rectangle(cr, start, y, x - start, 1);
        }
    }
}

// The current path must be empty on entry, or whatever it holds is stroked as well. The stroke
// leaves it empty again.
void StrokeOutline(cairo_t* cr, const Polygon& polygon, double lineWidth)
{
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    PathOf(cr, polygon);
    cairo_stroke(cr);
}

// The parts too small to keep and the frame, in black.
void FinishLines(cairo_t* cr, const Drawing& drawing, double lineWidth)
{
    cairo_set_source_rgb(cr, 0, 0, 0);
    PathOfMask(cr, drawing.outline, drawing.width, drawing.height);
    cairo_fill(cr);
    cairo_set_line_width(cr, lineWidth);
    // The stroke is centred on the picture's edge, so half of its width falls inside.
    cairo_rectangle(cr, 0, 0, drawing.width, drawing.height);
    cairo_stroke(cr);
}

// Black lines over white paper; white stays transparent when the game rasterises it.
void DrawLines(cairo_t* cr, const Drawing& drawing, double lineWidth)
{
    for (const auto& shape : drawing.shapes) {
        // The white fill wipes out the lines of earlier shapes beneath this one. Cells do not
        // overlap and need only their outlines.
        if (drawing.layered) {
            PathOf(cr, shape.polygon);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_fill(cr);
        }
        StrokeOutline(cr, shape.polygon, lineWidth);
    }
    FinishLines(cr, drawing, lineWidth);
}

bool DrawLineArt(const fs::path& path, const Drawing& drawing)
{
    // The page is one point per region-map pixel, so the shapes need no scaling.
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), drawing.width, drawing.height);
    // A fixed date keeps the file the same from run to run.
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, "2020-01-01T00:00:00Z");
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "picture-maker");
    cairo_t* cr = cairo_create(surface);
    DrawLines(cr, drawing, kStrokeWidth);
    cairo_show_page(cr);
    cairo_destroy(cr);
    // Finishing writes out the rest of the file, so the status must be read after it. A surface
    // that could not be created also carries its error to that check.
    cairo_surface_finish(surface);
    bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

// Fills the polygon in its colour, lighter towards a point a little up and left of its middle
// and darker `reach` pixels from there.
void FillShaded(cairo_t* cr, const Polygon& polygon, std::uint32_t rgb, double reach)
{
    double r = (rgb >> 16 & 255) / 255.0, g = (rgb >> 8 & 255) / 255.0, b = (rgb & 255) / 255.0;
    Point c = Centroid(polygon);
    // The gradient runs from a circle of radius 1, shifted up and left by a tenth of `reach`, to a
    // circle of radius `reach` round the centroid. Past the outer circle the dark colour carries
    // on. A channel of 0.5 goes from 0.7 down to 0.4.
    cairo_pattern_t* shade = cairo_pattern_create_radial(c.x - reach / 10, c.y - reach / 10, 1, c.x, c.y, reach);
    cairo_pattern_add_color_stop_rgb(
        shade, 0, std::min(1.0, r * 1.2 + 0.1), std::min(1.0, g * 1.2 + 0.1), std::min(1.0, b * 1.2 + 0.1));
    cairo_pattern_add_color_stop_rgb(shade, 1, r * 0.8, g * 0.8, b * 0.8);
    cairo_set_source(cr, shade);
    PathOf(cr, polygon);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
}

// The finished picture: each shape shaded from a lighter to a darker tone of its colour, at
// `scale` times the region size; with `lines`, the line art over it (a cover).
bool DrawColourImage(const fs::path& path, const Drawing& drawing, double scale, bool lines)
{
    int width = static_cast<int>(std::lround(drawing.width * scale));
    int height = static_cast<int>(std::lround(drawing.height * scale));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    for (const auto& shape : drawing.shapes) {
        // Cells use a fixed shading radius. A scene's shapes vary widely in size, so theirs is 0.6
        // of the longer side, within 20 to 400: a 100 by 50 shape gets 60.
        double reach = 40;
        if (drawing.layered) {
            double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
            for (Point p : shape.polygon)
                x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
            reach = std::clamp(std::max(x1 - x0, y1 - y0) * 0.6, 20.0, 400.0);
        }
        FillShaded(cr, shape.polygon, shape.color, reach);
        // Layered shapes are outlined at once, so that later shapes can hide the lines. The cells'
        // outlines wait until all fills are done, in the loop below, because a neighbour's fill
        // would cover half of each line.
        if (lines && drawing.layered)
            StrokeOutline(cr, shape.polygon, kStrokeWidth * 0.8);
    }
    if (lines) {
        for (const auto& shape : drawing.shapes) {
            if (!drawing.layered)
                StrokeOutline(cr, shape.polygon, kStrokeWidth * 0.8);
        }
        FinishLines(cr, drawing, kStrokeWidth * 0.8);
    }
    bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return ok;
}

// How far each pixel lies from its region's outline, in thirds of a pixel (3-4 chamfer
// distance); 0 on the outline and on the pixels next to another region.
std::vector<int> OutlineDistances(const std::vector<std::int32_t>& map, int width, int height)
{
    // Stands for "not reached yet", and is small enough that adding a step cost cannot overflow an
    // int.
    const int far = 1 << 28;
    std::vector<int> distance(map.size(), far);
    auto at = [&](int x, int y) { return static_cast<std::size_t>(y) * width + x; };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::int32_t id = map[at(x, y)];
            // The border tests come before the neighbour reads, so evaluation stops before an
            // index can leave the map.
            bool edge = id == 0 || x == 0 || y == 0 || x == width - 1 || y == height - 1 || map[at(x - 1, y)] != id
                || map[at(x + 1, y)] != id || map[at(x, y - 1)] != id || map[at(x, y + 1)] != id;
            if (edge)
                distance[at(x, y)] = 0;
        }
    }
    // Straight steps cost 3 and diagonal ones 4, close to 1 and 1.41 pixels in thirds. Neighbours
    // outside the map are passed over.
    auto relax = [&](int x, int y, int dx, int dy, int cost) {
        int nx = x + dx, ny = y + dy;
        if (nx >= 0 && ny >= 0 && nx < width && ny < height)
            distance[at(x, y)] = std::min(distance[at(x, y)], distance[at(nx, ny)] + cost);
    };
    // The first sweep carries distances down from the left and above, the second back from the
    // right and below; each relies on values it has just set, so both the directions and the order
    // matter. Across the middle of a long strip five pixels wide the result is 0, 3, 6, 3, 0.
    // Pixels at region borders are 0, so no distance leaks from one region into another.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            relax(x, y, -1, 0, 3), relax(x, y, 0, -1, 3), relax(x, y, -1, -1, 4), relax(x, y, 1, -1, 4);
        }
    }
    for (int y = height - 1; y >= 0; --y) {
        for (int x = width - 1; x >= 0; --x) {
            relax(x, y, 1, 0, 3), relax(x, y, 0, 1, 3), relax(x, y, 1, 1, 4), relax(x, y, -1, 1, 4);
        }
    }
    return distance;
}

// Where each region's label goes: the pixel farthest from its outline, with a size that fits there.
std::vector<Centre> FindCentres(
    const std::vector<std::int32_t>& map, int width, int height, const std::vector<std::int32_t>& ids)
{
    std::vector<int> distance = OutlineDistances(map, width, height);
    std::unordered_map<std::int32_t, std::pair<int, std::size_t>> best;
    // Keeps the deepest pixel for each id; among equally deep ones the first in row order stays.
    for (std::size_t i = 0; i < map.size(); ++i) {
        if (map[i] == 0)
            continue;
        auto [it, added] = best.try_emplace(map[i], distance[i], i);
        if (!added && distance[i] > it->second.first)
            it->second = { distance[i], i };
    }
    std::vector<Centre> centres;
    for (std::int32_t id : ids) {
        // `at` throws for an id without pixels, so callers must pass only ids present in the map.
        // MakePicture drops vanished cells first, and SplitRegions returns only parts it found
        // there.
        auto [d, i] = best.at(id);
        // Turns thirds of a pixel into about 1.2 times the distance in pixels, held to 3..40: a
        // distance of 30 gives (31 / 3) * 6 / 5 = 12.
        int size = std::clamp((d + 1) / 3 * 6 / 5, 3, 40);
        centres.push_back({ id, static_cast<int>(i % width), static_cast<int>(i / width), size });
    }
    return centres;
}

std::string HexColour(std::uint32_t rgb)
{
    // Room for six digits and the terminator. The padding keeps leading zeros, so 0x00FF10 becomes
    // 00FF10.
    char text[8];
    std::snprintf(text, sizeof text, "%06X", rgb & 0xFFFFFF);
    return text;
}

// Regions are joined by commas, then comes the colour, and numbers are parted by bars: regions 12
// and 7 in red and region 9 in green give "12,7#FF0000|9#00FF00". A number's position in the text
// is its index.
std::string PlanText(const std::vector<Number>& numbers)
{
    std::string text;
    for (std::size_t n = 0; n < numbers.size(); ++n) {
        if (n)
            text += '|';
        for (std::size_t i = 0; i < numbers[n].regionIds.size(); ++i)
            text += (i ? "," : "") + std::to_string(numbers[n].regionIds[i]);
        text += "#" + HexColour(numbers[n].color);
    }
    return text;
}

// Each entry is id, x, y and size, so region 9 labelled at (40, 12) with size 6 reads "9,40,12,6".
std::string CentreText(const std::vector<Centre>& centres)
{
    std::string text;
    for (std::size_t i = 0; i < centres.size(); ++i) {
        const Centre& c = centres[i];
        text += (i ? "|" : "") + std::to_string(c.regionId) + "," + std::to_string(c.x) + "," + std::to_string(c.y)
            + "," + std::to_string(c.size);
    }
    return text;
}

bool WriteText(const fs::path& path, const std::string& text)
{
    // Binary mode keeps the bytes as given on every platform, which matters because Malform also
    // rewrites the PDF and PNG through here.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

std::vector<Cell> MakeCells(const PictureOptions& options, int width, int height, std::mt19937& random)
{
    std::vector<Polygon> polygons;
    std::vector<int> classes;
    if (options.mandala) {
        polygons = MakeRings(options.regions, width, height, random, classes);
    } else if (options.grid) {
        // Aims for twice as many columns as rows: 8 regions give sqrt(16) = 4 columns and 2 rows.
        int columns = std::max(1, static_cast<int>(std::lround(std::sqrt(options.regions * 2.0))));
        int rows = std::max(1, (options.regions + columns - 1) / columns);
        polygons = MakeGrid(columns, rows, width, height);
        // Rounding the rows up can give too many rectangles: 10 regions make 4 by 3 = 12, cut back
        // to 10. The area of the two removed stays black in the map and belongs to no region.
        polygons.resize(std::min(polygons.size(), static_cast<std::size_t>(std::max(options.regions, 1))));
    } else {
        polygons = MakeMosaic(options.regions, width, height, random);
    }
    // The ids continue the random sequence after the polygons, so a change in how many draws those
    // take changes the ids too.
    std::vector<std::int32_t> ids = MakeIds(polygons.size(), random);
    std::vector<Cell> cells;
    for (std::size_t i = 0; i < polygons.size(); ++i)
        cells.push_back({ std::move(polygons[i]), ids[i], 0, i < classes.size() ? classes[i] : -1 });
    return cells;
}

// Scenes: each shape filled with its id's exact colour and outlined, in drawing order.
std::vector<std::int32_t> DrawSceneMap(const Drawing& drawing, const std::vector<std::int32_t>& ids)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, drawing.width, drawing.height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_set_line_width(cr, kOutlineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // `ids[i]` belongs to `shapes[i]`. Fill and outline are finished for one shape before the next
    // begins, so a later shape covers both the area and the lines of those below it.
    for (std::size_t i = 0; i < drawing.shapes.size(); ++i) {
        SetColor(cr, static_cast<std::uint32_t>(ids[i]));
        PathOf(cr, drawing.shapes[i].polygon);
        // Keeps the path alive for the stroke that follows; a plain fill would clear it.
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_stroke(cr);
    }
    cairo_rectangle(cr, 0, 0, drawing.width, drawing.height);
    cairo_stroke(cr);
    cairo_destroy(cr);
    return ReadMap(surface, drawing.width, drawing.height);
}

// `shape` is an index into the drawing's shapes. Several regions can point at the same shape when
// a later one cuts it apart.
struct Region {
    std::int32_t id = 0;
    std::size_t shape = 0;
};

// Makes every region one connected part: a shape cut in two by a later one gives two regions (the
// second with a new id), and a part too thin for a finger (no pixel `minRadius` from its outline)
// becomes outline, marked in `outline`.
std::vector<Region> SplitRegions(std::vector<std::int32_t>& map, int width,
    const std::unordered_map<std::int32_t, std::size_t>& shapeOf, int minRadius, std::mt19937& random,
    std::unordered_set<std::int32_t>& used, std::vector<std::uint8_t>& outline)
{
    // Distances are measured once, before any pixel is cleared or renumbered. The height follows
    // from the map's size, which must be a whole number of rows.
    std::vector<int> distance = OutlineDistances(map, width, static_cast<int>(map.size() / static_cast<std::size_t>(width)));
    outline.assign(map.size(), 0);
    std::vector<std::uint8_t> seen(map.size(), 0);
    std::unordered_set<std::int32_t> kept;
    std::vector<Region> regions;
    std::vector<std::size_t> part, stack;
    std::uniform_int_distribution<std::int32_t> fresh(1, 0xFFFFFF);
    for (std::size_t start = 0; start < map.size(); ++start) {
        if (map[start] == 0 || seen[start])
            continue;
        std::int32_t id = map[start];
        part.clear();
        // An explicit stack replaces recursion, whose depth could grow with the number of pixels
        // in a region.
        stack.assign(1, start);
        seen[start] = 1;
        int deepest = 0;
        while (!stack.empty()) {
            std::size_t i = stack.back();
            stack.pop_back();
            part.push_back(i);
            deepest = std::max(deepest, distance[i]);
            std::size_t x = i % static_cast<std::size_t>(width);
            auto visit = [&](std::size_t j) {
                if (!seen[j] && map[j] == id) {
                    // Marked when pushed, not when popped, so that a pixel enters the stack only
                    // once.
                    seen[j] = 1;
                    stack.push_back(j);
                }
            };
            // The tests on x stop the step from wrapping round to the neighbouring row. Only the
            // four side neighbours count, so pixels touching at a corner alone belong to separate
            // parts.
            if (x > 0)
                visit(i - 1);
            if (x + 1 < static_cast<std::size_t>(width))
                visit(i + 1);
            if (i >= static_cast<std::size_t>(width))
                visit(i - static_cast<std::size_t>(width));
            if (i + static_cast<std::size_t>(width) < map.size())
                visit(i + static_cast<std::size_t>(width));
        }
        // Distances are in thirds of a pixel, hence the factor: with a radius of 5, a deepest
        // value of 14 is dropped and 15 is kept. A radius of 0 keeps all parts.
        if (deepest < minRadius * 3) {
            for (std::size_t i : part) {
                // Zero takes the pixel out of the plan and centres, and the mark has FinishLines
                // paint it black in the line art.
                map[i] = 0;
                outline[i] = 1;
            }
            continue;
        }
        std::int32_t own = id;
        // The first part large enough keeps the shape's id. Thin parts were turned away above, so
        // they do not use it up.
        if (!kept.insert(id).second) {
            // `used` starts with all the shape ids and gains each new one, so a fresh id cannot
            // clash even with a shape not yet scanned. The renumbered pixels are already marked
            // seen and are not visited again.
            do
                own = fresh(random);
            while (!used.insert(own).second);
            for (std::size_t i : part)
                map[i] = own;
        }
        regions.push_back({ own, shapeOf.at(id) });
    }
    return regions;
}

// Merges the two closest colours until at most `cap` are left; `numberOf` follows.
void CapColours(std::vector<std::uint32_t>& colours, std::vector<std::size_t>& numberOf, std::size_t cap)
{
    // A squared distance that weights green most, then blue, then red. Only comparisons are made,
    // so no root is needed.
    auto distance = [](std::uint32_t a, std::uint32_t b) {
        auto d = [&](int shift) { return static_cast<double>(static_cast<int>(a >> shift & 255) - static_cast<int>(b >> shift & 255)); };
        return 2 * d(16) * d(16) + 4 * d(8) * d(8) + 3 * d(0) * d(0);
    };
    // At least one colour is kept even for a cap of 0. The loop body therefore has two or more
    // colours, and the starting pair 0 and 1 exists.
    while (colours.size() > std::max<std::size_t>(cap, 1)) {
        std::size_t keep = 0, drop = 1;
        for (std::size_t a = 0; a < colours.size(); ++a) {
            for (std::size_t b = a + 1; b < colours.size(); ++b) {
                if (distance(colours[a], colours[b]) < distance(colours[keep], colours[drop]))
                    keep = a, drop = b;
            }
        }
        // The surviving colour is the earlier of the two, not a blend. As `keep` is below `drop`,
        // erasing does not move it: with keep 0 and drop 2, index 2 becomes 0 and 3 becomes 2.
        colours.erase(colours.begin() + static_cast<std::ptrdiff_t>(drop));
        for (auto& n : numberOf)
            n = n == drop ? keep : n > drop ? n - 1 : n;
    }
}

// Draws a scene into `drawing` and the picture's region map and numbers; returns the region ids.
std::vector<std::int32_t> DrawScene(
    const PictureOptions& options, Drawing& drawing, Picture& picture, int numbers, std::mt19937& random)
{
    drawing.shapes = MakeScene(options.subject, drawing.width, drawing.height, options.regions, random);
    std::vector<std::int32_t> shapeIds = MakeIds(drawing.shapes.size(), random);
    // Must come before SplitRegions, which edits this map in place and so gives it its final ids.
    picture.regionMap = DrawSceneMap(drawing, shapeIds);
    std::unordered_map<std::int32_t, std::size_t> shapeOf;
    for (std::size_t i = 0; i < shapeIds.size(); ++i)
        shapeOf[shapeIds[i]] = i;
    std::unordered_set<std::int32_t> used(shapeIds.begin(), shapeIds.end());
    std::vector<Region> regions = SplitRegions(picture.regionMap, drawing.width, shapeOf,
        options.minRegionRadius, random, used, drawing.outline);

    std::vector<std::uint32_t> colours;
    std::vector<std::size_t> numberOf;
    // Regions of exactly the same colour share a number, numbered by first appearance. Parts of
    // one shape have one colour and so one number, which lets the recolouring at the end run per
    // region without conflict.
    for (const auto& region : regions) {
        std::uint32_t colour = drawing.shapes[region.shape].color;
        auto found = std::find(colours.begin(), colours.end(), colour);
        numberOf.push_back(static_cast<std::size_t>(found - colours.begin()));
        if (found == colours.end())
            colours.push_back(colour);
    }
    // The merge has to finish before the numbers are sized and filled, because it shifts the
    // indices. Each colour came from some region, so no number ends up empty.
    CapColours(colours, numberOf, static_cast<std::size_t>(numbers));
    picture.numbers.resize(colours.size());
    std::vector<std::int32_t> ids;
    for (std::size_t r = 0; r < regions.size(); ++r) {
        picture.numbers[numberOf[r]].regionIds.push_back(regions[r].id);
        ids.push_back(regions[r].id);
    }
    for (std::size_t n = 0; n < colours.size(); ++n)
        picture.numbers[n].color = colours[n];
    // The colour image shows each shape in its number's colour, merged ones included.
    for (std::size_t r = 0; r < regions.size(); ++r)
        drawing.shapes[regions[r].shape].color = colours[numberOf[r]];
    return ids;
}

}

// Gives a 4 by 2 grid of cells 16 pixels square; the three numbers take 3, 3 and 2 of them.
PictureOptions TinyFixture()
{
    PictureOptions options;
    options.regions = 8;
    options.numbers = 3;
    options.regionWidth = 64;
    options.regionHeight = 32;
    options.grid = true;
    return options;
}

std::optional<Picture> MakePicture(
    const PictureOptions& options, const fs::path& folder, const fs::path& preview, int previewSide)
{
    bool wallpaper = options.kind == PictureKind::Wallpaper;
    Picture picture;
    // A size of zero or less selects the default for the picture kind.
    picture.regionWidth = options.regionWidth > 0 ? options.regionWidth : wallpaper ? 750 : 1024;
    picture.regionHeight = options.regionHeight > 0 ? options.regionHeight : wallpaper ? 1334 : 1024;
    picture.pdfWidth = picture.regionWidth * 2;
    picture.pdfHeight = picture.regionHeight * 2;
    // Later steps divide by this or take remainders with it, so it is held at 1 or more.
    int numbers = std::max(1, options.numbers);

    // The single source of randomness for both paths. An extra draw anywhere changes all that
    // follows for the same seed.
    std::mt19937 random(options.seed);
    Drawing drawing;
    drawing.width = picture.regionWidth;
    drawing.height = picture.regionHeight;
    std::vector<std::int32_t> ids;
    if (options.subject != Subject::Cells) {
        drawing.layered = true;
        ids = DrawScene(options, drawing, picture, numbers, random);
    } else {
        std::vector<Cell> cells = MakeCells(options, picture.regionWidth, picture.regionHeight, random);
        // With fewer cells than numbers, the spread uses only as many numbers as there are cells.
        // The palette still has the full count, and the entries left without cells are removed
        // below.
        AssignNumbers(cells, std::min<int>(numbers, static_cast<int>(cells.size())), picture.regionWidth,
            picture.regionHeight, random);
        std::vector<std::uint32_t> palette = MakePalette(numbers, random);
        picture.regionMap = DrawRegionMap(cells, picture.regionWidth, picture.regionHeight);

        // A cell thinner than its outline leaves no pixel; the plan names only regions that exist.
        std::unordered_set<std::int32_t> present(picture.regionMap.begin(), picture.regionMap.end());
        std::erase_if(cells, [&](const Cell& cell) { return !present.contains(cell.id); });
        picture.numbers.resize(static_cast<std::size_t>(numbers));
        for (std::size_t n = 0; n < picture.numbers.size(); ++n)
            picture.numbers[n].color = palette[n];
        // Runs after the vanished cells are dropped, so the shapes, the ids and the plan list the
        // same cells in the same order.
        for (const auto& cell : cells) {
            picture.numbers[static_cast<std::size_t>(cell.number)].regionIds.push_back(cell.id);
            ids.push_back(cell.id);
            drawing.shapes.push_back({ cell.polygon, palette[static_cast<std::size_t>(cell.number)] });
        }
        // Must wait until the loop above is done, since `cell.number` indexes this vector and
        // removing entries shifts the later ones down.
        std::erase_if(picture.numbers, [](const Number& n) { return n.regionIds.empty(); });
    }
    picture.centres = FindCentres(picture.regionMap, picture.regionWidth, picture.regionHeight, ids);
    picture.planText = PlanText(picture.numbers);
    picture.centreText = CentreText(picture.centres);

    std::error_code error;
    // This form does not throw. If the folder could not be made, the writes into it fail and are
    // reported below.
    fs::create_directories(folder, error);
    std::string failure;
    // Fits the longer side to `previewSide`: a 750 by 1334 picture with a side of 667 is drawn at
    // half size.
    double previewScale = static_cast<double>(previewSide) / std::max(picture.regionWidth, picture.regionHeight);
    // The chain stops at the first failure and leaves the files written before it in the folder.
    // Only the region PNG step receives `failure`, so for the others the message names just the
    // folder.
    bool ok = WriteRegionPng(folder / "region.png", picture.regionMap, picture.regionWidth, picture.regionHeight,
                  options.regionFormat, failure)
        && DrawLineArt(folder / "origin.pdf", drawing) && WriteText(folder / "plan.txt", picture.planText)
        && WriteText(folder / "center.txt", picture.centreText)
        && (!options.special || DrawColourImage(folder / "colored.png", drawing, 2, false))
        && (preview.empty() || DrawColourImage(preview, drawing, previewScale, true));
    if (!ok) {
        std::fprintf(stderr, "picture-maker: cannot write the picture into %s%s%s\n", folder.c_str(),
            failure.empty() ? "" : ": ", failure.c_str());
        return std::nullopt;
    }
    return picture;
}

namespace {

// A file that cannot be opened reads as empty text.
std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// Replaces entry 1 (the second) of a '|'-separated text by what `change` makes of it.
bool ChangeEntry(const fs::path& path, auto change)
{
    // In "a|b|c" the bars are at 1 and 3, so the entry is "b". When there is no second bar it runs
    // to the end of the text, and without a first one the file is left untouched.
    std::string text = ReadText(path);
    std::size_t start = text.find('|');
    if (start == std::string::npos)
        return false;
    std::size_t end = text.find('|', start + 1);
    std::string entry = text.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
    text.replace(start + 1, entry.size(), change(entry));
    return WriteText(path, text);
}

}

bool Malform(const fs::path& folder, Malformation malformation)
{
    switch (malformation) {
    case Malformation::TruncatedPdf:
        // The old content is read in full before WriteText opens the file and empties it. If it is
        // shorter than 200 bytes it is written back whole.
        return WriteText(folder / "origin.pdf", ReadText(folder / "origin.pdf").substr(0, 200));
    case Malformation::NotAPdf:
        return WriteText(folder / "origin.pdf", "this is not a drawing\n");
    case Malformation::TruncatedRegion: {
        std::string png = ReadText(folder / "region.png");
        // The size test refuses a missing file, which reads as empty, instead of writing an empty
        // one in its place.
        return png.size() > 100 && WriteText(folder / "region.png", png.substr(0, png.size() / 2));
    }
    case Malformation::PlanWithoutHash:
        // "9#00FF00" becomes "9"; the region list stays and the colour goes.
        return ChangeEntry(folder / "plan.txt", [](std::string e) { return e.substr(0, e.find('#')); });
    case Malformation::PlanShortColour:
        // Keeps the hash and four digits, so "9#00FF00" becomes "9#00FF".
        return ChangeEntry(folder / "plan.txt", [](std::string e) { return e.substr(0, e.find('#') + 5); });
    case Malformation::PlanNotANumber:
        // The first region id turns into text such as "x9".
        return ChangeEntry(folder / "plan.txt", [](std::string e) { return "x" + e; });
    case Malformation::CentreShortEntry:
        // Drops the size: "9,40,12,6" becomes "9,40,12".
        return ChangeEntry(folder / "center.txt", [](std::string e) { return e.substr(0, e.rfind(',')); });
    case Malformation::CentreNotANumber:
        // Puts a fraction in place of x: "9,40,12,6" becomes "9,1.5,12,6", still with four fields.
        return ChangeEntry(folder / "center.txt", [](std::string e) {
            std::size_t comma = e.find(',');
            return e.substr(0, comma) + ",1.5" + e.substr(e.find(',', comma + 1));
        });
    }
    // Reached only for a value that none of the cases above handles.
    return false;
}

}
