/*
 * Builds a drawn scene as a list of coloured polygons in painting order, where a later shape
 * covers the earlier ones. MakeScene fills a Scene with the sheet size and the caller's random
 * generator, lays a plain sheet and hands it to the painter of the chosen subject, which works
 * from the backdrop to the foremost details. The outline helpers return bare polygons, and
 * Scene::Add appends them with a colour. All painters draw from the one generator, so the number
 * and order of draws are part of the picture: an extra draw shifts everything decided after it.
 * The y axis points down, so an angle of -kPi / 2 points up.
 */
#include "tools/picture-maker/Subjects.h"

#include "tools/picture-maker/Palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace picture_maker {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Points along a closed outline of this length, about one every 4 pixels.
int Steps(double length) { return std::max(12, static_cast<int>(length / 4)); }

Polygon Ellipse(Point centre, double rx, double ry, double angle = 0)
{
    Polygon polygon;
    // The point count follows the longer radius, so a flat ellipse gets as many points as the
    // circle around it. A radius of 100 gives a length of 628 and so 157 points; a very small one
    // still gets 12.
    int steps = Steps(2 * kPi * std::max(rx, ry));
    double c = std::cos(angle), s = std::sin(angle);
    for (int i = 0; i < steps; ++i) {
        double t = 2 * kPi * i / steps;
        double x = rx * std::cos(t), y = ry * std::sin(t);
        // Turns the point about the centre after scaling. With y pointing down, a positive angle
        // turns clockwise on the screen.
        polygon.push_back({ centre.x + x * c - y * s, centre.y + x * s + y * c });
    }
    return polygon;
}

Polygon Circle(Point centre, double r) { return Ellipse(centre, r, r); }

// A petal or leaf: from `base` along `angle`, widest in its middle; `round` below 1 makes the
// ends blunter. The two halves either side of its midrib when `half` is -1 or 1.
Polygon Lens(Point base, double angle, double length, double width, double round = 0.7, int half = 0)
{
    // Points per side, not for the whole outline: a length of 100 gives 25 / 2 + 2 = 14 steps, so
    // a full lens has 15 points on one side and 13 on the other.
    int steps = Steps(length) / 2 + 2;
    double c = std::cos(angle), s = std::sin(angle);
    auto at = [&](double along, double across) {
        return Point { base.x + along * c - across * s, base.y + along * s + across * c };
    };
    // The sine is 0 at both ends and 1 in the middle, so the lens closes to a point at base and
    // tip and reaches its full width halfway. An exponent below 1 lifts the values near the ends,
    // which makes them blunter.
    auto halfWidth = [&](double t) { return width / 2 * std::pow(std::sin(kPi * t), round); };
    Polygon polygon;
    if (half >= 0) {
        for (int i = 0; i <= steps; ++i) {
            double t = static_cast<double>(i) / steps;
            polygon.push_back(at(t * length, halfWidth(t)));
        }
    } else {
        // The half for -1 has no first side, so the midrib itself, from base to tip, is its
        // straight edge. The half for 1 needs no such points: closing its outline from tip back to
        // base draws the same line.
        polygon.push_back(at(0, 0));
        polygon.push_back(at(length, 0));
    }
    if (half <= 0) {
        // Runs back from tip to base to keep the outline one loop, and leaves out both end points
        // because they are already in the polygon.
        for (int i = steps - 1; i > 0; --i) {
            double t = static_cast<double>(i) / steps;
            polygon.push_back(at(t * length, -halfWidth(t)));
        }
    }
    return polygon;
}

Polygon Rect(double x, double y, double w, double h) { return { { x, y }, { x + w, y }, { x + w, y + h }, { x, y + h } }; }

Polygon Regular(Point centre, double r, int sides, double angle)
{
    Polygon polygon;
    for (int i = 0; i < sides; ++i) {
        double t = angle + 2 * kPi * i / sides;
        polygon.push_back({ centre.x + r * std::cos(t), centre.y + r * std::sin(t) });
    }
    return polygon;
}

Polygon Star(Point centre, double outer, double inner, int points, double angle)
{
    Polygon polygon;
    for (int i = 0; i < points * 2; ++i) {
        double r = i % 2 ? inner : outer;
        // Outer and inner corners alternate, so a step is half the angle between two tips. Corner
        // 0 is an outer one and lies exactly at `angle`.
        double t = angle + kPi * i / points;
        polygon.push_back({ centre.x + r * std::cos(t), centre.y + r * std::sin(t) });
    }
    return polygon;
}

// The area between a top edge and the bottom of the picture, or another lower edge.
Polygon Band(const std::function<double(double)>& top, const std::function<double(double)>& bottom, double x0,
    double x1)
{
    // The top edge is walked from left to right and the lower edge back from right to left; both
    // in the same direction would make the outline cross itself. Callers pass x values a little
    // beyond the sheet so that the upright ends fall outside it.
    Polygon polygon;
    int steps = Steps(x1 - x0) / 2;
    for (int i = 0; i <= steps; ++i) {
        double x = x0 + (x1 - x0) * i / steps;
        polygon.push_back({ x, top(x) });
    }
    for (int i = steps; i >= 0; --i) {
        double x = x0 + (x1 - x0) * i / steps;
        polygon.push_back({ x, bottom(x) });
    }
    return polygon;
}

// A thick stroke along a curve given as points: the curve pushed out to either side.
Polygon Ribbon(const std::vector<Point>& line, const std::function<double(double)>& halfWidth)
{
    Polygon left, right;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // The direction at a point is taken from its two neighbours, which smooths the bends; the
        // first and last points use themselves in place of the missing neighbour.
        Point a = line[i == 0 ? 0 : i - 1], b = line[std::min(i + 1, line.size() - 1)];
        double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
        // Without a direction there is nothing to push sideways from, and the divisions below
        // would be by zero. This also catches a line of one point before size() - 1 = 0 is used as
        // a divisor; the result is then empty and Scene::Add drops it.
        if (length < 1e-9)
            continue;
        // The width function gets the position along the line from 0 at the first point to 1 at
        // the last, counted in points and not in distance.
        double w = halfWidth(static_cast<double>(i) / static_cast<double>(line.size() - 1));
        left.push_back({ line[i].x - dy / length * w, line[i].y + dx / length * w });
        right.push_back({ line[i].x + dy / length * w, line[i].y - dx / length * w });
    }
    // One side forward and the other backward form a single closed outline.
    left.insert(left.end(), right.rbegin(), right.rend());
    return left;
}

