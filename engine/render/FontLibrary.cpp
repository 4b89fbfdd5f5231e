/*
 * Resolves font names to installed files and keeps the loaded faces by requested name. A lookup
 * goes from the cache to the system folders and then to the default font. Whatever comes out is
 * stored under the name that was asked for, so a missing font is searched for and reported once.
 */
#include "engine/render/FontLibrary.h"

#include "engine/core/Debug.h"

#include <filesystem>

namespace engine {
namespace {

const char* const kFolders[] = { "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu" };

// Folders are tried in order and the first match wins; an empty path means not found.
std::filesystem::path FindFace(const std::string& name)
{
    for (const char* folder : kFolders) {
        std::filesystem::path path = std::filesystem::path(folder) / (name + ".ttf");
        std::error_code error;
        // The error_code overload reports a missing folder as false instead of throwing.
        if (std::filesystem::is_regular_file(path, error))
            return path;
    }
    return {};
}

// Names are file stems of one family; anything with a separator is no such name.
bool IsPlainName(const std::string& name)
{
    return !name.empty() && name.find('/') == std::string::npos && name.find("..") == std::string::npos;
}

}

std::shared_ptr<Font> FontLibrary::LoadInstalled(const std::string& name)
{
    if (!IsPlainName(name))
        return nullptr;
    auto path = FindFace(name);
    return path.empty() ? nullptr : Font::Load(path);
}

std::shared_ptr<Font> FontLibrary::GetDefault() { return Get(kDefaultName); }

std::shared_ptr<Font> FontLibrary::Get(const std::string& name)
{
    if (auto it = _fonts.find(name); it != _fonts.end())
        return it->second;
    std::shared_ptr<Font> font = LoadInstalled(name);
    if (!font && name != kDefaultName) {
        Debug::LogWarning("render: no font named '" + name + "'; using " + kDefaultName);
        // This calls back into `Get` with the default name, which cannot take this branch again,
        // so the recursion ends after one step.
        font = GetDefault();
    } else if (!font) {
        Debug::LogError("render: the DejaVu fonts are not installed; text will not show");
    }
    // Stores the fallback, or null when even the default is absent, under the requested name.
    return _fonts[name] = font;
}

}
