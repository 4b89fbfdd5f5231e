#include "foundation/StringExtension.h"

#include "engine/core/AsciiText.h"
#include "foundation/DateUtil.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <optional>
#include <limits>
#include <regex>

namespace BaseFramework::StringExtension {

namespace {

// The invariant culture's symbols.
constexpr std::string_view kPerMille = "\xE2\x80\xB0"; // U+2030
constexpr std::string_view kCurrency = "\xC2\xA4"; // U+00A4

// A decimal number as significant digits (no leading or trailing zeros) with the point after
// `scale` of them: 1234.5 is "12345" and 4, 0.00123 is "123" and -2; zero has no digits.
struct Decimal {
    std::string digits;
    int scale = 0;
    bool negative = false;
    bool IsZero() const { return digits.empty(); }
};

void Normalize(Decimal& d)
{
    const auto lead = d.digits.find_first_not_of('0');
    if (lead == std::string::npos) {
        d.digits.clear();
        d.scale = 0;
        return;
    }
    d.digits.erase(0, lead);
    d.scale -= static_cast<int>(lead);
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
}

// Keeps the first `keep` digits, rounding half up on the next one; a negative count leaves zero.
void RoundAt(Decimal& d, int keep)
{
    if (keep < 0 || (keep == 0 && (d.digits.empty() || d.digits[0] < '5'))) {
        d.digits.clear();
        d.scale = 0;
        return;
    }
    if (static_cast<int>(d.digits.size()) <= keep)
        return;
    const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        size_t i = d.digits.size();
        while (i > 0 && d.digits[i - 1] == '9')
            --i;
        if (i == 0) {
            d.digits = "1";
            ++d.scale;
        } else {
            d.digits.resize(i);
            ++d.digits[i - 1];
        }
    }
    Normalize(d);
}

Decimal FromInteger(std::uint64_t magnitude, bool negative)
{
    char buffer[24];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    Decimal d { std::string(buffer, end), static_cast<int>(end - buffer), negative };
    Normalize(d);
    return d;
}

// The digits and point of a printed "ddd.ddd" or "d.ddde±x" magnitude.
Decimal FromPrinted(std::string_view text, bool negative)
{
    Decimal d;
    d.negative = negative;
    const auto e = text.find_first_of("eE");
    const auto mantissa = text.substr(0, e);
    const auto point = mantissa.find('.');
    d.scale = static_cast<int>(point == std::string_view::npos ? mantissa.size() : point);
    for (char c : mantissa)
        if (c != '.')
            d.digits.push_back(c);
    if (e != std::string_view::npos) {
        int exponent = 0;
        const char* from = text.data() + e + 1;
        if (*from == '+')
            ++from;
        std::from_chars(from, text.data() + text.size(), exponent);
        d.scale += exponent;
    }
    Normalize(d);
    return d;
}

// A double's exact binary value holds at most 767 significant digits and 1074 after the point;
// printing 20 digits past the ones kept lets RoundAt see the true next digit.
constexpr int kSpareDigits = 20;
constexpr int kExactFraction = 1100;

// `significant` digits of the exact binary value, rounded half up.
Decimal SignificantDigits(double value, int significant)
{
    const int printed = std::min(significant + kSpareDigits, 800);
    std::string buffer(static_cast<size_t>(printed) + 32, '\0');
    const int length = std::snprintf(buffer.data(), buffer.size(), "%.*e", printed - 1, std::fabs(value));
    buffer.resize(static_cast<size_t>(std::max(0, length)));
    auto d = FromPrinted(buffer, std::signbit(value));
    RoundAt(d, significant);
    return d;
}

// The exact binary value rounded half up to `fraction` digits after the point.
Decimal FractionDigits(double value, long long fraction)
{
    const int printed = static_cast<int>(std::min<long long>(fraction + kSpareDigits, kExactFraction));
    std::string buffer(static_cast<size_t>(printed) + 340, '\0');
    const int length = std::snprintf(buffer.data(), buffer.size(), "%.*f", printed, std::fabs(value));
    buffer.resize(static_cast<size_t>(std::max(0, length)));
    auto d = FromPrinted(buffer, std::signbit(value));
    RoundAt(d, static_cast<int>(std::min<long long>(d.scale + fraction, INT_MAX)));
    return d;
}

// Shortest digits that read back as the same value.
template <typename F> Decimal ShortestDigits(F value)
{
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    return FromPrinted(std::string_view(buffer, static_cast<size_t>(end - buffer)), std::signbit(value));
}

// A sign only on what prints as non-zero: "-0" never shows.
void AppendSign(std::string& out, const Decimal& d)
{
    if (d.negative && !d.IsZero())
        out.push_back('-');
}

char DigitAt(const Decimal& d, int index)
{
    return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(index)] : '0';
}