// A wavy edge: the sum of two slow sines about `y`.
std::function<double(double)> Wave(double y, double amplitude, double width, std::mt19937& random)
{
    std::uniform_real_distribution<double> unit(0, 1);
    // The first sine runs 1 to 3 times across `width` and the second 2 to 5 times, each from a
    // random phase. The weights 0.7 and 0.3 add up to 1, so the edge stays within `amplitude` of
    // `y`.
    double f1 = 1 + 2 * unit(random), f2 = 2 + 3 * unit(random), p1 = unit(random) * 6.28, p2 = unit(random) * 6.28;
    // Captures by value because the function outlives this call. The randomness is spent here,
    // once: calling the result again with the same x gives the same height, which Landscape relies
    // on to stand trees on a hill's edge.
    return [=](double x) {
        return y + amplitude * (0.7 * std::sin(x / width * f1 * 6.28 + p1) + 0.3 * std::sin(x / width * f2 * 6.28 + p2));
    };
}

// The state a painter works on: the growing list of shapes, the size of the sheet and the source
// of chance. It is filled as an aggregate in MakeScene, so the order of the fields matters there.
struct Scene {
    std::vector<Shape> shapes;
    // A reference to the caller's generator, not a copy, so drawing a scene advances it for the
    // caller too.
    std::mt19937& random;
    double width, height, side; // side: the shorter edge, the unit of sizes

    double Unit() { return std::uniform_real_distribution<double>(0, 1)(random); }
    double Between(double a, double b) { return a + (b - a) * Unit(); }
    // Returns 0 to count - 1, so `count` must be at least 1. PickOf therefore needs a list that
    // isn't empty, and the reference it returns is valid only as long as that list.
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }
    template <typename T> const T& PickOf(const std::vector<T>& from) { return from[static_cast<std::size_t>(Pick(static_cast<int>(from.size())))]; }

    void Add(Polygon polygon, std::uint32_t color)
    {
        // Fewer than three points enclose no area, so such an outline is dropped without a sign.
        if (polygon.size() >= 3)
            shapes.push_back({ std::move(polygon), color });
    }
    // A backdrop of large mosaic cells in the given tones.
    void Mosaic(int cells, const std::vector<std::uint32_t>& tones)
    {
        // Each cell draws its tone on its own, so neighbouring cells can get the same one.
        for (auto& cell : MakeMosaic(cells, width, height, random))
            Add(std::move(cell), PickOf(tones));
    }
};

// Lays a back ring of long petals, a front ring of shorter ones turned by half a petal so that
// they cover the gaps, and then the heart over the feet of both.
void Flower(Scene& s, Point centre, double r, const Tones& petals, const Tones& heart)
{
    int count = 5 + s.Pick(6);
    double turn = s.Between(0, 2 * kPi);
    // The circle at 55% of the radius shared out among the petals, plus 15% so that neighbours
    // overlap. With r = 100 and 8 petals: 345.6 / 8 = 43.2, times 1.15 gives about 49.7.
    double width = 2 * kPi * r * 0.55 / count * 1.15;
    double round = s.Between(0.35, 0.8);
    for (int i = 0; i < count; ++i)
        s.Add(Lens(centre, turn + 2 * kPi * i / count, r, width, round), petals.mid);
    for (int i = 0; i < count; ++i)
        s.Add(Lens(centre, turn + 2 * kPi * (i + 0.5) / count, r * 0.68, width * 0.8, round), petals.light);
    s.Add(Circle(centre, r * 0.3), heart.mid);
    // Separate seeds are drawn only when each has a radius of at least 9, that is from about r =
    // 150; a smaller flower gets one dark disc. The seeds reach out to 0.25 r, inside the heart's
    // 0.3 r, and neighbours lie 0.145 r apart with a diameter of 0.12 r, so they don't touch.
    if (r * 0.06 >= 9) {
        for (int i = 0; i < 8; ++i) {
            double t = turn + 2 * kPi * i / 8;
            s.Add(Circle({ centre.x + r * 0.19 * std::cos(t), centre.y + r * 0.19 * std::sin(t) }, r * 0.06),
                heart.dark);
        }
    } else {
        s.Add(Circle(centre, r * 0.14), heart.dark);
    }
}

// A leaf in two halves either side of its midrib, a lighter and a darker one.
void Leaf(Scene& s, Point base, double angle, double length, double width, const Tones& green)
{
    // Both halves get the same base, angle and size, so they meet exactly along the midrib.
    s.Add(Lens(base, angle, length, width, 0.8, 1), green.light);
    s.Add(Lens(base, angle, length, width, 0.8, -1), green.mid);
}

void Flowers(Scene& s, int detail)
{
    double hue = s.Between(0, 360);
    s.Mosaic(std::max(10, detail / 12), { Hsl(hue, 0.55, 0.86), Hsl(hue + 25, 0.5, 0.8), Hsl(hue - 20, 0.45, 0.9) });
    Tones green = MakeTones(s.Between(95, 135), 0.5, 0.32, 0.45, 0.6);
    // The ground runs past the lower edge and both sides by 4, so that its straight edges don't
    // show as lines inside the sheet.
    s.Add(Band(Wave(s.height * 0.86, s.side * 0.02, s.width, s.random), [&](double) { return s.height + 4; }, -4,
              s.width + 4),
        green.dark);
    static const std::vector<double> petalHues = { 350, 330, 300, 270, 15, 40, 210 };
    Tones first = MakeTones(s.PickOf(petalHues), 0.7, 0.5, 0.64, 0.78);
    Tones second = MakeTones(s.PickOf(petalHues), 0.65, 0.5, 0.64, 0.78);
    Tones heart = MakeTones(s.Between(30, 48), 0.8, 0.32, 0.55, 0.7);
    // Three to five flowers, and one more on a tall sheet.
    int count = 3 + s.Pick(3) + (s.height > s.width * 1.3 ? 1 : 0);
    std::vector<std::pair<Point, double>> heads;
    // Throws random heads and keeps those far enough from the ones already there. The limit of 200
    // tries ends the loop when the sheet has no room left, so there can be fewer heads than
    // `count`.
    for (int tries = 0; tries < 200 && static_cast<int>(heads.size()) < count; ++tries) {
        double r = s.side * s.Between(0.11, 0.19);
        Point c { s.Between(r, s.width - r), s.Between(r, s.height * 0.68) };
        // Heads may overlap by up to a fifth of their joint radius: with radii of 120 and 150 the
        // centres must be more than 216 apart.
        bool apart = std::all_of(heads.begin(), heads.end(),
            [&](const auto& h) { return std::hypot(h.first.x - c.x, h.first.y - c.y) > (h.second + r) * 0.8; });
        if (apart)
            heads.push_back({ c, r });
    }
    // All stems and leaves are drawn before the first flower, in a loop of their own, so that no
    // stem crosses a head.
    for (const auto& [c, r] : heads) {
        double foot = c.x + s.Between(-0.15, 0.15) * s.side;
        std::vector<Point> stem;
        double bend = s.Between(-0.08, 0.08) * s.side;
        for (int i = 0; i <= 24; ++i) {
            double t = i / 24.0;
            // t runs from the head at 0 to a foot 10 below the sheet at 1. The bend follows half a
            // sine, which is 0 at both ends, so it curves the stem without moving head or foot.
            stem.push_back({ c.x + (foot - c.x) * t + bend * std::sin(kPi * t), c.y + (s.height + 10 - c.y) * t });
        }
        s.Add(Ribbon(stem, [&](double) { return s.side * 0.013; }), green.mid);
        for (int leaf = 0; leaf < 2; ++leaf) {
            // Points 10 to 17 of 24, so a leaf starts between about 42% and 71% of the way down.
            // The two leaves lean up and to the left and right.
            const Point& at = stem[static_cast<std::size_t>(10 + s.Pick(8))];
            double side = leaf == 0 ? -1 : 1;
            double angle = -kPi / 2 + side * s.Between(0.5, 1.1);
            Leaf(s, at, angle, s.side * s.Between(0.12, 0.17), s.side * s.Between(0.05, 0.07), green);
        }
    }
    for (std::size_t i = 0; i < heads.size(); ++i)
        Flower(s, heads[i].first, heads[i].second, i % 2 ? second : first, heart);
}

