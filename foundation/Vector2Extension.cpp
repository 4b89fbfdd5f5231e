/*
 * Plane geometry on 2D vectors, with angles taken and returned in degrees and converted to radians
 * only around the trigonometric calls. The random positions draw a radius or an angle and hand it
 * to PositionOnArc.
 */
#include "foundation/Vector2Extension.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace BaseFramework::Vector2Extension {

namespace {
// Degrees per radian: multiplying by it gives degrees, dividing gives radians.
constexpr float kDegrees = 180.0f / engine::Mathf::PI;

float Random(float from, float to)
{
    thread_local std::mt19937 generator { std::random_device {}() };
    // The distribution needs its lower bound first, so the ends may be passed in either order.
    return from == to ? from : std::uniform_real_distribution<float>(std::min(from, to), std::max(from, to))(generator);
}
}

float Angle(engine::Vector2 v) { return std::atan2(v.y, v.x) * kDegrees; }

float AngleTo(engine::Vector2 from, engine::Vector2 to)
{
    // Cross product over dot product gives the signed angle whatever the lengths: from (1, 0) to
    // (0, 1) is 90, the reverse -90.
    return std::atan2(from.x * to.y - from.y * to.x, from.x * to.x + from.y * to.y) * kDegrees;
}

engine::Vector2 RotateBy(engine::Vector2 v, float degrees)
{
    // Goes through angle and length: (0, 2) turned by 90 has angle 180 and becomes (-2, 0).
    const float radians = (Angle(v) + degrees) / kDegrees;
    const float length = v.Magnitude();
    return { std::cos(radians) * length, std::sin(radians) * length };
}

engine::Vector2 RotateAroundPosition(engine::Vector2 point, engine::Vector2 pivot, float degrees)
{
    const float radians = degrees / kDegrees;
    const auto d = point - pivot;
    return pivot
        + engine::Vector2 { d.x * std::cos(radians) - d.y * std::sin(radians),
              d.x * std::sin(radians) + d.y * std::cos(radians) };
}

engine::Vector2 Clamp(engine::Vector2 v, engine::Vector2 min, engine::Vector2 max)
{
    // std::clamp requires `min` not to exceed `max` on either axis.
    return { std::clamp(v.x, min.x, max.x), std::clamp(v.y, min.y, max.y) };
}

engine::Vector2 Clamp(engine::Vector2 v, const engine::Rect& bounds) { return Clamp(v, bounds.Min(), bounds.Max()); }

engine::Vector2 PositionOnArc(engine::Vector2 center, float radius, float degrees)
{
    const float radians = degrees / kDegrees;
    return center + engine::Vector2 { std::cos(radians), std::sin(radians) } * radius;
}

engine::Vector2 RandomPositionOnArc(engine::Vector2 center, float radius, float fromDegrees, float toDegrees)
{
    return PositionOnArc(center, radius, Random(fromDegrees, toDegrees));
}

// Radius and angle are drawn independently, so with differing radii points lie denser towards the
// centre.
engine::Vector2 RandomPositionInSector(
    engine::Vector2 center, float minRadius, float maxRadius, float fromDegrees, float toDegrees)
{
    return PositionOnArc(center, Random(minRadius, maxRadius), Random(fromDegrees, toDegrees));
}

}
