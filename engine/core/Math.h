/*
 * Supplies the small value types for points, colours, rectangles and 2-D transforms, along with
 * scalar helpers. They hold no shared state and operators return new values, apart from the
 * compound assignments. Interpolation differs by type: the vector versions run past their end
 * points, while Color::Lerp and Mathf::Lerp clamp t. Matrices act on column vectors, so in a
 * product the right-hand one applies first.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace engine {

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison per component, with no tolerance; a NaN component makes a vector unequal
    // even to itself.
    constexpr bool operator==(const Vector2&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    // t is not clamped: from 0 to 10, t = 1.5 gives 15.
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Converts implicitly in both directions, and z is lost on the way: (1, 2, 3) to Vector2 and
    // back gives (1, 2, 0).
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }

    constexpr operator Vector2() const { return {x, y}; }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vector3&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
};

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vector4&) const = default;
};

// Colour with float channels in 0..1, as the UI and tweens use it.
struct Color {
    // A default Color is opaque black, whereas a default Color32 is fully transparent.
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }

    constexpr bool operator==(const Color&) const = default;
    // Tints channel by channel, alpha included: white changes nothing, and two alphas of 0.5 give
    // 0.25.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static Color Lerp(Color x, Color y, float t)
    {
        t = std::clamp(t, 0.0f, 1.0f);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

// Colour with byte channels; the pixel format of textures.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color32&) const = default;

    // Float to byte by clamping and rounding, as the engine converts colours.
    static Color32 FromColor(Color c)
    {
        // The clamp must come before the cast, as 1.2 would scale to 306 and not fit a byte.
        // Halves round away from zero: 0.5 becomes 127.5, then 128.
        auto toByte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
    }
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

// A corner and a size. Negative sizes are not normalised, and such a rectangle contains no point.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}

    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    // The minimum edges are inside and the maximum edges outside, so of two rectangles meeting at
    // x = 10 only the right-hand one contains a point there.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    constexpr bool Overlaps(const Rect& o) const
    {
        // Strict comparisons: rectangles that merely share an edge do not overlap.
        return o.XMax() > x && o.x < XMax() && o.YMax() > y && o.y < YMax();
    }
    constexpr bool operator==(const Rect&) const = default;
};

// 2-D affine transform: [a c tx; b d ty]. Enough for the UI's move, rotate and scale.
struct Matrix2D {
    // The fields run column by column, and every braced list below depends on that order. The
    // defaults are the identity.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix2D Identity() { return {}; }
    // Scales first, then rotates, then moves. With 90 degrees and scale (2, 1), the vector (1, 0)
    // becomes (2, 0) and then (0, 2).
    static Matrix2D TRS(Vector2 t, float degreesZ, Vector2 s)
    {
        float rad = degreesZ * 3.14159265358979f / 180.0f;
        float cs = std::cos(rad), sn = std::sin(rad);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    // Turns about x and y as well, seen straight on (no perspective): a turn about the vertical
    // axis narrows the rectangle by its cosine, one about the horizontal axis lowers it. Past a
    // quarter turn the back shows, mirrored. Turns apply about z, then x, then y.
    static Matrix2D TRS(Vector2 t, Vector3 degrees, Vector2 s)
    {
        // Without x or y turns the general formula reduces to the plain one, so the extra sines
        // and cosines are skipped.
        if (degrees.x == 0 && degrees.y == 0)
            return TRS(t, degrees.z, s);
        constexpr float kRad = 3.14159265358979f / 180.0f;
        float cx = std::cos(degrees.x * kRad), sx = std::sin(degrees.x * kRad);
        float cy = std::cos(degrees.y * kRad), sy = std::sin(degrees.y * kRad);
        float cz = std::cos(degrees.z * kRad), sz = std::sin(degrees.z * kRad);
        // With only y = 60 degrees, a is 0.5 * s.x, half the width; at y = 180 it is -s.x, the
        // mirrored back.
        return {(cz * cy + sz * sx * sy) * s.x, sz * cx * s.x, (-sz * cy + cz * sx * sy) * s.y, cz * cx * s.y, t.x,
            t.y};
    }
    // Applies o first, then this matrix. A move by 10 times a scale by 2 takes x = 1 to 12; the
    // other order gives 22.
    Matrix2D operator*(const Matrix2D& o) const
    {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // For directions and sizes: the translation is left out.
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Matrix2D Inverse() const
    {
        float det = a * d - b * c;
        // A flat matrix has no inverse; the all-zero result sends every point to the origin, so
        // callers who care must test the determinant themselves.
        if (det == 0)
            return {0, 0, 0, 0, 0, 0};
        float id = 1.0f / det;
        Matrix2D r {d * id, -b * id, -c * id, a * id, 0, 0};
        // The new translation is the old one run through the inverted linear part and negated. For
        // scale 2 and tx = 10, a is 0.5 and tx is -5, so 12 maps back to 1.
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
};

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Epsilon = 1.401298e-45f;
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
// True when the two differ by less than the engine's tolerance, scaled for large magnitudes.
inline bool Approximately(float a, float b)
{
    // Near 100 the tolerance is about 0.0001, and it shrinks with the values. The Epsilon term
    // keeps it above zero, so that 0 and 0 pass the strict comparison.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8);
}
// Round half to even, as the engine's rounding does.
inline float Round(float v) { return std::nearbyint(v); }
// In the default rounding mode 0.5 gives 0, while 1.5 and 2.5 both give 2. The value must fit an
// int, here and in the two below.
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
// Rounds towards negative infinity: -0.5 gives -1, where a bare cast would give 0.
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
}

std::string ToString(Vector2 v);
std::string ToString(Vector3 v);
std::string ToString(const Rect& r);
std::string ToString(Color c);

}
