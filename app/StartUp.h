#pragma once
#include "engine/core/Forward.h"

#include <string>

namespace app {

// What lives outside the scenes: the host's stand-ins for what the phone would provide (the ad
// networks' plugins among them) and the ad SDK's registries of network settings and tasks.
// False with `error` when the settings cannot be used: nothing is started then.
bool StartUp(std::string& error);

// Registers the first scene and the home scene and loads the first one: its objects start the
// game, and its start screen switches to the home once the works lists are read.
void LoadFirstScene(engine::Engine& engine);

}
