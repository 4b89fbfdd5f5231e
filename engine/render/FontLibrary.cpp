#include "engine/render/FontLibrary.h"

#include "engine/core/Debug.h"

#include <filesystem>
#include <vector>

namespace engine {
namespace {

const char* const kFolders[] = { "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
    "/usr/share/fonts/truetype/droid", "/usr/share/fonts/truetype/material-design-icons-iconfont" };

// Faces for what DejaVu lacks, asked glyph by glyph in this order: the CJK and full-width
// characters of the Chinese texts and category names, then the icon font's code points.
const char* const kFallbacks[] = { "DroidSansFallbackFull", "DroidSansFallback", FontLibrary::kIconName };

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
    auto font = path.empty() ? nullptr : Font::Load(path);
    if (font && name != kIconName) {
        std::vector<std::filesystem::path> fallbacks;
        for (const char* fallback : kFallbacks)
            if (auto found = FindFace(fallback); !found.empty() && found != path)
                fallbacks.push_back(std::move(found));
        font->SetFallbacks(std::move(fallbacks));
    }
    return font;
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