void AppendExponent(std::string& out, int exponent, char letter, int minimumDigits, bool plus)
{
    out.push_back(letter);
    if (exponent < 0)
        out.push_back('-');
    else if (plus)
        out.push_back('+');
    char buffer[16];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, std::abs(exponent));
    const auto digits = static_cast<int>(end - buffer);
    if (digits < minimumDigits)
        out.append(static_cast<size_t>(minimumDigits - digits), '0');
    out.append(buffer, end);
}

// ddd,ddd.fff of an already rounded number, without a sign.
void AppendFixed(std::string& out, const Decimal& d, long long fraction, bool grouped)
{
    if (d.scale <= 0) {
        out.push_back('0');
    } else {
        for (int i = 0; i < d.scale; ++i) {
            out.push_back(DigitAt(d, i));
            const int left = d.scale - 1 - i;
            if (grouped && left > 0 && left % 3 == 0)
                out.push_back(',');
        }
    }
    if (fraction <= 0)
        return;
    out.push_back('.');
    const int start = d.scale;
    const int written = static_cast<int>(std::min<long long>(fraction, static_cast<long long>(d.digits.size()) + std::abs(start) + 1));
    for (int i = 0; i < written; ++i)
        out.push_back(DigitAt(d, start + i));
    out.append(static_cast<size_t>(fraction - written), '0');
}

// d.ddddE+ddd with `significant` digits in all.
std::string Scientific(Decimal d, int significant, char letter)
{
    RoundAt(d, significant);
    std::string out;
    AppendSign(out, d);
    out.push_back(DigitAt(d, 0));
    if (significant > 1) {
        out.push_back('.');
        for (int i = 1; i < significant; ++i)
            out.push_back(DigitAt(d, i));
    }
    AppendExponent(out, d.IsZero() ? 0 : d.scale - 1, letter, 3, true);
    return out;
}

// Plain digits, or d.dddE+dd once the point lies past `maxDigits` or 0.0001 is not reached.
std::string General(Decimal d, int maxDigits, char letter)
{
    RoundAt(d, maxDigits);
    std::string out;
    AppendSign(out, d);
    int position = d.scale;
    const bool scientific = position > maxDigits || position < -3;
    if (scientific)
        position = 1;
    size_t next = 0;
    if (position > 0) {
        for (; position > 0; --position)
            out.push_back(next < d.digits.size() ? d.digits[next++] : '0');
    } else {
        out.push_back('0');
    }
    if (next < d.digits.size() || position < 0) {
        out.push_back('.');
        for (; position < 0; ++position)
            out.push_back('0');
        out.append(d.digits, next);
    }
    if (scientific)
        AppendExponent(out, d.scale - 1, letter, 2, true);
    return out;
}

std::string FixedText(Decimal d, long long fraction, bool grouped)
{
    RoundAt(d, static_cast<int>(std::min<long long>(d.scale + fraction, INT_MAX)));
    std::string out;
    AppendSign(out, d);
    AppendFixed(out, d, fraction, grouped);
    return out;
}

std::string Percent(Decimal d, long long fraction)
{
    if (!d.IsZero())
        d.scale += 2;
    return FixedText(std::move(d), fraction, true) + " %";
}

std::string Currency(Decimal d, long long fraction)
{
    RoundAt(d, static_cast<int>(std::min<long long>(d.scale + fraction, INT_MAX)));
    std::string body(kCurrency);
    AppendFixed(body, d, fraction, true);
    return d.negative && !d.IsZero() ? "(" + body + ")" : body;
}

