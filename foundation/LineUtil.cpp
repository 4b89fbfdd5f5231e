/*
 * Turns a few 3-D points into denser polylines, either through every point (Catmull-Rom) or as a
 * Bezier curve pulled towards a middle point. GetSmoothPoints first pads the path with
 * PathControlPointGenerator, because Interp needs a neighbour on both sides of each section, then
 * samples it evenly in t.
 */
#include "foundation/LineUtil.h"

#include <algorithm>
#include <cmath>

namespace BaseFramework::LineUtil {

std::vector<engine::Vector3> PathControlPointGenerator(const std::vector<engine::Vector3>& points)
{
    if (points.size() < 2)
        return points;
    std::vector<engine::Vector3> control;
    control.reserve(points.size() + 2);
    const auto& first = points.front();
    const auto& last = points.back();
    if (first == last) {
        control.push_back(points[points.size() - 2]);
        control.insert(control.end(), points.begin(), points.end());
        control.push_back(points[1]);
    } else {
        // An open path has no outer neighbour, so one is mirrored through the end: a first x of 0
        // and a second of 2 give -2.
        control.push_back(first + (first - points[1]));
        control.insert(control.end(), points.begin(), points.end());
        control.push_back(last + (last - points[points.size() - 2]));
    }
    return control;
}

engine::Vector3 Interp(const std::vector<engine::Vector3>& controlPoints, float t)
{
    const int sections = static_cast<int>(controlPoints.size()) - 3;
    if (sections < 1)
        return controlPoints.empty() ? engine::Vector3 {} : controlPoints.front();
    // The clamp keeps t = 1 inside the last section. Six control points make 3 sections; t = 1
    // gives i = 2 and u = 1, which lands exactly on c, while t = 0.5 gives i = 1 and u = 0.5.
    const int i = std::clamp(static_cast<int>(std::floor(t * sections)), 0, sections - 1);
    const float u = t * sections - i;
    const auto& a = controlPoints[i];
    const auto& b = controlPoints[i + 1];
    const auto& c = controlPoints[i + 2];
    const auto& d = controlPoints[i + 3];
    return ((-a + b * 3 - c * 3 + d) * (u * u * u) + (a * 2 - b * 5 + c * 4 - d) * (u * u) + (-a + c) * u + b * 2)
        * 0.5f;
}

std::vector<engine::Vector3> GetSmoothPoints(const std::vector<engine::Vector3>& points, int smoothness)
{
    if (points.size() < 3 || smoothness < 1)
        return points;
    const auto control = PathControlPointGenerator(points);
    const int n = static_cast<int>(points.size()) * smoothness;
    std::vector<engine::Vector3> smooth(n);
    for (int k = 1; k <= n; ++k)
        smooth[k - 1] = Interp(control, static_cast<float>(k) / n);
    // Sampling starts at t = 1/n, so the first sample is replaced by the exact start. Three points
    // with smoothness 2 give 6 results, the last at t = 1.
    smooth[0] = points.front();
    return smooth;
}

engine::Vector3 CalculateCubicBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2)
{
    const float u = 1 - t;
    // The weights add up to 1; at t = 0.5 they are 0.25, 0.5 and 0.25.
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

std::vector<engine::Vector3> GetBeizerList(int count, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2)
{
    if (count < 1)
        return {};
    std::vector<engine::Vector3> list(count);
    for (int k = 1; k <= count; ++k)
        list[k - 1] = CalculateCubicBezierPoint(static_cast<float>(k) / count, p0, p1, p2);
    // The samples run from t = 1/count to 1, so the start is put in by hand; a count of 1
    // therefore yields just p0.
    list[0] = p0;
    return list;
}

}