// Paints the owl from back to front: sky, moon, branch, leaves, ears, body, belly, wings, face and
// toes. Everything on the bird is measured from the body's centre and its radii rx and ry.
void Owl(Scene& s)
{
    double hue = s.Between(190, 260);
    s.Mosaic(24, { Hsl(hue, 0.35, 0.55), Hsl(hue + 20, 0.3, 0.62), Hsl(hue - 15, 0.4, 0.5) });
    double S = s.side, cx = s.width / 2, cy = s.height * 0.5;
    Tones moon = MakeTones(50, 0.7, 0.7, 0.8, 0.9);
    Point m { s.width * s.Between(0.15, 0.3), s.height * 0.14 };
    s.Add(Circle(m, S * 0.09), moon.light);
    s.Add(Circle({ m.x + S * 0.03, m.y - S * 0.02 }, S * 0.022), moon.mid);
    s.Add(Circle({ m.x - S * 0.03, m.y + S * 0.03 }, S * 0.016), moon.mid);
    Tones wood = MakeTones(s.Between(20, 32), 0.45, 0.28, 0.38, 0.5);
    double branchY = cy + S * 0.34;
    s.Add(Band(Wave(branchY - S * 0.03, S * 0.01, s.width, s.random), Wave(branchY + S * 0.04, S * 0.01, s.width, s.random),
              -4, s.width + 4),
        wood.mid);
    Tones green = MakeTones(s.Between(95, 130), 0.5, 0.35, 0.47, 0.6);
    Leaf(s, { s.width * 0.8, branchY }, -kPi / 2 - 0.6, S * 0.13, S * 0.06, green);
    Leaf(s, { s.width * 0.15, branchY }, -kPi / 2 + 0.5, S * 0.12, S * 0.055, green);
    Tones feathers = MakeTones(s.Between(18, 40), s.Between(0.35, 0.55), 0.38, 0.52, 0.7);
    // Ears, then the body over their bases, then the wings over its sides.
    double rx = S * 0.25, ry = S * 0.31;
    s.Add({ { cx - rx * 0.85, cy - ry * 0.55 }, { cx - rx * 0.8, cy - ry * 1.15 }, { cx - rx * 0.3, cy - ry * 0.8 } },
        feathers.dark);
    s.Add({ { cx + rx * 0.85, cy - ry * 0.55 }, { cx + rx * 0.8, cy - ry * 1.15 }, { cx + rx * 0.3, cy - ry * 0.8 } },
        feathers.dark);
    s.Add(Ellipse({ cx, cy }, rx, ry), feathers.mid);
    Tones belly = MakeTones(feathers.hue + 10, 0.35, 0.6, 0.72, 0.84);
    Point bellyCentre { cx, cy + ry * 0.35 };
    double bx = rx * 0.62, by = ry * 0.55;
    s.Add(Ellipse(bellyCentre, bx, by), belly.light);
    // Scalloped feathers: rows of discs inside the belly, each row over the one below it.
    double dot = S * 0.045;
    // Goes from the bottom row upwards, which is what lays each row over the one below. With S =
    // 1000 the rows lie 116.5, 58, -0.5, -59 and -117.5 from the belly's centre.
    for (double y = bellyCentre.y + by - dot * 1.2; y > bellyCentre.y - by + dot; y -= dot * 1.3) {
        // The row number only serves to tell odd from even; the offsets above give 2, 1, 0, -1 and
        // -2. For -1 the remainder is -1, which still counts as true, so the rows above the centre
        // alternate as well.
        int row = static_cast<int>(std::lround((y - bellyCentre.y) / (dot * 1.3)));
        // Discs in a row are 2.2 dots apart and odd rows start 1.1 later, so their discs sit over
        // the gaps of the next row.
        for (double x = cx - bx + (row % 2 ? dot * 1.1 : 0); x < cx + bx; x += dot * 2.2) {
            // Tests the disc's centre against the belly shrunk by one disc radius, which keeps the
            // feathers from spilling over the belly's edge. A row near the top or bottom can lose
            // all its discs this way.
            double ex = (x - cx) / (bx - dot), ey = (y - bellyCentre.y) / (by - dot);
            if (ex * ex + ey * ey <= 1)
                s.Add(Circle({ x, y }, dot), row % 2 ? belly.mid : belly.dark);
        }
    }
    // The wings hang from the shoulders, pointing down and leaning outwards by 0.25 radians,
    // mirrored left and right.
    s.Add(Lens({ cx - rx * 0.78, cy - ry * 0.25 }, kPi / 2 + 0.25, ry * 1.05, rx * 0.55, 0.7), feathers.dark);
    s.Add(Lens({ cx + rx * 0.78, cy - ry * 0.25 }, kPi / 2 - 0.25, ry * 1.05, rx * 0.55, 0.7), feathers.dark);
    Tones eye = MakeTones(s.Between(40, 55), 0.85, 0.45, 0.55, 0.9);
    // Discs from the largest to the smallest, since each has to lie over the one before. The pale
    // outer disc is as wide as its distance from the middle line, so the two meet there, where the
    // beak then covers the contact.
    for (double side : { -1.0, 1.0 }) {
        Point e { cx + side * rx * 0.42, cy - ry * 0.42 };
        s.Add(Circle(e, rx * 0.42), belly.light);
        s.Add(Circle(e, rx * 0.3), eye.light);
        s.Add(Circle(e, rx * 0.2), eye.mid);
        s.Add(Circle(e, rx * 0.11), 0x2A2A33);
    }
    Tones beak = MakeTones(28, 0.85, 0.4, 0.55, 0.7);
    s.Add({ { cx - rx * 0.13, cy - ry * 0.3 }, { cx + rx * 0.13, cy - ry * 0.3 }, { cx, cy - ry * 0.05 } }, beak.mid);
    // The toes come last because they cross both the body's lower edge and the branch: with S =
    // 1000 they span 274 to 334 below the centre, while the body ends at 310 and the branch begins
    // near there.
    for (double side : { -1.0, 1.0 }) {
        for (int toe = -1; toe <= 1; ++toe)
            s.Add(Ellipse({ cx + side * rx * 0.35 + toe * S * 0.028, cy + ry * 0.98 }, S * 0.016, S * 0.03), beak.light);
    }
}