// Where the section for positive (0), negative (1) or zero (2) values starts; the first section
// stands in for a missing or empty one.
size_t FindSection(std::string_view format, int section)
{
    if (section == 0)
        return 0;
    size_t i = 0;
    while (i < format.size()) {
        const char c = format[i++];
        if (c == '\'' || c == '"') {
            while (i < format.size() && format[i++] != c) { }
        } else if (c == '\\') {
            if (i < format.size())
                ++i;
        } else if (c == ';') {
            if (--section != 0)
                continue;
            return i < format.size() && format[i] != ';' ? i : 0;
        }
    }
    return 0;
}

bool IsPerMille(std::string_view format, size_t at) { return format.substr(at, kPerMille.size()) == kPerMille; }

// A custom pattern of 0 # . , % ‰ E+0 literals and up to three sections.
std::string Custom(Decimal number, std::string_view format)
{
    size_t section = FindSection(format, number.IsZero() ? 2 : number.negative ? 1 : 0);
    int digitCount = 0, decimalPos = -1, firstDigit = INT_MAX, lastDigit = 0;
    bool scientific = false, thousandSeps = false;
    for (;;) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = INT_MAX;
        lastDigit = 0;
        scientific = false;
        thousandSeps = false;
        int thousandPos = -1, thousandCount = 0, scaleAdjust = 0;
        for (size_t i = section; i < format.size() && format[i] != ';';) {
            const char c = format[i++];
            switch (c) {
            case '#':
                ++digitCount;
                break;
            case '0':
                if (firstDigit == INT_MAX)
                    firstDigit = digitCount;
                lastDigit = ++digitCount;
                break;
            case '.':
                if (decimalPos < 0)
                    decimalPos = digitCount;
                break;
            case ',':
                if (digitCount > 0 && decimalPos < 0) {
                    if (thousandPos >= 0) {
                        if (thousandPos == digitCount) {
                            ++thousandCount;
                            break;
                        }
                        thousandSeps = true;
                    }
                    thousandPos = digitCount;
                    thousandCount = 1;
                }
                break;
            case '%':
                scaleAdjust += 2;
                break;
            case '\'':
            case '"':
                while (i < format.size() && format[i++] != c) { }
                break;
            case '\\':
                if (i < format.size())
                    ++i;
                break;
            case 'E':
            case 'e':
                if ((i < format.size() && format[i] == '0')
                    || (i + 1 < format.size() && (format[i] == '+' || format[i] == '-') && format[i + 1] == '0')) {
                    while (++i < format.size() && format[i] == '0') { }
                    scientific = true;
                }
                break;
            default:
                if (IsPerMille(format, i - 1)) {
                    scaleAdjust += 3;
                    i += kPerMille.size() - 1;
                }
                break;
            }
        }
        if (decimalPos < 0)
            decimalPos = digitCount;
        if (thousandPos >= 0) {
            if (thousandPos == decimalPos)
                scaleAdjust -= thousandCount * 3;
            else
                thousandSeps = true;
        }
        if (!number.IsZero()) {
            number.scale += scaleAdjust;
            RoundAt(number, scientific ? digitCount : number.scale + digitCount - decimalPos);
            if (number.IsZero()) {
                const size_t zeroSection = FindSection(format, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            number.scale = 0;
        }
        break;
    }

    const int firstDigitPos = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    const int lastDigitPos = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos = scientific ? decimalPos : std::max(number.scale, decimalPos);
    int adjust = scientific ? 0 : number.scale - decimalPos;
    size_t next = 0;
    const auto& digits = number.digits;
    std::string out;
    out.reserve(format.size() + digits.size() + 8);
    // The sign leads the whole text, literals included, unless a section of its own writes it.
    if (section == 0 && number.negative && !number.IsZero())
        out.push_back('-');
    auto separatorAfter = [&](int position) {
        if (thousandSeps && position > 1 && (position - 1) % 3 == 0)
            out.push_back(',');
    };
    bool decimalWritten = false;
    for (size_t i = section; i < format.size() && format[i] != ';';) {
        const char c = format[i++];
        if (adjust > 0 && (c == '#' || c == '0' || c == '.')) {
            // More integer digits than placeholders: all of them go before the first one.
            for (; adjust > 0; --adjust, --digPos) {
                out.push_back(next < digits.size() ? digits[next++] : '0');
                separatorAfter(digPos);
            }
        }
        switch (c) {
        case '#':
        case '0': {
            char digit = 0;
            if (adjust < 0) {
                ++adjust;
                digit = digPos <= firstDigitPos ? '0' : 0;
            } else {
                digit = next < digits.size() ? digits[next++] : digPos > lastDigitPos ? '0' : 0;
            }
            if (digit != 0) {
                out.push_back(digit);
                separatorAfter(digPos);
            }
            --digPos;
            break;
        }
        case '.':
            if (digPos != 0 || decimalWritten)
                break;
            if (lastDigitPos < 0 || (decimalPos < digitCount && next < digits.size())) {
                out.push_back('.');
                decimalWritten = true;
            }
            break;
        case ',':
            break;
        case '\'':
        case '"':
            while (i < format.size() && format[i] != c)
                out.push_back(format[i++]);
            if (i < format.size())
                ++i;
            break;
        case '\\':
            if (i < format.size())
                out.push_back(format[i++]);
            break;
        case 'E':
        case 'e': {
            if (!scientific) {
                out.push_back(c);
                if (i < format.size() && (format[i] == '+' || format[i] == '-'))
                    out.push_back(format[i++]);
                while (i < format.size() && format[i] == '0')
                    out.push_back(format[i++]);
                break;
            }
            bool plus = false;
            int zeros = 0;
            if (i < format.size() && format[i] == '0')
                ++zeros;
            else if (i + 1 < format.size() && format[i] == '+' && format[i + 1] == '0')
                plus = true;
            else if (!(i + 1 < format.size() && format[i] == '-' && format[i + 1] == '0')) {
                out.push_back(c);
                break;
            }
            while (++i < format.size() && format[i] == '0')
                ++zeros;
            AppendExponent(out, number.IsZero() ? 0 : number.scale - decimalPos, c, std::min(zeros, 10), plus);
            scientific = false;
            break;
        }
        default:
            out.push_back(c);
            break;
        }
    }
    return out;
}

// A standard format: one letter and an optional precision of up to nine digits.
struct Standard {
    char letter; // as written
    char upper;
    long long precision; // -1 when not given
};

// None for a custom pattern; `bad` set for a standard-looking format no value takes.
std::optional<Standard> ParseStandard(std::string_view format, bool& bad)
{
    bad = false;
    if (format.empty() || !std::isalpha(static_cast<unsigned char>(format[0])))
        return std::nullopt;
    Standard s { format[0], static_cast<char>(std::toupper(static_cast<unsigned char>(format[0]))), -1 };
    if (format.size() == 1)
        return s;
    long long precision = 0;
    for (size_t i = 1; i < format.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(format[i])))
            return std::nullopt;
        if (precision >= 100'000'000) {
            bad = true;
            return std::nullopt;
        }
        precision = precision * 10 + (format[i] - '0');
    }
    s.precision = precision;
    return s;
}

