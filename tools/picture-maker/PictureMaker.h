#pragma once
#include "tools/picture-maker/Subjects.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Our own sample pictures, in the exact file formats the game reads from `Images/<id>/`:
//
//   region.png   region map at the region size: each region painted in its id's colour
//                (id = R*65536 + G*256 + B, never 0), outlines and background black (0)
//   origin.pdf   line art, one page of region-size points, strokes covering the outlines
//   plan.txt     "id,id,...#RRGGBB|..." one entry per number, in number order
//   center.txt   "id,x,y,size|..." label position (region-map pixels, y down) and size
//   colored.png  full-colour image at twice the region size (special pictures only)
//
// A picture is either a plain figure of cells (mosaic, grid, rings) or a drawn scene (flowers,
// animals, a mandala...) of shapes laid over each other; a scene's regions are what each shape
// leaves visible, split where a later shape cuts one in two, and any part too small for a finger
// becomes outline.
//
// Usage, for a realistic picture or a tiny test fixture:
//
//     picture_maker::PictureOptions options;
//     options.regions = 2000;
//     options.numbers = 24;
//     options.seed = 7;
//     auto picture = picture_maker::MakePicture(options, folder);   // writes the files above
//
//     auto tiny = picture_maker::MakePicture(picture_maker::TinyFixture(), folder);
//     picture_maker::Malform(folder, picture_maker::Malformation::TruncatedPdf);
//
// The same options and seed give the same files, byte for byte.
namespace picture_maker {

// Changes whenever the same options would draw another picture, so stored pictures made by an
// older maker are made again.
constexpr int kMakerVersion = 3;

enum class PictureKind {
    Square, // region map 1024 x 1024, line art and colour image drawn at 2048 x 2048
    Wallpaper, // region map 750 x 1334, line art and colour image drawn at 1500 x 2668
};

// How region.png is stored. Every variant decodes to the same colours when read exactly.
enum class RegionPngFormat {
    Rgb, // 8-bit RGB
    Rgba, // 8-bit RGBA, alpha 255
    RgbWithGamma, // 8-bit RGB with a linear gAMA and an odd cHRM, which a colour-managed reader would apply
    RgbWithSrgb, // 8-bit RGB with an sRGB chunk
    Palette, // indexed colour (at most 256 distinct colours, so only small pictures)
};

struct PictureOptions {
    PictureKind kind = PictureKind::Square;
    int regions = 300; // regions drawn; a few tiny ones may be swallowed by outlines
    int numbers = 10; // palette numbers, each with at least one region
    std::uint32_t seed = 1;
    bool special = false; // also write colored.png
    RegionPngFormat regionFormat = RegionPngFormat::Rgb;
    // Overrides of the kind's region size (0: the kind's own), for small fast fixtures. The line
    // art and colour image stay twice the region size.
    int regionWidth = 0;
    int regionHeight = 0;
    bool grid = false; // regions as a grid of rectangles instead of a mosaic of cells
    bool mandala = false; // regions as rings of sectors with rotational symmetry
    // A drawn scene instead of cells; `regions` then only scales how much it holds and `numbers`
    // caps its colours (the closest ones are merged).
    Subject subject = Subject::Cells;
    // Scenes: a region narrower than twice this (in region-map pixels, away from its outline)
    // becomes outline.
    int minRegionRadius = 7;
};

// An 8-region fixture: a 4 x 2 grid of rectangles on a 64 x 32 region map, 3 numbers.
PictureOptions TinyFixture();

struct Number {
    std::vector<std::int32_t> regionIds; // in plan order
    std::uint32_t color = 0; // 0xRRGGBB
};

struct Centre {
    std::int32_t regionId = 0;
    int x = 0, y = 0, size = 0;
};

struct Picture {
    int regionWidth = 0, regionHeight = 0;
    int pdfWidth = 0, pdfHeight = 0; // the line art's pixel size: twice the region size
    // Region id of every region-map pixel, top row first, index x + y * regionWidth; 0 = outline.
    std::vector<std::int32_t> regionMap;
    std::vector<Number> numbers; // number i + 1 at index i
    std::vector<Centre> centres;
    std::string planText;
    std::string centreText;
};

// Draws the picture and writes its files into `folder` (created when missing). Returns nothing
// and writes a line to stderr when a file cannot be written. With a `preview` path it also writes
// the finished picture with its lines there, `previewSide` pixels on its long side (a cover).
std::optional<Picture> MakePicture(const PictureOptions& options, const std::filesystem::path& folder,
    const std::filesystem::path& preview = {}, int previewSide = 512);

// Broken files for the game's error paths; each rewrites one file of a made picture.
enum class Malformation {
    TruncatedPdf, // origin.pdf cut to its first 200 bytes
    NotAPdf, // origin.pdf replaced by text
    TruncatedRegion, // region.png cut in the middle of its pixel data
    PlanWithoutHash, // plan entry 1 loses its "#RRGGBB"
    PlanShortColour, // plan entry 1 has a colour of four hexadecimal digits
    PlanNotANumber, // plan entry 1 names the region "x1"
    CentreShortEntry, // centre entry 1 has three fields
    CentreNotANumber, // centre entry 1 has the x "1.5"
};
bool Malform(const std::filesystem::path& folder, Malformation malformation);

}