void Butterfly(Scene& s)
{
    double hue = s.Between(60, 160);
    s.Mosaic(30, { Hsl(hue, 0.5, 0.84), Hsl(hue + 30, 0.45, 0.88), Hsl(hue - 25, 0.55, 0.78) });
    double S = s.side, cx = s.width / 2, cy = s.height / 2;
    double wingHue = s.Between(0, 360);
    Tones upper = MakeTones(wingHue, 0.7, 0.45, 0.6, 0.78);
    Tones lower = MakeTones(wingHue + s.Between(25, 60), 0.65, 0.45, 0.6, 0.78);
    Tones spots = MakeTones(wingHue + 180, 0.6, 0.35, 0.55, 0.85);
    // `side` mirrors each offset and angle, so both halves of the butterfly are equal. The wings
    // end just short of the middle line, and the body drawn afterwards lies over the narrow gap
    // between them.
    for (double side : { -1.0, 1.0 }) {
        Point u { cx + side * S * 0.24, cy - S * 0.12 };
        double ua = side * -0.45;
        s.Add(Ellipse(u, S * 0.25, S * 0.18, ua), upper.dark);
        s.Add(Ellipse({ u.x + side * S * 0.02, u.y }, S * 0.17, S * 0.11, ua), upper.mid);
        s.Add(Ellipse({ u.x + side * S * 0.03, u.y }, S * 0.08, S * 0.05, ua), upper.light);
        for (int i = 0; i < 3; ++i) {
            // Three spots along the outer edge of the upper wing. On the right the angles are
            // -1.05, -0.5 and 0.05; on the left they are kPi minus those values, which is their
            // mirror image.
            double t = ua + (side > 0 ? -0.6 : kPi + 0.6) + side * i * 0.55;
            s.Add(Circle({ u.x + std::cos(t) * S * 0.2, u.y + std::sin(t) * S * 0.14 }, S * 0.03), spots.light);
        }
        Point l { cx + side * S * 0.17, cy + S * 0.15 };
        double la = side * 0.6;
        s.Add(Ellipse(l, S * 0.17, S * 0.13, la), lower.dark);
        s.Add(Ellipse(l, S * 0.11, S * 0.08, la), lower.mid);
        s.Add(Circle({ l.x + side * S * 0.05, l.y + S * 0.05 }, S * 0.032), spots.mid);
    }
    Tones body = MakeTones(wingHue + 200, 0.25, 0.22, 0.32, 0.45);
    for (double side : { -1.0, 1.0 }) {
        std::vector<Point> feeler;
        for (int i = 0; i <= 16; ++i) {
            double t = i / 16.0;
            feeler.push_back({ cx + side * S * 0.12 * t, cy - S * 0.2 - S * 0.16 * t + S * 0.05 * t * t });
        }
        s.Add(Ribbon(feeler, [&](double) { return S * 0.006; }), body.dark);
        s.Add(Circle(feeler.back(), S * 0.018), body.mid);
    }
    s.Add(Ellipse({ cx, cy + S * 0.02 }, S * 0.035, S * 0.2), body.mid);
    s.Add(Circle({ cx, cy - S * 0.19 }, S * 0.045), body.dark);
}

void Turtle(Scene& s)
{
    double hue = s.Between(70, 110);
    s.Mosaic(26, { Hsl(hue, 0.4, 0.8), Hsl(hue + 30, 0.35, 0.86), Hsl(40, 0.45, 0.82) });
    double S = s.side, cx = s.width / 2, cy = s.height / 2 + S * 0.04;
    Tones skin = MakeTones(s.Between(80, 110), 0.35, 0.4, 0.55, 0.68);
    Tones shell = MakeTones(s.Between(25, 45), 0.5, 0.32, 0.45, 0.62);
    Tones plates = MakeTones(shell.hue + s.Between(-20, 60), 0.55, 0.45, 0.6, 0.74);
    double rx = S * 0.3, ry = S * 0.35;
    // Legs and tail under the shell, the head in front of it.
    for (double side : { -1.0, 1.0 }) {
        for (double end : { -1.0, 1.0 }) {
            // Each leg is turned along the line from the shell's centre to a corner of the box
            // around the shell, about 49 degrees from level, so that the four spread outwards.
            double angle = std::atan2(end * ry, side * rx);
            Point foot { cx + side * rx * 0.85, cy + end * ry * 0.6 };
            s.Add(Ellipse(foot, S * 0.1, S * 0.065, angle), skin.mid);
        }
    }
    s.Add({ { cx - S * 0.04, cy + ry * 0.9 }, { cx + S * 0.04, cy + ry * 0.9 }, { cx, cy + ry * 1.18 } }, skin.dark);
    // The head reaches 0.03 S below the top of the shell. As the shell is drawn later, it covers
    // that part and the head seems to come out from under it.
    Point head { cx, cy - ry - S * 0.08 };
    s.Add(Ellipse(head, S * 0.09, S * 0.11), skin.mid);
    for (double side : { -1.0, 1.0 }) {
        s.Add(Circle({ head.x + side * S * 0.04, head.y - S * 0.03 }, S * 0.022), 0xF4F1E8);
        s.Add(Circle({ head.x + side * S * 0.04, head.y - S * 0.03 }, S * 0.011), 0x23252E);
    }
    s.Add(Ellipse({ cx, cy }, rx, ry), shell.dark);
    s.Add(Ellipse({ cx, cy }, rx * 0.88, ry * 0.9), shell.light);
    // Plates: the hexagons of a honeycomb that lie wholly inside the shell.
    double plate = S * 0.06;
    // The spacing of a honeycomb of upright hexagons with radius `plate`. They are drawn at 0.86
    // of that size, which leaves strips of the light shell between them.
    double dx = plate * std::sqrt(3.0), dy = plate * 1.5;
    // Six steps reach 0.54 S up and down and about 0.62 S sideways, well beyond the shell's radii
    // of 0.35 S and 0.3 S, so the range itself cuts off no plate; the test below decides.
    for (int r = -6; r <= 6; ++r) {
        for (int c = -6; c <= 6; ++c) {
            Point p { cx + c * dx + (r % 2 ? dx / 2 : 0), cy + r * dy };
            Polygon hex = Regular(p, plate * 0.86, 6, kPi / 6);
            // An ellipse has no dents, so a hexagon with all corners inside lies wholly inside.
            // The limits are slightly tighter than the light shell, which leaves a border around
            // the plates.
            bool inside = std::all_of(hex.begin(), hex.end(), [&](Point q) {
                double ex = (q.x - cx) / (rx * 0.84), ey = (q.y - cy) / (ry * 0.86);
                return ex * ex + ey * ey <= 1;
            });
            if (inside)
                s.Add(std::move(hex), (r == 0 && c == 0) ? plates.dark : (std::abs(r) + std::abs(c)) % 2 ? plates.mid : plates.light);
        }
    }
}

