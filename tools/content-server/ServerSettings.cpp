/*
 * Collects the server's keys from a JSON settings file, with an optional local file laid over it.
 * A file that is unreadable or not a JSON object ends the read with a message in `error`.
 */
#include "tools/content-server/ServerSettings.h"

#include "engine/core/FileIo.h"

#include <nlohmann/json.hpp>

namespace content_server {

namespace {

std::optional<nlohmann::json> ReadObject(const std::filesystem::path& file)
{
    auto text = engine::ReadFileText(file);
    if (!text)
        return std::nullopt;
    // With exceptions off, bad JSON gives a discarded value, which the object test below rejects.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object())
        return std::nullopt;
    return json;
}

}

std::optional<ServerKeys> ReadServerKeys(const std::filesystem::path& settingsFile, std::string& error)
{
    auto read = ReadObject(settingsFile);
    if (!read) {
        error = "cannot read the settings file " + settingsFile.string();
        return std::nullopt;
    }
    nlohmann::json settings = std::move(*read);
    // The keys live in "<name>.local.json" beside the settings, as the game reads them.
    auto local = settingsFile;
    // "game.json" becomes "game.local.json".
    local.replace_extension(".local.json");
    if (std::filesystem::exists(local)) {
        auto overrides = ReadObject(local);
        if (!overrides) {
            error = "cannot read the settings file " + local.string();
            return std::nullopt;
        }
        // Local values replace settings of the same name at the top level.
        settings.update(*overrides);
    }
    // A missing or non-string setting becomes an empty string, not an error.
    auto field = [&](const char* name) {
        auto found = settings.find(name);
        return found != settings.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    return ServerKeys { field("decryptAes"), field("decryptZip"), field("decryptAesIdConfig"),
        field("quellBiSecretAndroid") };
}

}
