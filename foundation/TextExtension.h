#pragma once
#include "engine/ui/Text.h"

#include <string>

namespace BaseFramework {

class TextExtension {
public:
    // Shows `value`, cut to what the label's rectangle shows: the first (visible − 3) characters
    // and "…". True when it was cut. Nothing for a label that is gone.
    static bool SetTextWithEllipsis(engine::ui::Text* text, const std::string& value);
};

}