char ExponentLetter(const Standard& s) { return std::islower(static_cast<unsigned char>(s.letter)) ? 'e' : 'E'; }

std::string Hex(std::uint64_t bitsValue, int bits, bool upper, long long minimumDigits)
{
    if (bits < 64)
        bitsValue &= (std::uint64_t(1) << bits) - 1;
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, bitsValue, 16);
    std::string digits = upper ? engine::ToUpperAscii(std::string_view(buffer, end)) : std::string(buffer, end);
    if (static_cast<long long>(digits.size()) < minimumDigits)
        digits.insert(0, static_cast<size_t>(minimumDigits) - digits.size(), '0');
    return digits;
}

long long Or(long long precision, long long fallback) { return precision < 0 ? fallback : precision; }

std::optional<std::string> FormatInteger(
    std::uint64_t magnitude, bool negative, std::uint64_t bitsValue, int bits, std::string_view format)
{
    char buffer[24];
    if (format.empty()) {
        char* at = buffer;
        if (negative)
            *at++ = '-';
        auto [end, error] = std::to_chars(at, buffer + sizeof buffer, magnitude);
        return std::string(buffer, end);
    }
    bool bad = false;
    const auto standard = ParseStandard(format, bad);
    if (bad)
        return std::nullopt;
    auto d = FromInteger(magnitude, negative);
    if (!standard)
        return Custom(std::move(d), format);
    const long long p = standard->precision;
    switch (standard->upper) {
    case 'G':
    case 'R': // R is G of the same case
        if (p <= 0)
            return FormatInteger(magnitude, negative, bitsValue, bits, {});
        return General(std::move(d), static_cast<int>(std::min<long long>(p, INT_MAX)), ExponentLetter(*standard));
    case 'D': {
        std::string out;
        AppendSign(out, d);
        const auto digits = std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr - buffer;
        if (p > digits)
            out.append(static_cast<size_t>(p - digits), '0');
        out.append(buffer, static_cast<size_t>(digits));
        return out;
    }
    case 'X':
        return Hex(bitsValue, bits, standard->letter == 'X', p);
    case 'E':
        return Scientific(std::move(d), static_cast<int>(std::min<long long>(Or(p, 6), INT_MAX - 1) + 1),
            ExponentLetter(*standard));
    case 'F':
        return FixedText(std::move(d), Or(p, 2), false);
    case 'N':
        return FixedText(std::move(d), Or(p, 2), true);
    case 'P':
        return Percent(std::move(d), Or(p, 2));
    case 'C':
        return Currency(std::move(d), Or(p, 2));
    default:
        return std::nullopt;
    }
}