// Takes no `detail`: each animal has its own fixed make-up and grows only with the sheet.
void Animals(Scene& s)
{
    switch (s.Pick(3)) {
    case 0:
        Owl(s);
        break;
    case 1:
        Butterfly(s);
        break;
    default:
        Turtle(s);
        break;
    }
}

void Fish(Scene& s, Point c, double length, double direction, const Tones& tones)
{
    double rx = length / 2, ry = length * 0.27, d = direction;
    // Fish coordinates with the snout towards positive x; `direction` is 1 or -1 and flips x only.
    // Angles given to Lens don't pass through here, so the fins mirror theirs by hand.
    auto at = [&](double x, double y) { return Point { c.x + d * x, c.y + y }; };
    s.Add({ at(-rx * 0.75, 0), at(-rx * 1.4, -ry * 0.95), at(-rx * 1.2, 0), at(-rx * 1.4, ry * 0.95) }, tones.dark);
    // Drawn before the body, which then hides the foot of the back fin.
    s.Add(Lens(at(-rx * 0.2, -ry * 0.7), -kPi / 2 - d * 0.9, ry * 0.9, rx * 0.55, 0.6), tones.dark);
    s.Add(Ellipse(c, rx, ry), tones.mid);
    // Stripes: the body between two upright lines.
    for (double x0 : { -rx * 0.45, rx * 0.05 }) {
        double x1 = x0 + rx * 0.2;
        Polygon stripe;
        for (int i = 0; i <= 12; ++i) {
            double x = x0 + (x1 - x0) * i / 12;
            // The stripe's ends follow the body's own ellipse, so it fits without sticking out.
            // For a length of 200, rx is 100 and ry is 54, and at x = -45 the stripe reaches 54 *
            // sqrt(1 - 0.2025), about 48, up and down.
            stripe.push_back(at(x, -ry * std::sqrt(std::max(0.0, 1 - x * x / (rx * rx)))));
        }
        for (int i = 12; i >= 0; --i) {
            double x = x0 + (x1 - x0) * i / 12;
            stripe.push_back(at(x, ry * std::sqrt(std::max(0.0, 1 - x * x / (rx * rx)))));
        }
        s.Add(std::move(stripe), tones.light);
    }
    s.Add(Lens(at(rx * 0.05, ry * 0.25), d > 0 ? kPi * 0.8 : kPi * 0.2, rx * 0.4, ry * 0.45, 0.6), tones.dark);
    s.Add(Circle(at(rx * 0.55, -ry * 0.2), ry * 0.26), 0xF4F1E8);
    s.Add(Circle(at(rx * 0.58, -ry * 0.2), ry * 0.13), 0x23252E);
}

void Ocean(Scene& s, int detail)
{
    double S = s.side;
    double hue = s.Between(185, 215);
    int bands = 5;
    // Each band of water reaches to the bottom and the next one covers its lower part, so only the
    // upper edges need a shape. The first starts flat above the sheet, where a wave could leave a
    // gap. Lightness falls from 0.82 to 0.5 with depth.
    for (int i = 0; i < bands; ++i) {
        double top = i == 0 ? -4 : s.height * 0.85 * i / bands;
        auto edge = i == 0 ? std::function<double(double)>([](double) { return -4.0; })
                           : Wave(top, S * 0.025, s.width, s.random);
        s.Add(Band(edge, [&](double) { return s.height + 4; }, -4, s.width + 4),
            Hsl(hue + i * 4, 0.55, 0.82 - i * 0.08));
    }
    Tones sand = MakeTones(s.Between(35, 45), 0.45, 0.6, 0.7, 0.8);
    s.Add(Band(Wave(s.height * 0.88, S * 0.02, s.width, s.random), [&](double) { return s.height + 4; }, -4, s.width + 4),
        sand.mid);
    Tones weed = MakeTones(s.Between(100, 150), 0.5, 0.3, 0.42, 0.55);
    int strands = 4 + s.Pick(3);
    for (int i = 0; i < strands; ++i) {
        // Each strand gets its own slice of the width and stands in the middle 60% of it. With a
        // width of 1000 and 5 strands, the first lies between 40 and 160.
        double x = s.width * (i + s.Between(0.2, 0.8)) / strands;
        double tall = s.height * s.Between(0.25, 0.5);
        double sway = S * s.Between(0.03, 0.06), phase = s.Between(0, 6.28);
        std::vector<Point> line;
        for (int k = 0; k <= 30; ++k) {
            double t = k / 30.0;
            line.push_back({ x + sway * std::sin(t * 9 + phase), s.height + 10 - tall * t });
        }
        // The line starts at the foot, so the half width shrinks from 0.03 S there to 0.015 S at
        // the tip.
        s.Add(Ribbon(line, [&](double t) { return S * (0.03 - 0.015 * t); }), i % 2 ? weed.mid : weed.light);
    }
    Tones rock = MakeTones(s.Between(20, 40), 0.12, 0.45, 0.55, 0.65);
    for (int i = 0; i < 3; ++i)
        s.Add(Ellipse({ s.Between(0.1, 0.9) * s.width, s.height * 0.95 }, S * s.Between(0.06, 0.1), S * 0.05),
            i % 2 ? rock.mid : rock.light);
    static const std::vector<double> fishHues = { 12, 28, 45, 330, 285, 350 };
    int fish = 3 + s.Pick(2) + (detail > 400 ? 1 : 0);
    std::vector<Point> placed;
    // As with the flower heads, the limit on tries can leave fewer fish than asked for. A rejected
    // try still uses up random draws.
    for (int tries = 0; tries < 200 && static_cast<int>(placed.size()) < fish; ++tries) {
        double length = S * s.Between(0.22, 0.34);
        // The tail reaches 0.7 of the length behind the centre, so a margin of 0.8 keeps the whole
        // fish between the sides whichever way it swims.
        Point c { s.Between(length * 0.8, s.width - length * 0.8), s.Between(length * 0.4, s.height * 0.72) };
        bool apart = std::all_of(
            placed.begin(), placed.end(), [&](Point p) { return std::hypot(p.x - c.x, p.y - c.y) > S * 0.3; });
        if (!apart)
            continue;
        placed.push_back(c);
        Fish(s, c, length, s.Pick(2) ? 1 : -1, MakeTones(s.PickOf(fishHues), 0.8, 0.45, 0.58, 0.76));
    }
    Tones bubble = MakeTones(hue - 10, 0.5, 0.8, 0.88, 0.95);
    for (int i = 0; i < 8; ++i) {
        Point c { s.Between(0.05, 0.95) * s.width, s.Between(0.05, 0.8) * s.height };
        // A bubble too near a fish is left out and not tried again, so eight is the upper limit.
        bool clear = std::all_of(
            placed.begin(), placed.end(), [&](Point p) { return std::hypot(p.x - c.x, p.y - c.y) > S * 0.22; });
        if (clear)
            s.Add(Circle(c, S * s.Between(0.014, 0.03)), bubble.light);
    }
}

