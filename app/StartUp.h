#pragma once
#include <functional>
#include <string>

namespace app {

// Starts the game in its start-up order: the game manager (frame rate, touches, dispatchers,
// native helpers, log level, texts, notifications, tracker, reward lists, version, ad SDK, net
// time, login and its events, daily notifications), then what the start screen prepares (device
// kind, pictures folder, local bundles and what loads from them, the packaged first-run reply,
// the works lists). `ready` runs on the main thread once the works lists are parsed, which is
// when the start screen would fade and switch to the home scene.
//
// False with `error` when the settings cannot be used: nothing is started then.
bool StartUp(std::function<void()> ready, std::string& error);

}
