#pragma once

namespace engine {
class Engine;
}

// The home scene ("HomeScene"): the four tab panels over the tab bar, the theme page, the honors
// overlay sliding in from the right, the claim pop-up, the continue tip and the parent of the
// colouring screen, driven by one HomeManager that wakes once all of them exist.
namespace HomeScene {
inline constexpr float kTabBarHeight = 160;
// Registers the scene and the templates it is built from (those already present are kept).
void RegisterHomeScene(engine::Engine& engine);
}
