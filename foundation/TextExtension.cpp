/*
 * Fits a text to a label by comparing the characters the label can show with those in the text,
 * counting UTF-8 characters rather than bytes.
 */
#include "foundation/TextExtension.h"

#include "foundation/ExtensionReceiver.h"

#include <algorithm>

namespace BaseFramework {

namespace {

constexpr const char* kEllipsis = "\u2026";

// Bytes of the form 10xxxxxx continue a character, so counting the others counts characters.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

int CountCharacters(const std::string& text)
{
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuationByte(c); }));
}

// The first `count` characters of a UTF-8 text, never splitting one.
std::string FirstCharacters(const std::string& text, int count)
{
    size_t end = 0;
    for (int seen = 0; end < text.size(); ++end) {
        // A continuation byte skips the count. For "aéb" and count 2 the loop stops at "b", byte
        // 3, keeping "aé" whole.
        if (!IsContinuationByte(text[end]) && seen++ == count)
            break;
    }
    return text.substr(0, end);
}

}

bool TextExtension::SetTextWithEllipsis(engine::ui::Text* text, const std::string& value)
{
    auto* alive = ExtensionReceiver::Alive(text);
    if (!alive)
        return false;
    int visible = alive->CountVisibleCharacters(value);
    if (visible >= CountCharacters(value)) {
        alive->SetText(value);
        return false;
    }
    // With 10 visible, 7 characters and the ellipsis remain; with 3 or fewer, the ellipsis alone.
    alive->SetText(FirstCharacters(value, std::max(visible - 3, 0)) + kEllipsis);
    return true;
}

}
