#pragma once
#include <cstdint>
#include <random>
#include <vector>

namespace picture_maker {

struct Point {
    double x = 0, y = 0;
};
using Polygon = std::vector<Point>;

// A mosaic of `count` convex cells covering a width x height rectangle: a Voronoi diagram of
// evenly spread seeds (relaxed twice towards their cells' centroids).
std::vector<Polygon> MakeMosaic(int count, double width, double height, std::mt19937& random);

// Rings of sectors around the rectangle's centre, about `count` of them inside it, each ring
// cut into a multiple of one symmetry order. `classes` gets, per cell, a class shared by the
// cells that a rotation of the figure maps onto each other.
std::vector<Polygon> MakeRings(int count, double width, double height, std::mt19937& random, std::vector<int>& classes);

// A columns x rows grid of rectangles covering the rectangle.
std::vector<Polygon> MakeGrid(int columns, int rows, double width, double height);

Point Centroid(const Polygon& polygon);

}
