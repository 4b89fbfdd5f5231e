/*
 * Answers three independent locale questions from fixed tables, keeping no state between calls.
 * Input outside a table gives a fallback value, not an error.
 */
#include "foundation/LanguageUtils.h"

#include "engine/core/AsciiText.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace Base::Text {

std::string LanguageUtils::GetLanguage(int systemLanguage)
{
    // The position is the system-language number, so the order must not change; ZH stands at 6, 40
    // and 41.
    static constexpr std::array<const char*, 42> codes { "AF", "AR", "EU", "BY", "BG", "CA", "ZH", "CS", "DA", "NL",
        "EN", "ET", "FO", "FI", "FR", "DE", "EL", "IW", "HU", "IS", "IN", "IT", "JA", "KO", "LV", "LT", "NO", "PL",
        "PT", "RO", "RU", "SH", "SK", "SL", "ES", "SV", "TH", "TR", "UK", "VI", "ZH", "ZH" };
    if (systemLanguage < 0 || systemLanguage >= static_cast<int>(codes.size()))
        return "unknown";
    return engine::ToLowerAscii(codes[static_cast<size_t>(systemLanguage)]);
}

std::string LanguageUtils::GetMonthDes(const std::string& date)
{
    static constexpr std::array<const char*, 12> months { "Jan", "Feb", "Mar", "Apr", "May", "June", "July", "Aug",
        "Sept", "Oct", "Nov", "Dec" };
    // The length check must come first, as it makes indexes 5 and 6 valid. The casts matter
    // because isdigit is undefined for negative char values.
    if (date.size() < 7 || !std::isdigit(static_cast<unsigned char>(date[5]))
        || !std::isdigit(static_cast<unsigned char>(date[6])))
        return {};
    // "2024-09-15" gives 0 * 10 + 9 = 9, hence "Sept"; month 13 gives an empty text.
    int month = (date[5] - '0') * 10 + (date[6] - '0');
    return month >= 1 && month <= 12 ? months[static_cast<size_t>(month - 1)] : std::string();
}

bool LanguageUtils::IsEu(const std::string& countryCode)
{
    if (countryCode.empty())
        return true;
    static constexpr std::array<const char*, 28> eu { "AT", "BE", "BG", "CY", "CZ", "DE", "DK", "EE", "ES", "FI", "FR",
        "GB", "GR", "HR", "HU", "IE", "IT", "LT", "LU", "LV", "MT", "NL", "PL", "PT", "RO", "SE", "SI", "SK" };
    std::string upper = engine::ToUpperAscii(countryCode);
    return std::any_of(eu.begin(), eu.end(), [&](const char* code) { return upper == code; });
}

}
