#pragma once
#include "tools/picture-maker/Cells.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace picture_maker {

// What a picture shows. `Cells` is the plain mosaic, grid or ring figure chosen by the options'
// flags; the others are drawn scenes of overlapping shapes.
enum class Subject {
    Cells,
    Flowers,
    Animals, // an owl on a branch, a butterfly or a turtle
    Ocean, // fish among weed and bubbles
    Mandala,
    Pattern, // a tiling of square or hexagonal tiles with motifs
    Landscape,
};

std::optional<Subject> SubjectNamed(const std::string& name);

// One shape of a scene: drawn in order, each over the ones before it, so the visible part of a
// shape is what later shapes leave of it.
struct Shape {
    Polygon polygon;
    std::uint32_t color = 0; // 0xRRGGBB, the colour of its number
};

// The shapes of a scene covering width x height, background first. `detail` scales how many
// shapes are drawn (about the region count asked for).
std::vector<Shape> MakeScene(Subject subject, double width, double height, int detail, std::mt19937& random);

}
