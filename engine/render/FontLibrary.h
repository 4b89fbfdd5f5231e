#pragma once
#include "engine/core/Forward.h"
#include "engine/render/Font.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

// The fonts the game can name, loaded on first use. Per engine (`GetService<FontLibrary>()`).
// Faces come from the DejaVu family installed with the system; each face falls back, glyph by
// glyph, on Debian's Droid Sans Fallback (CJK) and the Material icon font for what it lacks.
class FontLibrary {
public:
    explicit FontLibrary(Engine&) { }

    // "DejaVuSans" unless a face of that name is installed; null only when no DejaVu font is.
    std::shared_ptr<Font> GetDefault();
    // A face by file name without extension, such as "DejaVuSans-Bold"; the default when absent.
    std::shared_ptr<Font> Get(const std::string& name);

    static constexpr const char* kDefaultName = "DejaVuSans";
    // The icon font: its glyphs sit at private-use code points (see screens' icon table).
    static constexpr const char* kIconName = "MaterialIcons-Regular";
    // A new face of an installed font by name, without caching or fallback; none when absent.
    static std::shared_ptr<Font> LoadInstalled(const std::string& name);

private:
    std::map<std::string, std::shared_ptr<Font>> _fonts;
};

}
