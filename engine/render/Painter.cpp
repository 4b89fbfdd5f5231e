/*
 * Blends rectangles, textures and coverage masks into a framebuffer on the CPU. The rectangle and
 * texture draws find their pixel area with CoveredPixels, cut it to _clip and stop when nothing is
 * left. Upright draws work out their texel columns once through TexelMapping and reuse them on the
 * rows; turned, radial and cut draws go to DrawTransformed, which takes pixel centres back through
 * the inverse matrix. Resample fills a buffer laid out as DrawPixels takes it. FlattenedLayers
 * premixes two textures, and its Update has to run after they change and before DrawLayers reads
 * it.
 */
#include "engine/render/Painter.h"

#include "engine/gfx/Texture2D.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine {
namespace {

// Rounded division by 255 with shifts alone, exact for sums up to 255 x 255: 32640 becomes 32768,
// then (32768 + 128) >> 8 = 128.
inline uint32_t Div255(uint32_t v)
{
    v += 128;
    return (v + (v >> 8)) >> 8;
}

// Source-over with straight alpha. The colour mix weighs by the source's alpha and leaves d.a out,
// as for an opaque target: red 200 at alpha 128 over an opaque 100 gives (200 x 128 + 100 x 127) /
// 255 = 150, alpha 255.
[[gnu::always_inline]] inline void Blend(Color32& d, Color32 s)
{
    uint32_t a = s.a;
    if (a == 255) {
        d = s;
        return;
    }
    if (a == 0)
        return;
    uint32_t ia = 255 - a;
    d.r = uint8_t(Div255(s.r * a + d.r * ia));
    d.g = uint8_t(Div255(s.g * a + d.g * ia));
    d.b = uint8_t(Div255(s.b * a + d.b * ia));
    d.a = uint8_t(a + Div255(d.a * ia));
}

inline Color32 Tint(Color32 s, Color32 t)
{
    return { uint8_t(Div255(s.r * t.r)), uint8_t(Div255(s.g * t.g)), uint8_t(Div255(s.b * t.b)),
        uint8_t(Div255(s.a * t.a)) };
}

inline bool IsWhite(Color32 c) { return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255; }

// Mirroring by a negative scale still counts; a quarter turn does not, as it lives in b and c.
// Zero scales are refused because TexelMapping divides by a and d.
bool IsAxisAligned(const Matrix2D& m) { return m.b == 0 && m.c == 0 && m.a != 0 && m.d != 0; }

// Pixels [first, last) whose centres lie in [from, to) (either order).
void CoveredSpan(float from, float to, int& first, int& last)
{
    if (from > to)
        std::swap(from, to);
    // The lower edge counts and the upper does not: 2.5 to 5.5 covers pixels 2, 3 and 4, and a
    // neighbour starting at 5.5 begins with 5. Rectangles that meet at one coordinate thus share
    // no pixel, which would show as a seam if they are see-through.
    first = int(std::ceil(from - 0.5f));
    last = int(std::ceil(to - 0.5f));
}

// One axis of a bilinear sample at texel-space position `t` (texel centres at i + 0.5): the two
// texels it mixes and the second one's weight in 1/256.
struct BilinearTap {
    int first, second;
    uint32_t weight;
};
inline BilinearTap TapAt(float t, int size)
{
    // Clamping repeats the edge texel instead of reading outside. With size 4, t = 2.25 gives f =
    // 1.75: texels 1 and 2 with weight 192; t = 4 gives texel 3 twice with weight 0.
    float f = std::clamp(t - 0.5f, 0.0f, float(size - 1));
    int first = int(f);
    return { first, std::min(first + 1, size - 1), uint32_t((f - first) * 256) };
}
// The mix of two texel rows at one column tap, by `rowWeight` towards `upper`.
[[gnu::always_inline]] inline Color32 MixTaps(
    const Color32* lower, const Color32* upper, const BilinearTap& column, uint32_t rowWeight)
{
    const uint32_t tx = column.weight, ty = rowWeight;
    Color32 p00 = lower[column.first], p10 = lower[column.second];
    Color32 p01 = upper[column.first], p11 = upper[column.second];
    auto mix = [&](uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
        uint32_t bottom = a * (256 - tx) + b * tx;
        uint32_t top = c * (256 - tx) + d * tx;
        // The weights of the two steps multiply to 65536, so adding 32768 before the shift rounds
        // to nearest.
        return uint8_t((bottom * (256 - ty) + top * ty + 32768) >> 16);
    };
    if ((p00.a & p10.a & p01.a & p11.a) == 255)
        return { mix(p00.r, p10.r, p01.r, p11.r), mix(p00.g, p10.g, p01.g, p11.g), mix(p00.b, p10.b, p01.b, p11.b),
            255 };
    // Where alpha varies, colours count by their alpha: the colour of a see-through texel (often
    // black) must not darken the edge of what lies beside it.
    uint32_t w00 = (256 - tx) * (256 - ty) * p00.a, w10 = tx * (256 - ty) * p10.a;
    // Halfway between opaque red and clear black, the red keeps 255 at alpha 128; a plain mix
    // would also halve the red.
    uint32_t w01 = (256 - tx) * ty * p01.a, w11 = tx * ty * p11.a;
    uint64_t total = uint64_t(w00) + w10 + w01 + w11;
    // Four clear texels have no colour to average, and the division below would be by zero.
    if (total == 0)
        return {};
    auto weigh = [&](uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
        return uint8_t(
            (uint64_t(a) * w00 + uint64_t(b) * w10 + uint64_t(c) * w01 + uint64_t(d) * w11 + total / 2) / total);
    };
    return { weigh(p00.r, p10.r, p01.r, p11.r), weigh(p00.g, p10.g, p01.g, p11.g), weigh(p00.b, p10.b, p01.b, p11.b),
        mix(p00.a, p10.a, p01.a, p11.a) };
}
// Texel sampling at a texel-space position (x right, y up; texel centres at i + 0.5).
Color32 SampleBilinear(const Texture2D& texture, float x, float y)
{
    int w = texture.GetWidth(), h = texture.GetHeight();
    const Color32* pixels = texture.GetRawPixels().data();
    BilinearTap column = TapAt(x, w), row = TapAt(y, h);
    return MixTaps(pixels + size_t(row.first) * w, pixels + size_t(row.second) * w, column, row.weight);
}

constexpr int kPrefetchRows = 2;
constexpr int kTexelsPerLine = 64 / sizeof(Color32);

// Positions off the texture take the edge texel, which also catches a t that rounds up to size at
// the far border.
inline int NearestTexel(float t, int size) { return std::clamp(int(std::floor(t)), 0, size - 1); }

// The hot loops move whole pixels as 32-bit words: byte stores may alias anything, which would
// make the compiler reload every pointer after each pixel.
static_assert(std::endian::native == std::endian::little, "alpha is taken as the high byte of a pixel word");

inline uint32_t LoadWord(const Color32* p)
{
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void StoreWord(Color32* p, uint32_t v) { std::memcpy(static_cast<void*>(p), &v, sizeof v); }

inline Color32 ToPixel(uint32_t v) { return std::bit_cast<Color32>(v); }

// One row of a point-sampled, untinted draw.
void PointRow(Color32* __restrict row, const Color32* __restrict source, const int* __restrict column, int count)
{
    // __restrict is a promise kept by the callers: the target row, the texels and the column table
    // must not overlap.
    for (int i = 0; i < count; ++i) {
        uint32_t s = LoadWord(source + column[i]);
        uint32_t a = s >> 24;
        if (a == 255)
            StoreWord(row + i, s);
        else if (a != 0)
            Blend(row[i], ToPixel(s));
    }
}

// One row of two point-sampled layers, `top` over `bottom`.
void LayersRow(Color32* __restrict row, const Color32* __restrict bottom, const Color32* __restrict top,
    const int* __restrict column, int count)
{
    for (int i = 0; i < count; ++i) {
        uint32_t o = LoadWord(top + column[i]);
        if ((o >> 24) == 255) {
            StoreWord(row + i, o);
            continue;
        }
        uint32_t u = LoadWord(bottom + column[i]);
        if ((u >> 24) == 255 && (o >> 24) == 0) {
            StoreWord(row + i, u);
            continue;
        }
        // Mixed in a local copy and stored once. An opaque bottom texel replaces the old pixel
        // first, so the top one blends over it and not over the screen.
        Color32 out = row[i];
        if ((u >> 24) == 255)
            out = ToPixel(u);
        else if ((u >> 24) != 0)
            Blend(out, ToPixel(u));
        if ((o >> 24) != 0)
            Blend(out, ToPixel(o));
        row[i] = out;
    }
}

// Screen pixel centres to texel-space coordinates for an axis-aligned draw: linear per axis.
struct TexelMapping {
    // Undoes m, then local, then uv, folded into a scale and an offset per axis. Four texels over
    // local 0 to 8 with m.a = 1 and m.tx = 10 give scale 0.5 and offset -5, so pixel 10 samples
    // 10.5 x 0.5 - 5 = 0.25 and pixel 17 samples 3.75. The scales of m and the sides of local must
    // not be zero.
    float scaleX, offsetX, scaleY, offsetY;
    int width, height;

    TexelMapping(int w, int h, const Matrix2D& m, const Rect& local, const Rect& uv)
        : scaleX(uv.width * w / (local.width * m.a))
        , offsetX((uv.x + (-m.tx / m.a - local.x) / local.width * uv.width) * w)
        , scaleY(uv.height * h / (local.height * m.d))
        , offsetY((uv.y + (-m.ty / m.d - local.y) / local.height * uv.height) * h)
        , width(w)
        , height(h)
    { }
    float X(int x) const { return (x + 0.5f) * scaleX + offsetX; }
    float Y(int y) const { return (y + 0.5f) * scaleY + offsetY; }
    int NearestRow(int y) const { return NearestTexel(Y(y), height); }
    size_t NearestRowStart(int y) const { return size_t(NearestRow(y)) * width; }
    // The bilinear column taps of each pixel of the area's rows, shared by all of them.
    const BilinearTap* BilinearColumns(const RectInt& area) const
    {
        // The table is kept per thread to save allocations, so the pointer holds until the next
        // call on that thread. Entry i belongs to pixel area.x + i.
        thread_local std::vector<BilinearTap> columns;
        columns.resize(size_t(area.width));
        for (int i = 0; i < area.width; ++i)
            columns[size_t(i)] = TapAt(X(area.x + i), width);
        return columns.data();
    }
    // The nearest texel column of each pixel of the area's rows, shared by all of them.
    const int* NearestColumns(const RectInt& area) const
    {
        thread_local std::vector<int> columns;
        columns.resize(size_t(area.width));
        for (int i = 0; i < area.width; ++i)
            columns[size_t(i)] = NearestTexel(X(area.x + i), width);
        return columns.data();
    }
};

// The bilinear samples of an axis-aligned draw, handed over row by row: `use(y, samples, from,
// to)` with one sample per pixel of the area's row, except that the pixels from `from` up to
// `to` all show the sample at `from` (the others of them are not set). The taps of a column are the same on every row:
// worked out once, as SampleBilinear would. Where the texels do not change across a stretch of columns, or down a
// stretch of rows (the stretched edges and centre of a nine-slice sprite), their samples are
// mixed once for the stretch: they could not come out differently.
template <typename Use> void SampleArea(const Texture2D& texture, const TexelMapping& map, const RectInt& area, Use use)
{
    const Color32* pixels = texture.GetRawPixels().data();
    const BilinearTap* columns = map.BilinearColumns(area);
    const int width = texture.GetWidth();
    const BilinearTap firstRow = TapAt(map.Y(area.y), texture.GetHeight());
    const BilinearTap lastRow = TapAt(map.Y(area.YMax() - 1), texture.GetHeight());
    // The mapping is linear, so the ends of the area bound the texels in use; min and max are
    // needed because a mirrored draw walks them backwards. The area must not be empty, or the last
    // column would lie before the table.
    const int x0 = std::min(columns[0].first, columns[area.width - 1].first);
    const int x1 = std::max(columns[0].second, columns[area.width - 1].second);
    const int y0 = std::min(firstRow.first, lastRow.first), y1 = std::max(firstRow.second, lastRow.second);
    auto texel = [&](int x, int y) { return LoadWord(pixels + size_t(y) * size_t(width) + size_t(x)); };
    // The texel columns around the middle column's taps that equal their neighbours on every
    // row of the draw, and likewise the rows.
    auto sameColumns = [&](int a, int b) {
        // Compares whole pixel words, alpha included, over the texel rows this draw touches;
        // differences elsewhere in the texture do not spoil a run.
        for (int y = y0; y <= y1; ++y)
            if (texel(a, y) != texel(b, y))
                return false;
        return true;
    };
    auto sameRows = [&](int a, int b) {
        for (int x = x0; x <= x1; ++x)
            if (texel(x, a) != texel(x, b))
                return false;
        return true;
    };
    // The search starts at the middle pixel's two texels and grows outwards until a column
    // differs. If those two already differ, there is no run.
    const BilinearTap& middle = columns[area.width / 2];
    int runLeft = middle.first, runRight = middle.second;
    bool columnRun = sameColumns(runLeft, runRight);
    if (columnRun) {
        while (runLeft > x0 && sameColumns(runLeft - 1, runLeft))
            --runLeft;
        while (runRight < x1 && sameColumns(runRight + 1, runRight))
            ++runRight;
    }
    const BilinearTap middleRow = TapAt(map.Y(area.y + area.height / 2), texture.GetHeight());
    int runBottom = middleRow.first, runTop = middleRow.second;
    bool rowRun = sameRows(runBottom, runTop);
    if (rowRun) {
        while (runBottom > y0 && sameRows(runBottom - 1, runBottom))
            --runBottom;
        while (runTop < y1 && sameRows(runTop + 1, runTop))
            ++runTop;
    }
    // Both texels of a tap must lie inside the run. Between equal texels the weight has no effect:
    // 80 x (256 - tx) + 80 x tx is 80 x 256 whatever tx is, so one sample stands for the whole
    // stretch.
    auto inColumnRun
        = [&](const BilinearTap& tap) { return columnRun && tap.first >= runLeft && tap.second <= runRight; };
    // The pixels whose columns lie in the run: one stretch, the taps growing with the column.
    int runFrom = 0, runTo = 0;
    // Without a run both ends stop at area.width, which leaves from == to and puts the whole row
    // in the part before `from`.
    while (runFrom < area.width && !inColumnRun(columns[runFrom]))
        ++runFrom;
    for (runTo = runFrom; runTo < area.width && inColumnRun(columns[runTo]);)
        ++runTo;

    // One buffer per thread, rewritten from row to row: `use` must be done with the samples when
    // it returns and must not start another SampleArea.
    thread_local std::vector<Color32> samples;
    samples.resize(size_t(area.width));
    bool filled = false; // `samples` hold a row whose taps lie in the row run
    for (int y = area.y; y < area.YMax(); ++y) {
        const BilinearTap rowTap = TapAt(map.Y(y), texture.GetHeight());
        bool inRowRun = rowRun && rowTap.first >= runBottom && rowTap.second <= runTop;
        // A row inside the row run can show the previous samples as long as those came from the
        // run too; a row outside it refills them and clears `filled`.
        if (!(inRowRun && filled)) {
            const Color32* lower = pixels + size_t(rowTap.first) * width;
            const Color32* upper = pixels + size_t(rowTap.second) * width;
            for (int i = 0; i < area.width; ++i) {
                // One mix at the run's start, then a jump to its last pixel; the entries between
                // keep old values, so `use` has to spread the first one.
                if (i == runFrom && runTo > runFrom) {
                    samples[size_t(i)] = MixTaps(lower, upper, middle, rowTap.weight);
                    i = runTo - 1;
                    continue;
                }
                samples[size_t(i)] = MixTaps(lower, upper, columns[i], rowTap.weight);
            }
            filled = inRowRun;
        }
        use(y, samples.data(), runFrom, runTo);
    }
}
}

RectInt CoveredPixels(const Matrix2D& m, const Rect& local)
{
    // Axis-aligned draws get the exact pixels; a rectangle from 2.6 to 2.9 holds no pixel centre
    // and comes out empty.
    if (IsAxisAligned(m)) {
        Vector2 p0 = m.Apply(local.Min()), p1 = m.Apply(local.Max());
        int x0, x1, y0, y1;
        CoveredSpan(p0.x, p1.x, x0, x1);
        CoveredSpan(p0.y, p1.y, y0, y1);
        return x1 > x0 && y1 > y0 ? RectInt { x0, y0, x1 - x0, y1 - y0 } : RectInt {};
    }
    // A zero determinant squashes the rectangle to a line or a point and leaves no inverse; the
    // empty result stops callers before they ask for one.
    float det = m.a * m.d - m.b * m.c;
    if (det == 0 || local.width <= 0 || local.height <= 0)
        return {};
    Vector2 corners[] = { m.Apply({ local.x, local.y }), m.Apply({ local.XMax(), local.y }),
        m.Apply({ local.x, local.YMax() }), m.Apply({ local.XMax(), local.YMax() }) };
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const auto& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    // This is a bounding box: it takes in pixels outside the turned rectangle, which the pixel
    // loops drop by testing the centres with local.Contains.
    int x0 = int(std::floor(minX)), y0 = int(std::floor(minY));
    return { x0, y0, int(std::ceil(maxX)) - x0, int(std::ceil(maxY)) - y0 };
}

// The clip is cut to the framebuffer here, once, and the draws cut their areas to _clip, so row
// and column indices stay inside. This holds while the target keeps its size.
Painter::Painter(Framebuffer& target, RectInt clip)
    : _target(target)
    , _clip(RectInt::Intersect(clip, target.GetBounds()))
{ }

void Painter::FillQuad(const Matrix2D& m, const Rect& local, Color color)
{
    Color32 c = Color32::FromColor(color);
    if (c.a == 0)
        return;
    RectInt area = RectInt::Intersect(CoveredPixels(m, local), _clip);
    if (area.IsEmpty())
        return;
    if (IsAxisAligned(m)) {
        // An opaque colour needs no reading of what is below, so the area is filled outright.
        if (c.a == 255) {
            _target.Fill(area, c);
            return;
        }
        for (int y = area.y; y < area.YMax(); ++y) {
            Color32* row = _target.Row(y);
            for (int x = area.x; x < area.XMax(); ++x)
                Blend(row[x], c);
        }
        return;
    }
    Matrix2D inverse = m.Inverse();
    for (int y = area.y; y < area.YMax(); ++y)
        for (int x = area.x; x < area.XMax(); ++x)
            if (local.Contains(inverse.Apply({ x + 0.5f, y + 0.5f })))
                Blend(_target.Row(y)[x], c);
}

void Painter::DrawTexture(
    const Texture2D& texture, const Matrix2D& m, const Rect& local, const Rect& uv, Color tint, FilterMode filter)
{
    // The early returns protect the code below: TexelMapping divides by the sides of local, and
    // SampleArea and the column tables need at least one pixel.
    if (texture.IsDestroyed() || texture.GetWidth() == 0 || local.width <= 0 || local.height <= 0)
        return;
    Color32 t = Color32::FromColor(tint);
    if (t.a == 0)
        return;
    RectInt area = RectInt::Intersect(CoveredPixels(m, local), _clip);
    if (area.IsEmpty())
        return;
    if (IsAxisAligned(m))
        DrawAxisAligned(texture, m, local, uv, t, filter, area);
    else
        DrawTransformed(texture, m, local, uv, t, filter, area);
}

void Painter::DrawAxisAligned(const Texture2D& texture, const Matrix2D& m, const Rect& local, const Rect& uv,
    Color32 tint, FilterMode filter, const RectInt& area)
{
    TexelMapping map(texture.GetWidth(), texture.GetHeight(), m, local, uv);
    bool plain = IsWhite(tint);

    if (filter == FilterMode::Point) {
        const Color32* pixels = texture.GetRawPixels().data();
        const int* column = map.NearestColumns(area);
        for (int y = area.y; y < area.YMax(); ++y) {
            const Color32* source = pixels + map.NearestRowStart(y);
            Color32* row = _target.Row(y) + area.x;
            if (plain) {
                PointRow(row, source, column, area.width);
            } else {
                for (int i = 0; i < area.width; ++i)
                    Blend(row[i], Tint(source[column[i]], tint));
            }
        }
        return;
    }
    SampleArea(texture, map, area, [&](int y, const Color32* samples, int from, int to) {
        Color32* row = _target.Row(y) + area.x;
        auto each = [&](int first, int last) {
            for (int i = first; i < last; ++i)
                Blend(row[i], plain ? samples[i] : Tint(samples[i], tint));
        };
        each(0, from);
        if (to > from) {
            // The run shows one colour, so it is tinted once and, if opaque, filled without
            // blending.
            Color32 s = plain ? samples[from] : Tint(samples[from], tint);
            if (s.a == 255) {
                std::fill_n(row + from, to - from, s);
            } else {
                for (int i = from; i < to; ++i)
                    Blend(row[i], s);
            }
        }
        each(std::max(to, from), area.width);
    });
}

// The layers must have equal size because one mapping, one column table and one row start serve
// both.
bool Painter::CanDrawLayers(const Texture2D& under, const Texture2D& over, const Matrix2D& m)
{
    return IsAxisAligned(m) && !under.IsDestroyed() && !over.IsDestroyed() && under.GetWidth() > 0
        && under.GetWidth() == over.GetWidth() && under.GetHeight() == over.GetHeight();
}

void FlattenedLayers::Update(const Texture2D& under, const Texture2D& over)
{
    std::optional<RectInt> changed;
    // The first call, or a size that no longer fits, redoes everything; otherwise just the area
    // changed in either texture since the last call is redone, and nothing when neither changed.
    if (!_built || !Fits(under)) {
        _width = under.GetWidth();
        _height = under.GetHeight();
        _pixels.assign(size_t(_width) * size_t(_height), Color32 {});
        _mixed.assign(size_t(_height), 0);
        changed = RectInt { 0, 0, _width, _height };
        _built = true;
    } else {
        auto a = under.GetChangesSince(_underSeen), b = over.GetChangesSince(_overSeen);
        if (a && b)
            changed = RectInt::Union(*a, *b);
        else
            changed = a ? a : b;
    }
    // Noted after the changes were asked for; the other way round the question would cover nothing
    // and the flat copy would stay old.
    _underSeen = under.GetUpdateCount();
    _overSeen = over.GetUpdateCount();
    if (changed)
        Flatten(under, over, RectInt::Intersect(*changed, { 0, 0, _width, _height }));
}

void FlattenedLayers::Flatten(const Texture2D& under, const Texture2D& over, const RectInt& area)
{
    const Color32* bottom = under.GetRawPixels().data();
    const Color32* top = over.GetRawPixels().data();
    for (int y = area.y; y < area.YMax(); ++y) {
        size_t start = size_t(y) * size_t(_width);
        const Color32* under = bottom + start;
        const Color32* over = top + start;
        Color32* flat = _pixels.data() + start;
        for (int x = area.x; x < area.XMax(); ++x) {
            // Over an opaque texel the pair is opaque whatever lies beneath; over a transparent
            // one it is the line art alone.
            uint32_t u = LoadWord(under + x), o = LoadWord(over + x);
            uint32_t oa = o >> 24;
            // A partly see-through under texel falls to the else branch, where the stored texel
            // need not show the pair; the count in _mixed below keeps DrawLayers from using such a
            // row.
            if ((u >> 24) == 255 && oa != 255) {
                if (oa != 0) {
                    Color32 mixed = ToPixel(u);
                    Blend(mixed, ToPixel(o));
                    u = std::bit_cast<uint32_t>(mixed);
                }
                StoreWord(flat + x, u);
            } else {
                StoreWord(flat + x, o);
            }
        }
        // A row without partial texels before only needs the changed ones counted.
        bool wholeRow = _mixed[size_t(y)] != 0;
        // Rows that had partial texels are recounted in full, as the changed area may hold some of
        // them and not the rest: of three, two turned opaque leave 1.
        int mixed = 0;
        for (int x = wholeRow ? 0 : area.x; x < (wholeRow ? _width : area.XMax()); ++x)
            mixed += bottom[start + size_t(x)].a != 0 && bottom[start + size_t(x)].a != 255;
        _mixed[size_t(y)] = mixed;
    }
}

void Painter::DrawLayers(const Texture2D& under, const Texture2D& over, const Matrix2D& m, const Rect& local,
    const Rect& uv, const FlattenedLayers* flat)
{
    // Pairs that cannot go together are drawn one after the other, under first; DrawTexture makes
    // its own checks, so an empty rectangle draws nothing.
    if (!CanDrawLayers(under, over, m) || local.width <= 0 || local.height <= 0) {
        DrawTexture(under, m, local, uv, Color::White(), FilterMode::Point);
        DrawTexture(over, m, local, uv, Color::White(), FilterMode::Point);
        return;
    }
    RectInt area = RectInt::Intersect(CoveredPixels(m, local), _clip);
    if (area.IsEmpty())
        return;
    TexelMapping map(under.GetWidth(), under.GetHeight(), m, local, uv);
    const int* column = map.NearestColumns(area);
    int firstColumn = std::min(column[0], column[area.width - 1]);
    int lastColumn = std::max(column[0], column[area.width - 1]);
    const Color32* underPixels = under.GetRawPixels().data();
    const Color32* overPixels = over.GetRawPixels().data();
    // A flat copy of another size would be read at the wrong rows, so it is ignored and both
    // textures are read.
    if (flat && !flat->Fits(under))
        flat = nullptr;
    for (int y = area.y; y < area.YMax(); ++y) {
        // The texel rows of a later screen row are fetched ahead: the loop waits on memory, and
        // rows far apart are more than the hardware guesses.
        if (y + kPrefetchRows < area.YMax()) {
            int ahead = map.NearestRow(y + kPrefetchRows);
            size_t start = size_t(ahead) * size_t(under.GetWidth());
            for (int x = firstColumn; x <= lastColumn; x += kTexelsPerLine) {
                if (flat && !flat->IsRowMixed(ahead)) {
                    __builtin_prefetch(flat->Row(ahead) + x);
                } else {
                    __builtin_prefetch(underPixels + start + x);
                    __builtin_prefetch(overPixels + start + x);
                }
            }
        }
        int texelRow = map.NearestRow(y);
        Color32* row = _target.Row(y) + area.x;
        if (flat && !flat->IsRowMixed(texelRow)) {
            PointRow(row, flat->Row(texelRow), column, area.width);
        } else {
            size_t start = size_t(texelRow) * size_t(under.GetWidth());
            LayersRow(row, underPixels + start, overPixels + start, column, area.width);
        }
    }
}

void Painter::DrawTextureRadial(const Texture2D& texture, const Matrix2D& m, const Rect& local, const Rect& uv,
    Color tint, FilterMode filter, float amount, bool clockwise)
{
    if (texture.IsDestroyed() || texture.GetWidth() == 0 || local.width <= 0 || local.height <= 0 || amount <= 0)
        return;
    Color32 t = Color32::FromColor(tint);
    RectInt area = RectInt::Intersect(CoveredPixels(m, local), _clip);
    if (t.a == 0 || area.IsEmpty())
        return;
    // The angle has to be tested pixel by pixel, so upright draws take the slow path too. An
    // amount of 1 or more switches the test off and shows the whole texture.
    DrawTransformed(texture, m, local, uv, t, filter, area, std::min(amount, 1.0f), clockwise);
}

void Painter::DrawTextureCut(const Texture2D& texture, const Matrix2D& m, const Rect& local, const Rect& uv, Color tint,
    FilterMode filter, float pos, float angleDegrees, float heightRate)
{
    if (texture.IsDestroyed() || texture.GetWidth() == 0 || local.width <= 0 || local.height <= 0)
        return;
    Color32 t = Color32::FromColor(tint);
    RectInt area = RectInt::Intersect(CoveredPixels(m, local), _clip);
    if (t.a == 0 || area.IsEmpty())
        return;
    // The line's run across per unit of v; a line lying almost flat shows everything above it.
    float radians = angleDegrees * 3.14159265358979f / 180.0f;
    float sine = std::sin(radians);
    // Keeps the division finite: at 0 degrees the sine counts as 0.0001 and the run is heightRate
    // x 10000.
    if (std::fabs(sine) < 1e-4f)
        sine = std::copysign(1e-4f, sine == 0 ? 1.0f : sine);
    // At 45 degrees, a heightRate of 0.5 gives a run of 0.5; with pos 0.4 the bottom edge shows u
    // up to 0.4 and the top edge up to 0.9.
    CutLine cut { pos, heightRate * std::cos(radians) / sine };
    DrawTransformed(texture, m, local, uv, t, filter, area, 1, true, &cut);
}

void Painter::DrawTransformed(const Texture2D& texture, const Matrix2D& m, const Rect& local, const Rect& uv,
    Color32 tint, FilterMode filter, const RectInt& area, float sweep, bool clockwise, const CutLine* cut)
{
    constexpr float kTurn = 6.28318530718f;
    Vector2 centre = local.Center();
    int w = texture.GetWidth(), h = texture.GetHeight();
    const Color32* pixels = texture.GetRawPixels().data();
    Matrix2D inverse = m.Inverse();
    for (int y = area.y; y < area.YMax(); ++y) {
        Color32* row = _target.Row(y);
        for (int x = area.x; x < area.XMax(); ++x) {
            Vector2 p = inverse.Apply({ x + 0.5f, y + 0.5f });
            if (!local.Contains(p))
                continue;
            if (sweep < 1) {
                // Angle from straight up, growing in the sweep's direction.
                float angle = std::atan2(p.x - centre.x, p.y - centre.y);
                if (!clockwise)
                    angle = -angle;
                if (angle < 0)
                    angle += kTurn;
                if (angle > sweep * kTurn)
                    continue;
            }
            float u = (p.x - local.x) / local.width, v = (p.y - local.y) / local.height;
            // Compared before uv is applied, so the line runs across the drawn rectangle, whatever
            // part of the texture it shows.
            if (cut && u > cut->pos + v * cut->run)
                continue;
            float tx = (uv.x + u * uv.width) * w;
            float ty = (uv.y + v * uv.height) * h;
            Color32 s = filter == FilterMode::Point ? pixels[size_t(NearestTexel(ty, h)) * w + NearestTexel(tx, w)]
                                                    : SampleBilinear(texture, tx, ty);
            Blend(row[x], IsWhite(tint) ? s : Tint(s, tint));
        }
    }
}

void Painter::DrawNineSlice(const Texture2D& texture, const Matrix2D& m, const Rect& local, const Rect& spriteRect,
    Vector4 border, float unitsPerPixel, Color tint, FilterMode filter)
{
    float w = float(texture.GetWidth()), h = float(texture.GetHeight());
    if (w == 0 || h == 0)
        return;
    // Local sizes of the borders, shrunk together when the rectangle is smaller than they are.
    float left = border.x * unitsPerPixel, right = border.z * unitsPerPixel;
    float bottom = border.y * unitsPerPixel, top = border.w * unitsPerPixel;
    // Borders of 20 and 10 in a width of 15 get k = 0.5 and become 10 and 5; the centre has no
    // width left. The texture side keeps its full borders, so the corners are squeezed, not
    // cropped.
    if (left + right > local.width && left + right > 0) {
        float k = local.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > local.height && bottom + top > 0) {
        float k = local.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    float xs[] = { local.x, local.x + left, local.XMax() - right, local.XMax() };
    float ys[] = { local.y, local.y + bottom, local.YMax() - top, local.YMax() };
    float us[] = { spriteRect.x / w, (spriteRect.x + border.x) / w, (spriteRect.XMax() - border.z) / w,
        spriteRect.XMax() / w };
    float vs[] = { spriteRect.y / h, (spriteRect.y + border.y) / h, (spriteRect.YMax() - border.w) / h,
        spriteRect.YMax() / h };
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            Rect part { xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j] };
            Rect partUv { us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j] };
            // Missing borders and a used-up centre leave strips without size, which are skipped.
            if (part.width > 0 && part.height > 0)
                DrawTexture(texture, m, part, partUv, tint, filter);
        }
}