// Default text and G: shortest round-trip digits, written plainly up to 17 integer digits for
// a double and 9 for a float. F, N, P, C and E round the exact binary value; custom patterns
// start from 15 (7) significant digits.
template <typename F> std::optional<std::string> FormatFloat(F value, std::string_view format)
{
    constexpr bool single = std::is_same_v<F, float>;
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    bool bad = false;
    const auto standard = format.empty() ? std::optional(Standard { 'G', 'G', -1 }) : ParseStandard(format, bad);
    if (bad)
        return std::nullopt;
    if (!standard)
        return Custom(SignificantDigits(value, single ? 7 : 15), format);
    const long long p = standard->precision;
    switch (standard->upper) {
    case 'G':
    case 'R': {
        if (p > 0 && standard->upper == 'G') {
            const int digits = static_cast<int>(std::min<long long>(p, 800));
            return General(SignificantDigits(value, digits), static_cast<int>(std::min<long long>(p, INT_MAX)),
                ExponentLetter(*standard));
        }
        auto d = ShortestDigits(value);
        const int maxDigits = std::max(static_cast<int>(d.digits.size()), single ? 9 : 17);
        return General(std::move(d), maxDigits, ExponentLetter(*standard));
    }
    case 'E': {
        const long long significant = Or(p, 6) + 1;
        return Scientific(SignificantDigits(value, static_cast<int>(std::min<long long>(significant, 800))),
            static_cast<int>(std::min<long long>(significant, INT_MAX)), ExponentLetter(*standard));
    }
    case 'F':
        return FixedText(FractionDigits(value, Or(p, 2)), Or(p, 2), false);
    case 'N':
        return FixedText(FractionDigits(value, Or(p, 2)), Or(p, 2), true);
    case 'P':
        return Percent(FractionDigits(value, Or(p, 2) + 2), Or(p, 2));
    case 'C':
        return Currency(FractionDigits(value, Or(p, 2)), Or(p, 2));
    default:
        return std::nullopt;
    }
}

std::optional<std::string> FormatValue(const FormatArg& arg, std::string_view format)
{
    struct Visitor {
        std::string_view format;
        std::optional<std::string> operator()(FormatArg::Null) const { return std::string(); }
        std::optional<std::string> operator()(FormatArg::Signed v) const
        {
            const auto magnitude
                = v.value < 0 ? ~static_cast<std::uint64_t>(v.value) + 1 : static_cast<std::uint64_t>(v.value);
            return FormatInteger(magnitude, v.value < 0, static_cast<std::uint64_t>(v.value), v.bits, format);
        }
        std::optional<std::string> operator()(FormatArg::Unsigned v) const
        {
            return FormatInteger(v.value, false, v.value, v.bits, format);
        }
        std::optional<std::string> operator()(FormatArg::Single v) const { return FormatFloat(v.value, format); }
        std::optional<std::string> operator()(double v) const { return FormatFloat(v, format); }
        std::optional<std::string> operator()(bool v) const { return std::string(v ? "True" : "False"); }
        std::optional<std::string> operator()(char v) const { return std::string(1, v); }
        std::optional<std::string> operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor { format }, arg.Get());
}

