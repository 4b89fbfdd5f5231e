#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Where one named asset comes from: one or more files (an atlas is a set of images), or bytes
// held inside a bundle file.
struct AssetData {
    std::string name;
    std::vector<std::filesystem::path> files;
    std::optional<std::string> inlineBytes;

    // The bytes of the first file (or the inline bytes); none when it cannot be read.
    std::optional<std::string> ReadBytes() const;
};

// How a type is made from asset data. Specialised per asset type next to that type's loader;
// a type without a loader cannot be loaded (a compile error, not a runtime surprise).
template <typename T> struct AssetLoader;

}
