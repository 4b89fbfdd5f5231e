#pragma once
#include "engine/core/Forward.h"

namespace app {

// A small colour-by-number page drawn straight through the renderer, shown until the game's
// own screens run in this front end: a grid picture with numbered cells, a palette strip, taps
// to fill, drag to pan, pinch to zoom, Escape to quit.
void RegisterDemoScene(engine::Engine& engine);
inline constexpr const char* kDemoSceneName = "Demo";

}
