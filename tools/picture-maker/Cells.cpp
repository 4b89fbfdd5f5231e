/*
 * Cuts a rectangle into polygons in three ways: a Voronoi mosaic, rings of sectors and a plain
 * grid. The mosaic starts from random seeds, clips the rectangle against the bisectors of nearby
 * seeds to get each cell, then moves the seeds to the cell centroids and clips again. Random
 * choices come from the caller's generator, so the order of draws decides the result.
 */
#include "tools/picture-maker/Cells.h"

#include <algorithm>
#include <cmath>

namespace picture_maker {

namespace {

// Keeps the part of `polygon` on the side of the bisector of a and b that holds a.
Polygon ClipToBisector(const Polygon& polygon, Point a, Point b)
{
    Point mid { (a.x + b.x) / 2, (a.y + b.y) / 2 };
    Point normal { b.x - a.x, b.y - a.y };
    // Negative on a's side, zero on the bisector and positive on b's side. Equal seeds give a zero
    // normal, so the polygon comes back whole.
    auto side = [&](Point p) { return (p.x - mid.x) * normal.x + (p.y - mid.y) * normal.y; };
    Polygon out;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        Point p = polygon[i];
        Point q = polygon[(i + 1) % polygon.size()];
        double sp = side(p), sq = side(q);
        if (sp <= 0)
            out.push_back(p);
        // Strict signs add a point only for a real crossing; a corner lying on the line was kept
        // above and is not added twice. For a = (0,0) and b = (10,0), the edge from (2,0) to (8,0)
        // has sides -30 and 30, so t = 0.5 and the cut is at (5,0).
        if ((sp < 0 && sq > 0) || (sp > 0 && sq < 0)) {
            double t = sp / (sp - sq);
            out.push_back({ p.x + t * (q.x - p.x), p.y + t * (q.y - p.y) });
        }
    }
    return out;
}

// Seeds bucketed on a square grid, so each cell is clipped only by its near seeds.
struct SeedGrid {
    double cellSize;
    int columns, rows;
    std::vector<std::vector<int>> buckets;

    SeedGrid(const std::vector<Point>& seeds, double width, double height, double spacing)
        : cellSize(spacing)
        , columns(std::max(1, static_cast<int>(std::ceil(width / spacing))))
        , rows(std::max(1, static_cast<int>(std::ceil(height / spacing))))
        , buckets(static_cast<std::size_t>(columns * rows))
    {
        for (int i = 0; i < static_cast<int>(seeds.size()); ++i)
            buckets[Bucket(seeds[i])].push_back(i);
    }
    // The clamp puts a seed on the far edge, x == width, into the last column.
    int Column(double x) const { return std::clamp(static_cast<int>(x / cellSize), 0, columns - 1); }
    int Row(double y) const { return std::clamp(static_cast<int>(y / cellSize), 0, rows - 1); }
    std::size_t Bucket(Point p) const { return static_cast<std::size_t>(Row(p.y) * columns + Column(p.x)); }
};

// Needs at least one seed, since the spacing divides by their number. Result i belongs to seed i,
// and an empty cell keeps its place so that the indices stay matched.
std::vector<Polygon> VoronoiCells(const std::vector<Point>& seeds, double width, double height)
{
    double spacing = std::sqrt(width * height / static_cast<double>(seeds.size()));
    SeedGrid grid(seeds, width, height, spacing);
    // Relaxed seeds lie about one spacing apart; four rings reach every true neighbour.
    const int reach = 4;
    std::vector<Polygon> cells;
    cells.reserve(seeds.size());
    for (int i = 0; i < static_cast<int>(seeds.size()); ++i) {
        Polygon cell { { 0, 0 }, { width, 0 }, { width, height }, { 0, height } };
        int column = grid.Column(seeds[i].x), row = grid.Row(seeds[i].y);
        for (int r = std::max(0, row - reach); r <= std::min(grid.rows - 1, row + reach); ++r) {
            for (int c = std::max(0, column - reach); c <= std::min(grid.columns - 1, column + reach); ++c) {
                for (int j : grid.buckets[static_cast<std::size_t>(r * grid.columns + c)]) {
                    if (j != i && !cell.empty())
                        cell = ClipToBisector(cell, seeds[i], seeds[j]);
                }
            }
        }
        cells.push_back(std::move(cell));
    }
    return cells;
}

}

