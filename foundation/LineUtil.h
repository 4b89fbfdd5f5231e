#pragma once
#include "engine/core/Math.h"

#include <vector>

namespace BaseFramework {

// Curves through 3-D points.
namespace LineUtil {

// The points with one extra control point at each end (for a closed path, the neighbours across the join).
std::vector<engine::Vector3> PathControlPointGenerator(const std::vector<engine::Vector3>& points);
// Uniform Catmull-Rom through the control points at t in 0..1.
engine::Vector3 Interp(const std::vector<engine::Vector3>& controlPoints, float t);
// count x smoothness points along the curve through `points` (the points themselves when fewer than three).
std::vector<engine::Vector3> GetSmoothPoints(const std::vector<engine::Vector3>& points, int smoothness);
// The quadratic Bezier point at t.
engine::Vector3 CalculateCubicBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2);
std::vector<engine::Vector3> GetBeizerList(int count, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2);

}

}
