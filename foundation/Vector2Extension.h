/*
 * Value helpers for 2-D vectors: the inline ones replace, shift or scale a single component or
 * lift the vector into 3-D, and the declared ones cover angles, rotation, clamping and random
 * points. Vectors go in and come out by value, so calls can be nested, and a result that is not
 * used has no effect.
 */
#pragma once
#include "engine/core/Math.h"

namespace BaseFramework {

// Copies of 2-D vectors with one thing changed; none changes its argument. Angles in degrees,
// positive counter-clockwise.
namespace Vector2Extension {

inline engine::Vector2 NewX(engine::Vector2 v, float x) { return { x, v.y }; }
inline engine::Vector2 NewY(engine::Vector2 v, float y) { return { v.x, y }; }
inline engine::Vector2 OffsetX(engine::Vector2 v, float d) { return { v.x + d, v.y }; }
inline engine::Vector2 OffsetY(engine::Vector2 v, float d) { return { v.x, v.y + d }; }
inline engine::Vector2 ScaleX(engine::Vector2 v, float s) { return { v.x * s, v.y }; }
inline engine::Vector2 ScaleY(engine::Vector2 v, float s) { return { v.x, v.y * s }; }
// The two components keep their order in this and the next two lifts; what differs is the slot of
// the added one. (3, 4) becomes (3, 4, z) here, (3, y, 4) in XZV3 and (x, 3, 4) in YZV3.
inline engine::Vector3 ToV3(engine::Vector2 v, float z = 0) { return { v.x, v.y, z }; }
inline engine::Vector3 XZV3(engine::Vector2 v, float y = 0) { return { v.x, y, v.y }; }
inline engine::Vector3 YZV3(engine::Vector2 v, float x = 0) { return { x, v.x, v.y }; }
// x and y approximately equal.
inline bool IsUniformScale(engine::Vector2 v) { return engine::Mathf::Approximately(v.x, v.y); }

float Angle(engine::Vector2 v); // from (1, 0) to v
float AngleTo(engine::Vector2 from, engine::Vector2 to);
engine::Vector2 RotateBy(engine::Vector2 v, float degrees);
engine::Vector2 RotateAroundPosition(engine::Vector2 point, engine::Vector2 pivot, float degrees);
engine::Vector2 Clamp(engine::Vector2 v, engine::Vector2 min, engine::Vector2 max);
engine::Vector2 Clamp(engine::Vector2 v, const engine::Rect& bounds);
engine::Vector2 PositionOnArc(engine::Vector2 center, float radius, float degrees);
engine::Vector2 RandomPositionOnArc(engine::Vector2 center, float radius, float fromDegrees = 0, float toDegrees = 360);
engine::Vector2 RandomPositionInSector(
    engine::Vector2 center, float minRadius, float maxRadius, float fromDegrees = 0, float toDegrees = 360);

}

}
