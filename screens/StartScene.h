#pragma once

namespace engine {
class Engine;
}

// The first scene: the services that live for the whole run (game manager, ad manager, A/B
// client, input switch, message queue, sounds, analytics set-up) and the start screen, whose
// icon fades on a plain page and which switches to "HomeScene" once the works lists are read.
namespace StartScene {
inline constexpr const char* kName = "StartScene";
// Registers this scene and the home scene it leads to.
void RegisterStartScene(engine::Engine& engine);
}