void Painter::DrawMask(const uint8_t* coverage, int width, int height, int pitch, int left, int top, Color32 color)
{
    RectInt area = RectInt::Intersect({ left, top - height, width, height }, _clip);
    for (int y = area.y; y < area.YMax(); ++y) {
        // The mask's first row is its top one while screen rows count upwards: with top = 20 and
        // height = 5, y = 19 reads row 0 and y = 15 reads row 4.
        const uint8_t* mask = coverage + size_t(top - 1 - y) * pitch;
        Color32* row = _target.Row(y);
        for (int x = area.x; x < area.XMax(); ++x) {
            uint32_t a = mask[x - left];
            if (a == 0)
                continue;
            Color32 s = color;
            // Coverage scales the colour's own alpha: 128 at alpha 200 gives 100.
            s.a = uint8_t(Div255(a * color.a));
            Blend(row[x], s);
        }
    }
}

// Tells whether Resample's result can stand in for the draw. A tint is refused since the samples
// are stored without one, and so is a draw covering more pixels than the texture has, such as 300
// x 300 pixels from 256 x 256 texels.
bool Painter::CanResample(const Texture2D& texture, const Matrix2D& m, const Rect& local, Color tint, FilterMode filter)
{
    if (filter != FilterMode::Bilinear || !IsAxisAligned(m) || texture.IsDestroyed() || texture.GetWidth() == 0
        || local.width <= 0 || local.height <= 0 || !IsWhite(Color32::FromColor(tint)))
        return false;
    RectInt covered = CoveredPixels(m, local);
    int64_t pixels = int64_t(covered.width) * covered.height;
    return pixels > 0 && pixels <= kMaxResampledPixels && pixels <= int64_t(texture.GetWidth()) * texture.GetHeight();
}

