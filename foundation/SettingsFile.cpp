/*
 * Loads a packaged JSON object and lays an optional local file over it. Both texts pass through
 * ParseObject, so each must be a JSON object, and a failure returns nothing with the reason in
 * `error`.
 */
#include "foundation/SettingsFile.h"

#include "engine/core/FileIo.h"
#include "engine/resources/Resources.h"
#include "foundation/Log.h"

namespace BaseFramework {

namespace {

std::optional<nlohmann::json> ParseObject(const std::string& text, const std::string& what, std::string& error)
{
    // With exceptions turned off, malformed text yields a discarded value instead of a throw.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = what + " is not a JSON object";
        return std::nullopt;
    }
    return json;
}

}

void LogSettingsError(const char* tag, const std::string& error) { Log::E(LogTag::Named { tag }, "{0}", error); }

std::optional<nlohmann::json> SettingsFile::Load(const std::string& resource, std::string& error)
{
    auto data = engine::Resources::Find(resource);
    auto text = data ? data->ReadBytes() : std::nullopt;
    if (!text) {
        error = "the packaged resource \"" + resource + "\" is missing";
        return std::nullopt;
    }
    auto json = ParseObject(*text, "\"" + resource + "\"", error);
    if (!json || data->files.empty())
        return json;
    auto local = data->files.front();
    // Only the last extension is replaced: "game.json" becomes "game.local.json".
    local.replace_extension(".local.json");
    // A missing local file is fine, but one that does not parse fails the whole load.
    if (auto overlay = engine::ReadFileText(local)) {
        auto values = ParseObject(*overlay, local.filename().string(), error);
        if (!values)
            return std::nullopt;
        // Merges top-level members only: {"a":{"x":1,"y":2}} updated with {"a":{"x":5}} loses "y".
        json->update(*values);
    }
    return json;
}

}