// One "{index[,alignment][:format]}" item starting after its '{'; null when malformed.
struct Item {
    size_t index = 0;
    // Positive pads on the left, negative on the right, zero not at all.
    int alignment = 0;
    // A view into the pattern, valid only while that text lives.
    std::string_view format;
    size_t end = 0; // just past the closing '}'
};

// Index and width stop taking digits once they reach a million, so at most seven digits of
// them read; an eighth is a malformed item.
constexpr size_t kItemLimit = 1'000'000;

std::optional<Item> ParseItem(std::string_view text, size_t at)
{
    Item item;
    size_t i = at;
    auto isDigit = [&] { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    auto skipBlanks = [&] {
        while (i < text.size() && text[i] == ' ')
            ++i;
    };
    if (!isDigit())
        return std::nullopt;
    while (isDigit() && (i == at || item.index < kItemLimit))
        item.index = item.index * 10 + static_cast<size_t>(text[i++] - '0');
    skipBlanks();
    if (i < text.size() && text[i] == ',') {
        ++i;
        skipBlanks();
        const bool left = i < text.size() && text[i] == '-';
        if (left)
            ++i;
        if (!isDigit())
            return std::nullopt;
        size_t width = static_cast<size_t>(text[i++] - '0');
        while (isDigit() && width < kItemLimit)
            width = width * 10 + static_cast<size_t>(text[i++] - '0');
        item.alignment = left ? -static_cast<int>(width) : static_cast<int>(width);
        skipBlanks();
    }
    if (i < text.size() && text[i] == ':') {
        // The format runs to the first '}'; a brace cannot be escaped inside it.
        const size_t formatStart = ++i;
        while (i < text.size() && text[i] != '}' && text[i] != '{')
            ++i;
        item.format = text.substr(formatStart, i - formatStart);
    }
    if (i >= text.size() || text[i] != '}')
        return std::nullopt;
    item.end = i + 1;
    return item;
}

// Appends the argument's text; the usual cases (texts and integers without a format) are
// written straight into `out`.
bool AppendValue(std::string& out, const FormatArg& arg, std::string_view format)
{
    if (format.empty()) {
        if (const auto* text = std::get_if<std::string>(&arg.Get())) {
            out += *text;
            return true;
        }
        if (const auto* value = std::get_if<FormatArg::Signed>(&arg.Get())) {
            char buffer[24];
            out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value->value).ptr);
            return true;
        }
    }
    auto value = FormatValue(arg, format);
    if (!value)
        return false;
    out += *value;
    return true;
}

std::optional<std::string> Compose(std::string_view text, std::span<const FormatArg> args)
{
    std::string out;
    out.reserve(text.size() + 16);
    size_t i = 0;
    while (i < text.size()) {
        const size_t brace = text.find_first_of("{}", i);
        if (brace == std::string_view::npos) {
            out.append(text, i);
            break;
        }
        out.append(text, i, brace - i);
        i = brace;
        if (text[i] == '}') {
            if (i + 1 >= text.size() || text[i + 1] != '}')
                return std::nullopt;
            out.push_back('}');
            i += 2;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        const auto item = ParseItem(text, i + 1);
        if (!item || item->index >= args.size())
            return std::nullopt;
        const size_t start = out.size();
        if (!AppendValue(out, args[item->index], item->format))
            return std::nullopt;
        const size_t width = static_cast<size_t>(std::abs(item->alignment));
        const size_t written = out.size() - start;
        if (written < width) {
            if (item->alignment > 0)
                out.insert(start, width - written, ' ');
            else
                out.append(width - written, ' ');
        }
        i = item->end;
    }
    return out;
}

}

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args)
{
    if (format.empty() || args.empty())
        return std::string(format);
    try {
        auto composed = Compose(format, args);
        return composed ? std::move(*composed) : std::string(format);
    } catch (const std::exception&) {
        // A precision or width too large to write (memory) fails like any other bad item.
        return std::string(format);
    }
}

std::string ToText(const FormatArg& arg, std::string_view format)
{
    auto text = FormatValue(arg, format);
    // An unsuitable format gives the value's default text here, not the format string as in
    // FormatArgs.
    return text ? std::move(*text) : FormatValue(arg, {}).value_or(std::string());
}

}