// Takes the covered pixels whole, without the clip, which DrawPixels applies later. Call it after
// CanResample has agreed: that ensures an axis-aligned matrix and at least one pixel, which
// SampleArea needs.
std::vector<Color32> Painter::Resample(const Texture2D& texture, const Matrix2D& m, const Rect& local, const Rect& uv)
{
    RectInt covered = CoveredPixels(m, local);
    std::vector<Color32> out(size_t(covered.width) * size_t(covered.height));
    TexelMapping map(texture.GetWidth(), texture.GetHeight(), m, local, uv);
    SampleArea(texture, map, covered, [&](int y, const Color32* samples, int from, int to) {
        Color32* row = out.data() + size_t(y - covered.y) * size_t(covered.width);
        std::copy_n(samples, from, row);
        if (to > from)
            std::fill_n(row + from, to - from, samples[from]);
        std::copy(samples + std::max(to, from), samples + covered.width, row + std::max(to, from));
    });
    return out;
}

void Painter::DrawPixels(const std::vector<Color32>& pixels, const RectInt& at)
{
    RectInt area = RectInt::Intersect(at, _clip);
    // `at` has to be the rectangle the pixels were made for; a buffer of another size is ignored
    // rather than read past its end.
    if (area.IsEmpty() || pixels.size() != size_t(at.width) * size_t(at.height))
        return;
    for (int y = area.y; y < area.YMax(); ++y) {
        // Skips what the clip cuts off below and to the left: with at.x = 2 and area.x = 5 the row
        // starts 3 pixels in.
        const Color32* source = pixels.data() + size_t(y - at.y) * size_t(at.width) + size_t(area.x - at.x);
        Color32* row = _target.Row(y) + area.x;
        for (int i = 0; i < area.width; ++i) {
            uint32_t s = LoadWord(source + i);
            uint32_t a = s >> 24;
            if (a == 255)
                StoreWord(row + i, s);
            else if (a != 0)
                Blend(row[i], ToPixel(s));
        }
    }
}

}
