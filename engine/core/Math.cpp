/*
 * Formats math values as text, with a fixed number of decimals for each type.
 */
#include "engine/core/Math.h"

#include <cstdio>

namespace engine {

namespace {
std::string Printf(const char* format, auto... values)
{
    // Text beyond 159 characters is cut, since snprintf keeps to the buffer and always ends it
    // with a zero.
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}
}

// The engine prints vectors with one decimal, e.g. "(1080.0, 1920.0)".
std::string ToString(Vector2 v) { return Printf("(%.1f, %.1f)", v.x, v.y); }
std::string ToString(Vector3 v) { return Printf("(%.1f, %.1f, %.1f)", v.x, v.y, v.z); }
std::string ToString(const Rect& r)
{
    return Printf("(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", r.x, r.y, r.width, r.height);
}
std::string ToString(Color c) { return Printf("RGBA(%.3f, %.3f, %.3f, %.3f)", c.r, c.g, c.b, c.a); }

}
