#pragma once
#include "engine/core/Math.h"

namespace BaseFramework {

// Copies of 3-D vectors with some components changed; none changes its argument.
namespace Vector3Extension {

inline engine::Vector3 NewX(engine::Vector3 v, float x) { return { x, v.y, v.z }; }
inline engine::Vector3 NewY(engine::Vector3 v, float y) { return { v.x, y, v.z }; }
inline engine::Vector3 NewZ(engine::Vector3 v, float z) { return { v.x, v.y, z }; }
inline engine::Vector3 NewXY(engine::Vector3 v, float x, float y) { return { x, y, v.z }; }
inline engine::Vector3 NewXZ(engine::Vector3 v, float x, float z) { return { x, v.y, z }; }
inline engine::Vector3 NewYZ(engine::Vector3 v, float y, float z) { return { v.x, y, z }; }
inline engine::Vector3 OffsetX(engine::Vector3 v, float d) { return { v.x + d, v.y, v.z }; }
inline engine::Vector3 OffsetY(engine::Vector3 v, float d) { return { v.x, v.y + d, v.z }; }
inline engine::Vector3 OffsetZ(engine::Vector3 v, float d) { return { v.x, v.y, v.z + d }; }
inline engine::Vector3 OffsetXY(engine::Vector3 v, float dx, float dy) { return { v.x + dx, v.y + dy, v.z }; }
inline engine::Vector3 OffsetXZ(engine::Vector3 v, float dx, float dz) { return { v.x + dx, v.y, v.z + dz }; }
inline engine::Vector3 OffsetYZ(engine::Vector3 v, float dy, float dz) { return { v.x, v.y + dy, v.z + dz }; }
inline engine::Vector3 ScaleX(engine::Vector3 v, float s) { return { v.x * s, v.y, v.z }; }
inline engine::Vector3 ScaleY(engine::Vector3 v, float s) { return { v.x, v.y * s, v.z }; }
inline engine::Vector3 ScaleZ(engine::Vector3 v, float s) { return { v.x, v.y, v.z * s }; }
inline engine::Vector3 ScaleXY(engine::Vector3 v, float sx, float sy) { return { v.x * sx, v.y * sy, v.z }; }
inline engine::Vector3 ScaleXZ(engine::Vector3 v, float sx, float sz) { return { v.x * sx, v.y, v.z * sz }; }
inline engine::Vector3 ScaleYZ(engine::Vector3 v, float sy, float sz) { return { v.x, v.y * sy, v.z * sz }; }
inline engine::Vector2 ToV2(engine::Vector3 v) { return { v.x, v.y }; }
inline engine::Vector2 ToV2XZ(engine::Vector3 v) { return { v.x, v.z }; }
inline engine::Vector2 XZV2(engine::Vector3 v) { return { v.x, v.z }; }
inline engine::Vector2 ToV2YZ(engine::Vector3 v) { return { v.y, v.z }; }
inline engine::Vector2 YZV2(engine::Vector3 v) { return { v.y, v.z }; }
// x and y approximately equal; z is not compared.
inline bool IsUniformScale(engine::Vector3 v) { return engine::Mathf::Approximately(v.x, v.y); }

// The angle in degrees between the two, signed by the z of their cross product.
float AngleTo(engine::Vector3 from, engine::Vector3 to);
// The angle in degrees from the x axis on the ground plane (x, z).
float AngleOnXZ(engine::Vector3 v);
// Rotated by the given angles in degrees about x, then y, then z.
engine::Vector3 RotateBy(engine::Vector3 v, float xDegrees, float yDegrees, float zDegrees);
engine::Vector3 Clamp(engine::Vector3 v, engine::Vector3 min, engine::Vector3 max);
engine::Vector3 RandomPositionOnSphere(engine::Vector3 center, float radius);
engine::Vector3 RandomPositionInSphere(engine::Vector3 center, float minRadius, float maxRadius);

}

}
