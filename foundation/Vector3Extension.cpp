/*
 * Does the angle, rotation, clamping and random-point work for 3-D vectors. The public functions
 * take and return degrees and convert around the radian-based standard functions. The random ones
 * scale a shared unit direction by a distance and draw from one generator per thread.
 */
#include "foundation/Vector3Extension.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace BaseFramework::Vector3Extension {

namespace {
// Radians times this give degrees; dividing degrees by it gives radians.
constexpr float kDegrees = 180.0f / engine::Mathf::PI;

std::mt19937& Generator()
{
    // Seeded once per thread on first use, so concurrent callers need no lock.
    thread_local std::mt19937 generator { std::random_device {}() };
    return generator;
}

// Three independent normal draws favour no direction, so the normalised vector is even over the
// sphere. A near-zero draw is repeated, as dividing by its length would be unstable.
engine::Vector3 RandomDirection()
{
    std::normal_distribution<float> normal;
    for (;;) {
        engine::Vector3 v { normal(Generator()), normal(Generator()), normal(Generator()) };
        if (const float length = v.Magnitude(); length > 1e-6f)
            return v / length;
    }
}

float Dot(engine::Vector3 a, engine::Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
}

float AngleTo(engine::Vector3 from, engine::Vector3 to)
{
    const float lengths = from.Magnitude() * to.Magnitude();
    if (lengths == 0)
        return 0;
    // Rounding can push the cosine just past 1, where acos would give NaN.
    const float angle = std::acos(std::clamp(Dot(from, to) / lengths, -1.0f, 1.0f)) * kDegrees;
    const float crossZ = from.x * to.y - from.y * to.x;
    return crossZ < 0 ? -angle : angle;
}

float AngleOnXZ(engine::Vector3 v) { return std::atan2(v.z, v.x) * kDegrees; }

engine::Vector3 RotateBy(engine::Vector3 v, float xDegrees, float yDegrees, float zDegrees)
{
    const float ax = xDegrees / kDegrees, ay = yDegrees / kDegrees, az = zDegrees / kDegrees;
    // The order matters: (0, 1, 0) turned 90 about x is (0, 0, 1), and 90 about y then makes it
    // (1, 0, 0).
    v = { v.x, v.y * std::cos(ax) - v.z * std::sin(ax), v.y * std::sin(ax) + v.z * std::cos(ax) };
    v = { v.x * std::cos(ay) + v.z * std::sin(ay), v.y, -v.x * std::sin(ay) + v.z * std::cos(ay) };
    return { v.x * std::cos(az) - v.y * std::sin(az), v.x * std::sin(az) + v.y * std::cos(az), v.z };
}

engine::Vector3 Clamp(engine::Vector3 v, engine::Vector3 min, engine::Vector3 max)
{
    // No min component may exceed its max, or std::clamp is undefined.
    return { std::clamp(v.x, min.x, max.x), std::clamp(v.y, min.y, max.y), std::clamp(v.z, min.z, max.z) };
}

engine::Vector3 RandomPositionOnSphere(engine::Vector3 center, float radius)
{
    return center + RandomDirection() * radius;
}

engine::Vector3 RandomPositionInSphere(engine::Vector3 center, float minRadius, float maxRadius)
{
    // The distribution needs its lower bound first, so the radii may come in either order.
    std::uniform_real_distribution<float> radius(std::min(minRadius, maxRadius), std::max(minRadius, maxRadius));
    return center + RandomDirection() * radius(Generator());
}

}