// Draws the figure from the outside in: each ring of petals or beads is followed by a disc that
// covers its inner part and serves as the ground for the next ring.
void Mandala(Scene& s, int detail)
{
    double h0 = s.Between(0, 360);
    std::array<Tones, 3> hues { MakeTones(h0, 0.6, 0.42, 0.6, 0.8), MakeTones(h0 + s.Between(30, 50), 0.55, 0.42, 0.6, 0.8),
        MakeTones(h0 + 180, 0.5, 0.42, 0.6, 0.8) };
    s.Mosaic(std::max(8, detail / 25), { Hsl(h0 + 180, 0.45, 0.86), Hsl(h0 + 160, 0.4, 0.8), Hsl(h0 + 200, 0.35, 0.9) });
    Point c { s.width / 2, s.height / 2 };
    static const std::vector<int> orders = { 6, 8, 10, 12 };
    int order = s.PickOf(orders);
    double outer = s.side * 0.48;
    double shrink = s.Between(0.7, 0.78);
    s.Add(Circle(c, outer * 0.9), hues[2].light);
    int layer = 0;
    // Rings stop before they get too thin to hold petals a finger can tap.
    for (double r = outer; r * (1 - shrink) > s.side * 0.04; r *= shrink, ++layer) {
        double inner = r * shrink;
        double ring = r - inner;
        // Enough petals that each is about as wide as it is deep, in whole symmetry orders.
        int count = order * std::max(1, static_cast<int>(std::lround(2 * kPi * (inner + ring / 2) / ring / order / 1.3)));
        // Odd rings are turned by half a petal of their own count, so that the rings don't all
        // line up.
        double turn = layer % 2 ? kPi / count : 0;
        const Tones& tones = hues[static_cast<std::size_t>(layer % 3 == 2 ? 2 : layer % 2)];
        // Style 2 is beads, the others are slimmer or blunter petals. The outermost ring has layer
        // 0 and so gets style 0 or 1, never beads.
        int style = (layer + s.Pick(2)) % 3;
        double width = 2 * kPi * (inner + ring * 0.5) / count;
        if (style == 2) {
            for (int i = 0; i < count; ++i) {
                double t = turn + 2 * kPi * i / count;
                Point p { c.x + (inner + ring * 0.5) * std::cos(t), c.y + (inner + ring * 0.5) * std::sin(t) };
                // Nine tenths of the smaller of depth and share of the circle, so beads stay
                // inside their ring and apart from each other.
                s.Add(Circle(p, std::min(ring, width) * 0.45), tones.mid);
            }
        } else {
            double round = style == 0 ? 0.9 : 0.4;
            // The dark petals stand half a step aside and go first, so they show between the
            // longer front ones. Both start at 0.85 of the inner radius, and the disc drawn after
            // the ring hides their feet.
            for (int i = 0; i < count; ++i) {
                double t = turn + 2 * kPi * (i + 0.5) / count;
                Point base { c.x + inner * 0.85 * std::cos(t), c.y + inner * 0.85 * std::sin(t) };
                s.Add(Lens(base, t, ring * 0.95, width * 0.95, round), tones.dark);
            }
            for (int i = 0; i < count; ++i) {
                double t = turn + 2 * kPi * i / count;
                Point base { c.x + inner * 0.85 * std::cos(t), c.y + inner * 0.85 * std::sin(t) };
                s.Add(Lens(base, t, ring * 1.15, width * 1.05, round), tones.mid);
            }
        }
        s.Add(Circle(c, inner), hues[static_cast<std::size_t>((layer + 1) % 3)].light);
    }
    // A tall sheet leaves room above and below the figure: a rosette in each.
    if (s.height > s.width * 1.3) {
        double r = std::min(s.width * 0.22, (s.height / 2 - outer) * 0.8);
        // The middle of the free space above and below the figure. On 750 x 1334 `outer` is 360
        // and 307 remains at each end, so the centres lie at y = 153.5 and 1180.5.
        for (double y : { s.height / 2 - outer - (s.height / 2 - outer) / 2, s.height / 2 + outer + (s.height / 2 - outer) / 2 }) {
            Point p { c.x, y };
            s.Add(Circle(p, r), hues[2].mid);
            for (int i = 0; i < order; ++i)
                s.Add(Lens(p, 2 * kPi * i / order, r * 0.95, 2 * kPi * r * 0.5 / order, 0.6), hues[0].light);
            s.Add(Circle(p, r * 0.32), hues[1].dark);
        }
    }
    const Tones& middle = hues[static_cast<std::size_t>(layer % 3)];
    // `layer` now equals the number of rings drawn, so this is the inner radius of the last ring
    // and the star's tips just reach its edge.
    double last = outer * std::pow(shrink, layer);
    s.Add(Star(c, last, last * 0.55, order, -kPi / 2), middle.mid);
    s.Add(Circle(c, last * 0.4), middle.dark);
}