namespace BaseFramework::StringExtension {

namespace {
using engine::ToLowerAscii;
using engine::ToUpperAscii;
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to)
{
    // An empty search text is found at every position, so the loop below would not end.
    if (from.empty())
        return text;
    // The search resumes after the inserted text, so replacing "a" by "aa" ends and inserted text
    // is not replaced again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}
}

std::string Append(std::string_view text, std::string_view tail) { return std::string(text).append(tail); }
std::string AddSuffix(std::string_view text, std::string_view suffix) { return std::string(text).append(suffix); }
std::string AddPrefix(std::string_view text, std::string_view prefix) { return std::string(prefix).append(text); }

std::string Join(std::string_view text, std::string_view target, std::optional<std::string_view> split)
{
    std::string out(text);
    if (split)
        out.append(*split);
    return out.append(target);
}

bool EqualsIgnoreCase(std::string_view text, std::string_view other) { return engine::EqualsIgnoreCase(text, other); }
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix)
{
    return ToLowerAscii(text).starts_with(ToLowerAscii(prefix));
}
bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix)
{
    return ToLowerAscii(text).ends_with(ToLowerAscii(suffix));
}

std::string ReplaceIgnoreCase(std::string_view text, std::string_view oldText, std::string_view newText)
{
    // The inner call runs first, so the lower-case pass also sees text it inserted: replacing "a"
    // by "ba" turns "A" into "ba" and then into "bba".
    return ReplaceAll(ReplaceAll(std::string(text), ToUpperAscii(oldText), newText), ToLowerAscii(oldText), newText);
}

std::string ReplaceIgnoreCase(std::string_view text, char oldChar, char newChar)
{
    std::string out(text);
    // tolower and toupper need a value in the unsigned char range; a negative char passed directly
    // would be undefined.
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(oldChar)));
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(oldChar)));
    std::replace(out.begin(), out.end(), lower, newChar);
    std::replace(out.begin(), out.end(), upper, newChar);
    return out;
}

namespace {

// One optional sign ahead of the number, as the integer and float styles allow: "+-1" has two.
std::string_view SignedNumber(std::string_view text, bool& negative)
{
    text = engine::TrimAsciiSpace(text);
    negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
        text.remove_prefix(1);
    return text;
}

// Whether a number text ("123.45e-9") is smaller than one in magnitude.
bool BelowOne(std::string_view number)
{
    const auto e = number.find_first_of("eE");
    long long exponent = 0;
    if (e != std::string_view::npos) {
        auto digits = number.substr(e + 1);
        const bool minus = !digits.empty() && digits.front() == '-';
        if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
            digits.remove_prefix(1);
        for (char c : digits)
            exponent = std::min<long long>(exponent * 10 + (c - '0'), 1'000'000'000);
        if (minus)
            exponent = -exponent;
    }
    // The power of ten just above the first non-zero digit: integer digits after leading zeros,
    // or minus the zeros between the point and the first digit.
    long long position = 0;
    const auto mantissa = number.substr(0, e);
    const auto dot = mantissa.find('.');
    const auto integer = mantissa.substr(0, dot);
    const auto firstNonZero = integer.find_first_not_of('0');
    if (firstNonZero != std::string_view::npos) {
        position = static_cast<long long>(integer.size() - firstNonZero);
    } else if (dot != std::string_view::npos) {
        const auto fraction = mantissa.substr(dot + 1);
        const auto first = fraction.find_first_not_of('0');
        position = first == std::string_view::npos ? -1'000'000'000 : -static_cast<long long>(first);
    }
    return position + exponent <= 0;
}

}

int ToInt(std::string_view text, int fallback)
{
    bool negative = false;
    text = SignedNumber(text, negative);
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front())))
        return fallback;
    std::uint64_t magnitude = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    const std::uint64_t limit = negative ? std::uint64_t(INT_MAX) + 1 : std::uint64_t(INT_MAX);
    if (error != std::errc() || end != text.data() + text.size() || magnitude > limit)
        return fallback;
    return negative ? static_cast<int>(-static_cast<std::int64_t>(magnitude)) : static_cast<int>(magnitude);
}

