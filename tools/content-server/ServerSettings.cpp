#include "tools/content-server/ServerSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace content_server {

std::optional<ServerKeys> ReadServerKeys(const std::filesystem::path& settingsFile, std::string& error)
{
    std::ifstream in(settingsFile, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    auto settings = nlohmann::json::parse(text.str(), nullptr, false);
    if (!in || !settings.is_object()) {
        error = "cannot read the settings file " + settingsFile.string();
        return std::nullopt;
    }
    auto field = [&](const char* name) {
        auto found = settings.find(name);
        return found != settings.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    return ServerKeys { field("decryptAes"), field("decryptZip"), field("decryptAesIdConfig"),
        field("quellBiSecretAndroid") };
}

}
