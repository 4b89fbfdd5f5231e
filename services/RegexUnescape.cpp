#include "services/RegexUnescape.h"

#include <cctype>

namespace Logic::Scripts::API {

namespace {

void AppendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Collects UTF-16 units from escapes so that an escaped surrogate pair becomes one character.
class Output {
public:
    void Unit(char16_t unit)
    {
        if (_high) {
            char16_t high = *_high;
            _high.reset();
            if (unit >= 0xDC00 && unit <= 0xDFFF) {
                AppendUtf8(_text, 0x10000 + ((char32_t(high) - 0xD800) << 10) + (unit - 0xDC00));
                return;
            }
            AppendUtf8(_text, 0xFFFD);
        }
        if (unit >= 0xD800 && unit <= 0xDBFF)
            _high = unit;
        else if (unit >= 0xDC00 && unit <= 0xDFFF)
            AppendUtf8(_text, 0xFFFD);
        else
            AppendUtf8(_text, unit);
    }
    void Raw(char c)
    {
        Flush();
        _text.push_back(c);
    }
    std::string Take()
    {
        Flush();
        return std::move(_text);
    }

private:
    void Flush()
    {
        if (_high) {
            AppendUtf8(_text, 0xFFFD);
            _high.reset();
        }
    }
    std::string _text;
    std::optional<char16_t> _high;
};

}

std::optional<std::string> RegexUnescape(std::string_view text, std::string* error)
{
    auto fail = [&](const char* message) -> std::optional<std::string> {
        if (error)
            *error = message;
        return std::nullopt;
    };
    Output out;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\\') {
            out.Raw(c);
            continue;
        }
        if (++i >= text.size())
            return fail("Illegal \\ at end of pattern.");
        c = text[i];
        if (c >= '0' && c <= '7') {
            int value = 0;
            for (int digits = 0; digits < 3 && i < text.size() && text[i] >= '0' && text[i] <= '7'; ++digits, ++i)
                value = value * 8 + (text[i] - '0');
            --i;
            out.Unit(static_cast<char16_t>(value & 0xFF));
            continue;
        }
        switch (c) {
        case 'x':
        case 'u': {
            size_t digits = c == 'x' ? 2 : 4;
            if (i + digits >= text.size())
                return fail("Insufficient hex digits.");
            unsigned value = 0;
            for (size_t k = 1; k <= digits; ++k) {
                int digit = HexValue(text[i + k]);
                if (digit < 0)
                    return fail("Insufficient hex digits.");
                value = value * 16 + static_cast<unsigned>(digit);
            }
            i += digits;
            out.Unit(static_cast<char16_t>(value));
            break;
        }
        case 'a':
            out.Unit(0x07);
            break;
        case 'b':
            out.Unit(0x08);
            break;
        case 'e':
            out.Unit(0x1B);
            break;
        case 'f':
            out.Unit(0x0C);
            break;
        case 'n':
            out.Unit(0x0A);
            break;
        case 'r':
            out.Unit(0x0D);
            break;
        case 't':
            out.Unit(0x09);
            break;
        case 'v':
            out.Unit(0x0B);
            break;
        case 'c': {
            if (++i >= text.size())
                return fail("Missing control character.");
            char control = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
            if (control < '@' || control > '_')
                return fail("Unrecognized control character.");
            out.Unit(static_cast<char16_t>(control - '@'));
            break;
        }
        default:
            if (std::isalnum(static_cast<unsigned char>(c)) || c == '_')
                return fail("Unrecognized escape sequence.");
            out.Raw(c);
        }
    }
    return out.Take();
}

}