float ToFloat(std::string_view text, float fallback)
{
    bool negative = false;
    text = SignedNumber(text, negative);
    // Digits with an optional point and exponent, or the invariant culture's symbols.
    if (text == "Infinity" || text == "\xE2\x88\x9E")
        return negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    if (text == "NaN")
        return std::numeric_limits<float>::quiet_NaN();
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.'))
        return fallback;
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (end != text.data() + text.size() || end == text.data())
        return fallback;
    if (error == std::errc::result_out_of_range) {
        // Below the smallest float the value is zero; above the largest the text is no float.
        if (!BelowOne(text))
            return fallback;
        value = 0;
    } else if (error != std::errc()) {
        return fallback;
    }
    return negative ? -value : value;
}

bool IsDateTime(std::string_view text, std::string_view format)
{
    return DateUtil::ParseExactFields(text, format).has_value();
}

std::chrono::system_clock::time_point ToDateTime(std::string_view text, std::chrono::system_clock::time_point fallback)
{
    // Loose forms are first rewritten by FixDateString, and only a result that matches the default
    // format exactly counts as a date.
    const auto fixed = DateUtil::FixDateString(std::string(text));
    return DateUtil::ParseExact(fixed, DateUtil::defaultDateFormat).value_or(fallback);
}

// Reverses bytes, so it suits text of single-byte characters; the bytes of a longer UTF-8
// character are reversed too.
std::string Reverse(std::string_view text) { return std::string(text.rbegin(), text.rend()); }

bool Match(std::string_view text, std::string_view pattern)
{
    try {
        // The expression is compiled anew on each call, and both compiling and searching can throw
        // regex_error.
        return std::regex_search(text.begin(), text.end(), std::regex(pattern.begin(), pattern.end()));
    } catch (const std::regex_error&) {
        return false;
    }
}

std::string Cut(std::string_view text, int length)
{
    // A negative length must stop here, because the cast to size_t would make it huge. Lengths
    // count bytes, not UTF-8 characters.
    if (text.empty() || length < 0)
        return {};
    return std::string(text.substr(0, static_cast<size_t>(length)));
}

std::string CutLast(std::string_view text, int length)
{
    if (text.empty() || length < 0)
        return {};
    // Limiting the count to the text's size keeps the subtraction below from wrapping around.
    const auto count = std::min(text.size(), static_cast<size_t>(length));
    return std::string(text.substr(text.size() - count));
}

bool HasChinese(std::string_view text)
{
    // Every code point in U+4E00..U+9FA5 takes three UTF-8 bytes: 1110xxxx 10xxxxxx 10xxxxxx.
    for (size_t i = 0; i + 2 < text.size(); ++i) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        if ((b0 & 0xF0) != 0xE0)
            continue;
        const auto b1 = static_cast<unsigned char>(text[i + 1]), b2 = static_cast<unsigned char>(text[i + 2]);
        if ((b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80)
            continue;
        // The payload bits are joined as 4 + 6 + 6: E4 B8 AD gives 0x4000 + 0xE00 + 0x2D = 0x4E2D,
        // which is in the range.
        const unsigned code = ((b0 & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
        if (code >= 0x4E00 && code <= 0x9FA5)
            return true;
    }
    return false;
}

std::string RemoveString(std::string_view text, std::initializer_list<std::string_view> targets)
{
    std::string out(text);
    // Targets are removed in the order given, each from the result of the one before, so a later
    // target can match text that an earlier removal joined.
    for (auto target : targets)
        out = ReplaceAll(std::move(out), target, "");
    return out;
}

std::string UppercaseFirst(std::string_view text)
{
    std::string out(text);
    if (!out.empty())
        out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

std::string LowercaseFirst(std::string_view text)
{
    std::string out(text);
    if (!out.empty())
        out[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[0])));
    return out;
}

// Each character of `separators` splits on its own: "a,;b" with ",;" gives "a", an empty piece and
// "b". The pieces are views into `text` and must not outlive it.
std::vector<std::string_view> SplitAny(std::string_view text, std::string_view separators, bool removeEmpty)
{
    std::vector<std::string_view> pieces;
    size_t start = 0;
    // The loop runs one step past the end, which acts as a final separator and emits the last
    // piece. An empty text thus gives one empty piece unless `removeEmpty` is set.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && separators.find(text[i]) == std::string_view::npos)
            continue;
        auto piece = text.substr(start, i - start);
        if (!removeEmpty || !piece.empty())
            pieces.push_back(piece);
        start = i + 1;
    }
    return pieces;
}

}
