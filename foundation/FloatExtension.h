#pragma once
#include <cmath>
#include <limits>

namespace BaseFramework {

// Float comparisons the game uses instead of == and <. The tolerance is the smallest denormal,
// so in practice only equal values are equal; equal infinities are equal too.
namespace FloatExtension {

inline constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();

inline bool Eq(float a, float b) { return a == b || std::fabs(a - b) < kEpsilon; }
inline bool Ne(float a, float b) { return !Eq(a, b); }
inline bool Lt(float a, float b) { return a < b && !Eq(a, b); }
inline bool Gt(float a, float b) { return a > b && !Eq(a, b); }
inline bool Le(float a, float b) { return a <= b || Eq(a, b); }
inline bool Ge(float a, float b) { return a >= b || Eq(a, b); }

}

}
