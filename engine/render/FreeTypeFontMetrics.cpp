/*
 * Answers text layout queries from real font faces, with estimates when no face can be loaded. It
 * keeps its own faces, apart from those cached by `FontLibrary`.
 */
#include "engine/render/FreeTypeFontMetrics.h"

#include "engine/render/Font.h"
#include "engine/render/FontLibrary.h"

#include <filesystem>

namespace engine {

// An empty name means the default font. The result, even null, is cached under the requested name,
// and the map keeps ownership of the returned face.
Font* FreeTypeFontMetrics::Find(std::string_view name) const
{
    std::string key = name.empty() ? FontLibrary::kDefaultName : std::string(name);
    auto it = _fonts.find(key);
    if (it == _fonts.end()) {
        auto font = FontLibrary::LoadInstalled(key);
        if (!font && key != FontLibrary::kDefaultName)
            font = FontLibrary::LoadInstalled(FontLibrary::kDefaultName);
        it = _fonts.emplace(key, std::move(font)).first;
    }
    return it->second.get();
}

float FreeTypeFontMetrics::GetAdvance(std::string_view font, int size, char32_t character) const
{
    if (character == U'\n')
        return 0;
    Font* face = Find(font);
    // Without a face the advance is estimated as half the size, so size 20 gives 10.
    return face ? face->GetAdvance(character, size) : size * 0.5f;
}

float FreeTypeFontMetrics::GetLineHeight(std::string_view font, int size) const
{
    Font* face = Find(font);
    return face ? float(face->GetLineMetrics(size).lineHeight) : size * 1.2f;
}

}
