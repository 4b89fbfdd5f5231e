#pragma once
#include <string>

namespace Base::Text {

// Small locale helpers.
class LanguageUtils {
public:
    // The lower-case two-letter code of a system-language number (0 Afrikaans .. 41 Chinese
    // Traditional), "unknown" for any other number. The desktop has no such number of its own,
    // so the caller passes it.
    static std::string GetLanguage(int systemLanguage);
    // "Jan" .. "Dec" for the month of a "yyyy-MM..." date text; empty when it has no valid month.
    static std::string GetMonthDes(const std::string& date);
    // True for an empty code or one of the 28 EU member codes (any case).
    static bool IsEu(const std::string& countryCode);
};

}
