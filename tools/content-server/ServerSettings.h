#pragma once
#include "tools/content-server/ContentServer.h"

#include <filesystem>
#include <optional>
#include <string>

namespace content_server {

// Reads the reply keys and the archive password from the game's settings file and the local file of keys
// beside it ("<name>.local.json"), so the server and the game share one copy of each secret.
std::optional<ServerKeys> ReadServerKeys(const std::filesystem::path& settingsFile, std::string& error);

}