void Pattern(Scene& s, int detail)
{
    double hA = s.Between(0, 360), hB = hA + s.Between(150, 210);
    Tones a = MakeTones(hA, 0.55, 0.45, 0.62, 0.82), b = MakeTones(hB, 0.5, 0.45, 0.62, 0.82);
    // Tiles along the shorter edge, more with more detail but kept between 4 and 8. A detail of
    // 300 gives sqrt(42.9) = 6.5, rounded to 7.
    int across = std::clamp(static_cast<int>(std::lround(std::sqrt(detail / 7.0))), 4, 8);
    double size = s.side / across;
    // Rounded up, so the last row and column may run past the sheet but leave no bare strip.
    int columns = static_cast<int>(std::ceil(s.width / size)), rows = static_cast<int>(std::ceil(s.height / size));
    if (s.Pick(2) == 0) {
        for (int r = 0; r < rows; ++r) {
            for (int col = 0; col < columns; ++col)
                s.Add(Rect(col * size, r * size, size, size), (r + col) % 2 ? a.light : b.light);
        }
        // The discs sit on the tile corners, so there is one more row and column than tiles. They
        // wait until all tiles are down, or the next tile would cover part of them.
        for (int r = 0; r <= rows; ++r) {
            for (int col = 0; col <= columns; ++col) {
                s.Add(Circle({ col * size, r * size }, size * 0.28), a.mid);
                s.Add(Circle({ col * size, r * size }, size * 0.1), b.light);
            }
        }
        for (int r = 0; r < rows; ++r) {
            for (int col = 0; col < columns; ++col) {
                Point c { (col + 0.5) * size, (r + 0.5) * size };
                if ((r + col) % 2) {
                    for (int i = 0; i < 4; ++i)
                        s.Add(Lens(c, kPi / 4 + i * kPi / 2, size * 0.36, size * 0.22, 0.6), b.mid);
                    s.Add(Circle(c, size * 0.09), a.dark);
                } else {
                    s.Add(Regular(c, size * 0.3, 4, 0), b.dark);
                    s.Add(Circle(c, size * 0.14), a.light);
                }
            }
        }
        return;
    }
    // Hexagons in three tones, each holding a turned hexagon and a disc.
    Tones third = MakeTones(hA + 40, 0.5, 0.45, 0.62, 0.82);
    std::array<const Tones*, 3> tones { &a, &b, &third };
    double radius = size * 0.62;
    double dx = radius * std::sqrt(3.0), dy = radius * 1.5;
    // Starts one row and column before the sheet because the hexagons are centred on their grid
    // points, and those at 0 alone would leave gaps at the edges.
    for (int r = -1; r * dy < s.height + radius; ++r) {
        for (int col = -1; col * dx < s.width + radius; ++col) {
            Point c { col * dx + (r % 2 ? dx / 2 : 0), r * dy };
            // In C++ the remainder of a negative number is negative or 0, and row and column begin
            // at -1; adding 3 and taking the remainder again gives a valid index. For r = -1 and
            // col = 0 it is -2, then 1.
            const Tones& t = *tones[static_cast<std::size_t>(((col + 2 * r) % 3 + 3) % 3)];
            s.Add(Regular(c, radius, 6, kPi / 6), t.light);
            s.Add(Regular(c, radius * 0.62, 6, 0), t.mid);
            s.Add(Circle(c, radius * 0.26), t.dark);
        }
    }
}

// `foot` is the point on the ground. The trunk starts slightly below it, and the crown, drawn
// later, covers the trunk's upper end.
void Tree(Scene& s, Point foot, double size, const Tones& leaves, const Tones& wood)
{
    s.Add(Rect(foot.x - size * 0.09, foot.y - size * 0.35, size * 0.18, size * 0.4), wood.mid);
    if (s.Pick(2) == 0) {
        for (int i = 0; i < 3; ++i) {
            // Three triangles going up, each narrower and laid over the one below. For a size of
            // 100 their bases are 25, 53 and 81 above the foot, 100, 80 and 60 wide, and the top
            // is at 131.
            double base = foot.y - size * (0.25 + i * 0.28), half = size * (0.5 - i * 0.1);
            s.Add({ { foot.x - half, base }, { foot.x + half, base }, { foot.x, base - size * 0.5 } },
                i % 2 ? leaves.mid : leaves.dark);
        }
    } else {
        Point crown { foot.x, foot.y - size * 0.75 };
        s.Add(Circle(crown, size * 0.45), leaves.dark);
        s.Add(Circle({ crown.x - size * 0.12, crown.y - size * 0.1 }, size * 0.22), leaves.mid);
        s.Add(Circle({ crown.x + size * 0.16, crown.y + size * 0.08 }, size * 0.16), leaves.light);
    }
}

