#pragma once
#include "engine/ui/FontMetrics.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

class Font;

// Text measures of the UI from the real fonts, so that laid-out lines match what the renderer
// draws. The renderer installs it while it lives.
class FreeTypeFontMetrics final : public ui::FontMetrics {
public:
    float GetAdvance(std::string_view font, int size, char32_t character) const override;
    float GetLineHeight(std::string_view font, int size) const override;

private:
    Font* Find(std::string_view name) const;

    mutable std::map<std::string, std::shared_ptr<Font>, std::less<>> _fonts;
};

}
