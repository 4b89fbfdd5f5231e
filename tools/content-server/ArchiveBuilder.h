#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace content_server {

// Packs every regular file directly inside `folder` under the top folder `topFolder` of a new zip archive,
// each entry encrypted with ZipCrypto and `password` (no encryption when the password is empty).
// Returns the archive's bytes, or nothing (with `error` set) when a file cannot be read or packed.
std::optional<std::string> BuildPictureArchive(
    const std::filesystem::path& folder, const std::string& topFolder, const std::string& password, std::string& error);

}