void Landscape(Scene& s)
{
    double S = s.side;
    double horizon = s.height * (s.height > s.width * 1.3 ? 0.5 : 0.45);
    bool sunset = s.Pick(2) == 0;
    for (int i = 0; i < 4; ++i) {
        auto top = i == 0 ? std::function<double(double)>([](double) { return -4.0; })
                          : Wave(horizon * i / 4, S * 0.015, s.width, s.random);
        std::uint32_t tone
            = sunset ? Hsl(250 - i * 75, 0.6, 0.72 + i * 0.04) : Hsl(205 - i * 5, 0.65, 0.76 + i * 0.05);
        // The sky goes on below the horizon to lie behind the mountains and the first hill, whose
        // wavy edge can dip under that line.
        s.Add(Band(top, [&](double) { return horizon + S * 0.2; }, -4, s.width + 4), tone);
    }
    Tones sun = MakeTones(sunset ? 28 : 48, 0.9, 0.55, 0.66, 0.8);
    Point sc { s.width * s.Between(0.2, 0.8), horizon * s.Between(0.3, 0.55) };
    double sr = S * 0.085;
    // Rays broad enough at their foot to be coloured, not just drawn.
    for (int i = 0; i < 10; ++i) {
        double t = 2 * kPi * i / 10;
        auto at = [&](double r, double dt) { return Point { sc.x + r * std::cos(t + dt), sc.y + r * std::sin(t + dt) }; };
        s.Add({ at(sr * 1.25, -0.21), at(sr * 1.95, 0), at(sr * 1.25, 0.21) }, sun.light);
    }
    // Covers the feet of the rays, which lie at 1.25 sr, so that they seem to grow out of the
    // glow.
    s.Add(Circle(sc, sr * 1.3), sun.light);
    s.Add(Circle(sc, sr), sun.mid);
    for (int cloud = 0; cloud < 2; ++cloud) {
        Point c { s.width * s.Between(0.15, 0.85), horizon * s.Between(0.15, 0.6) };
        // A cloud too close to the sun is skipped, not moved, so a picture has none, one or two.
        if (std::hypot(c.x - sc.x, c.y - sc.y) < sr * 3)
            continue;
        double w = S * s.Between(0.07, 0.1);
        for (int lobe = 0; lobe < 4; ++lobe)
            s.Add(Ellipse({ c.x + (lobe - 1.5) * w * 0.9, c.y - (lobe == 1 || lobe == 2 ? w * 0.35 : 0) }, w * 0.75,
                      w * 0.55),
                lobe % 2 ? 0xF6F4F0 : 0xE8ECF2);
    }
    // Two ranges of mountains, the farther one paler, with snow on the high peaks.
    for (int range = 0; range < 2; ++range) {
        // Heights as y values, so `high` is the smaller number. The far range (0) spans 0.05 to
        // 0.32 S above the horizon and the near one 0.11 to 0.22 S, so the far peaks can show
        // above the near ones.
        double base = horizon + S * 0.15, low = horizon - S * (0.05 + 0.06 * range), high = horizon - S * (0.32 - 0.1 * range);
        std::vector<Point> ridge { { -10, s.Between(low, high) } };
        while (ridge.back().x < s.width + 10)
            ridge.push_back({ ridge.back().x + S * s.Between(0.12, 0.22), s.Between(low, high) });
        Tones rock = MakeTones(sunset ? 285 : 215, 0.2, 0.45 + 0.1 * (1 - range), 0.55 + 0.1 * (1 - range), 0.92);
        // A copy, because the snow below still needs the bare ridge without the two bottom
        // corners.
        Polygon mountain = ridge;
        mountain.push_back({ s.width + 10, base });
        mountain.push_back({ -10, base });
        s.Add(std::move(mountain), rock.mid);
        // Leaves out the first and last ridge points, which have only one neighbour and lie
        // outside the sheet.
        for (std::size_t i = 1; i + 1 < ridge.size(); ++i) {
            Point p = ridge[i], l = ridge[i - 1], r = ridge[i + 1];
            // Snow only for a point no lower than both neighbours and in the upper 45% of its
            // range. With S = 1024 and the horizon at 460.8, the far range runs from 133 to 410,
            // so its peak must be at y = 257 or above.
            if (p.y > l.y || p.y > r.y || p.y > high + (low - high) * 0.45)
                continue;
            double depth = S * 0.06;
            auto down = [&](Point to) {
                // Walks down the slope until it is `depth` below the peak. With depth 61 and a
                // neighbour 200 lower, t is about 0.31. The minimum of 1 avoids a division by zero
                // for a neighbour at equal height, and the cap of 0.9 stops short of the neighbour
                // on a shallow slope.
                double t = depth / std::max(1.0, to.y - p.y);
                return Point { p.x + (to.x - p.x) * std::min(t, 0.9), p.y + (to.y - p.y) * std::min(t, 0.9) };
            };
            Point a = down(l), b = down(r);
            // The lower edge goes up, down and up again between the two slopes, which gives the
            // snow a jagged rim.
            s.Add({ p, b, { (p.x + b.x) / 2, b.y - depth * 0.25 }, { p.x, b.y + depth * 0.1 },
                      { (p.x + a.x) / 2, a.y - depth * 0.25 }, a },
                rock.light);
        }
    }
    Tones green = MakeTones(s.Between(80, 120), 0.45, 0.35, 0.48, 0.62);
    Tones wood = MakeTones(25, 0.4, 0.3, 0.4, 0.5);
    Tones leaves = MakeTones(green.hue + 30, 0.5, 0.26, 0.38, 0.52);
    // Each hill is followed at once by its own trees, so the next, nearer hill covers the feet of
    // any that stand behind it. Trees grow from 0.09 to 0.17 S towards the front.
    for (int hill = 0; hill < 3; ++hill) {
        double top = horizon + (s.height - horizon) * (0.05 + 0.3 * hill);
        auto edge = Wave(top, S * 0.04, s.width, s.random);
        s.Add(Band(edge, [&](double) { return s.height + 4; }, -4, s.width + 4),
            hill == 0 ? green.light : hill == 1 ? green.mid : green.dark);
        int trees = hill == 2 ? 2 : 3;
        for (int i = 0; i < trees; ++i) {
            double x = s.width * (i + s.Between(0.2, 0.8)) / trees;
            double size = S * (0.09 + 0.04 * hill);
            // Asks the same edge function for the hill's height at x, then moves the foot a little
            // lower so that the trunk stands in the hill and not on its rim.
            Tree(s, { x, edge(x) + size * 0.15 }, size, leaves, wood);
        }
    }
}

}

// Matches the whole name in lower case; anything else, an empty name included, gives nullopt. A
// new subject needs an entry here and a case in MakeScene.
std::optional<Subject> SubjectNamed(const std::string& name)
{
    static const std::pair<const char*, Subject> names[] = { { "cells", Subject::Cells },
        { "flowers", Subject::Flowers }, { "animals", Subject::Animals }, { "ocean", Subject::Ocean },
        { "mandala", Subject::Mandala }, { "pattern", Subject::Pattern }, { "landscape", Subject::Landscape } };
    for (const auto& [text, subject] : names) {
        if (name == text)
            return subject;
    }
    return std::nullopt;
}

// Returns the shapes in painting order, the plain sheet first. `detail` reaches only the subjects
// that can hold more or less; for Cells the result is the sheet alone.
std::vector<Shape> MakeScene(Subject subject, double width, double height, int detail, std::mt19937& random)
{
    Scene scene { {}, random, width, height, std::min(width, height) };
    // Every scene starts from a plain sheet, so nothing is left uncovered.
    scene.Add(Rect(-4, -4, width + 8, height + 8), 0xF2F0EA);
    switch (subject) {
    case Subject::Flowers:
        Flowers(scene, detail);
        break;
    case Subject::Animals:
        Animals(scene);
        break;
    case Subject::Ocean:
        Ocean(scene, detail);
        break;
    case Subject::Mandala:
        Mandala(scene, detail);
        break;
    case Subject::Pattern:
        Pattern(scene, detail);
        break;
    case Subject::Landscape:
        Landscape(scene);
        break;
    case Subject::Cells:
        break;
    }
    // The list is a member of a local object, which a plain return would copy; the move hands it
    // over instead.
    return std::move(scene.shapes);
}

}
