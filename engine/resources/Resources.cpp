/*
 * Resolves a resource name to files under the data path without reading their contents. An alias
 * in resources.json is tried first, then a file with that stem, then a folder of that name; the
 * first hit wins.
 */
#include "engine/resources/Resources.h"

#include "engine/core/Application.h"
#include "engine/core/FileIo.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine::Resources {

namespace {

// The check looks at the path text alone, so "a/../b" is refused although it would end up inside.
// A backslash is refused because some platforms treat it as a separator.
bool StaysInside(const std::filesystem::path& relative)
{
    if (relative.empty() || relative.is_absolute())
        return false;
    for (const auto& part : relative)
        if (part == "..")
            return false;
    return relative.string().find('\\') == std::string::npos;
}

std::optional<std::filesystem::path> Alias(const std::filesystem::path& root, const std::string& name)
{
    // The alias file is read again on each lookup, so edits take effect without a restart.
    auto text = ReadFileText(root / "resources.json");
    if (!text)
        return std::nullopt;
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object() || !json.contains(name) || !json[name].is_string())
        return std::nullopt;
    std::filesystem::path target = json[name].get<std::string>();
    if (!StaysInside(target))
        return std::nullopt;
    return root / target;
}

}

std::optional<AssetData> Find(const std::string& name)
{
    std::filesystem::path relative(name);
    if (!StaysInside(relative))
        return std::nullopt;
    const auto& root = Application::GetDataPath();
    std::error_code error;
    // An alias that points to no regular file is passed over, and the search by name goes on.
    if (auto target = Alias(root, name); target && std::filesystem::is_regular_file(*target, error))
        return AssetData { name, { *target }, std::nullopt };

    auto folder = (root / relative).parent_path();
    // The whole last part is compared with the file's stem: "ui/icon.v2" finds "icon.v2.png",
    // while "ui/icon.png" does not find "icon.png".
    auto stem = relative.filename().string();
    std::vector<std::filesystem::path> matches;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().stem() == stem)
            matches.push_back(entry.path());
    if (!matches.empty()) {
        // When several extensions share the stem, the first in path order is taken: "logo.json"
        // before "logo.png".
        std::sort(matches.begin(), matches.end());
        return AssetData { name, { matches.front() }, std::nullopt };
    }
    if (std::filesystem::is_directory(root / relative, error)) {
        AssetData data { name, {}, std::nullopt };
        for (const auto& entry : std::filesystem::directory_iterator(root / relative, error))
            if (entry.is_regular_file())
                data.files.push_back(entry.path());
        std::sort(data.files.begin(), data.files.end());
        return data;
    }
    return std::nullopt;
}

}