// Uses the shoelace sums. `area` holds twice the signed area, so the divisor is 3 * area; its sign
// cancels, and either winding works. The unit square sums to area 2 and cx 3, giving 3 / 6 = 0.5.
// A polygon with almost no area returns its first corner, which avoids a division by nearly zero.
Point Centroid(const Polygon& polygon)
{
    double area = 0, cx = 0, cy = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        Point p = polygon[i], q = polygon[(i + 1) % polygon.size()];
        double cross = p.x * q.y - q.x * p.y;
        area += cross;
        cx += (p.x + q.x) * cross;
        cy += (p.y + q.y) * cross;
    }
    if (std::abs(area) < 1e-9)
        return polygon.empty() ? Point {} : polygon[0];
    return { cx / (3 * area), cy / (3 * area) };
}

std::vector<Polygon> MakeMosaic(int count, double width, double height, std::mt19937& random)
{
    std::uniform_real_distribution<double> xs(0, width), ys(0, height);
    std::vector<Point> seeds(static_cast<std::size_t>(std::max(1, count)));
    for (auto& seed : seeds)
        seed = { xs(random), ys(random) };
    std::vector<Polygon> cells = VoronoiCells(seeds, width, height);
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < seeds.size(); ++i) {
            if (!cells[i].empty())
                seeds[i] = Centroid(cells[i]);
        }
        cells = VoronoiCells(seeds, width, height);
    }
    // Degenerate cells go only now, because the relaxation above pairs cells with seeds by index.
    // The result can therefore hold fewer than `count` cells.
    std::erase_if(cells, [](const Polygon& cell) { return cell.size() < 3; });
    return cells;
}

std::vector<Polygon> MakeRings(int count, double width, double height, std::mt19937& random, std::vector<int>& classes)
{
    const double pi = 3.14159265358979323846;
    std::uniform_int_distribution<int> orders(5, 9);
    int order = orders(random);
    double step = std::sqrt(width * height / std::max(count, 1));
    Point centre { width / 2, height / 2 };
    double reach = std::hypot(width, height) / 2;
    std::vector<Polygon> cells;
    auto arc = [&](Polygon& polygon, double radius, double from, double to) {
        // About one point per 4 units of arc, and at least two so that points - 1 is not zero. A
        // quarter turn at radius 100 gets 40 points.
        int points = std::max(2, static_cast<int>(std::abs(to - from) * radius / 4) + 1);
        for (int i = 0; i < points; ++i) {
            double angle = from + (to - from) * i / (points - 1);
            polygon.push_back({ centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle) });
        }
    };
    Polygon disc;
    // Stops 1/64 of a turn short, so the last point does not repeat the first; closing the polygon
    // fills the gap.
    arc(disc, step * 0.8, 0, 2 * pi * (1 - 1.0 / 64));
    cells.push_back(std::move(disc));
    classes.push_back(0);
    int nextClass = 1;
    int ring = 0;
    // Rings run out to the half diagonal to cover the corners, so some sectors lie partly or
    // wholly outside the rectangle.
    for (double inner = step * 0.8; inner < reach; inner += step, ++ring) {
        double outer = inner + step;
        // Sectors per symmetry step, chosen to make them about as wide as they are deep. In the
        // first ring with order 5, 2 * pi * 1.3 / 5 = 1.63 rounds to 2, so the ring has 10
        // sectors.
        int perOrder = std::max(1, static_cast<int>(std::lround(2 * pi * (inner + step / 2) / step / order)));
        int sectors = perOrder * order;
        double offset = (ring % 2) * pi / sectors; // alternate rings are turned half a sector, like bricks
        for (int s = 0; s < sectors; ++s) {
            double from = offset + 2 * pi * s / sectors, to = offset + 2 * pi * (s + 1) / sectors;
            Polygon sector;
            arc(sector, outer, from, to);
            // The inner arc runs backwards so that the outline goes round the sector without
            // crossing itself.
            arc(sector, inner, to, from);
            cells.push_back(std::move(sector));
            // Turning the figure by one symmetry step moves s by perOrder, which leaves the
            // remainder, and so the class, unchanged. With perOrder 2 the first ring gets 1, 2, 1,
            // 2 and so on, and the next ring starts at 3.
            classes.push_back(nextClass + s % perOrder);
        }
        nextClass += perOrder;
    }
    return cells;
}

std::vector<Polygon> MakeGrid(int columns, int rows, double width, double height)
{
    std::vector<Polygon> cells;
    double w = width / columns, h = height / rows;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c)
            cells.push_back(
                { { c * w, r * h }, { (c + 1) * w, r * h }, { (c + 1) * w, (r + 1) * h }, { c * w, (r + 1) * h } });
    }
    return cells;
}

}
