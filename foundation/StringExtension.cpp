/*
 * Turns values into text through composite patterns such as "{0:D4}|{1,-3}", and offers plain text
 * helpers for replacing, parsing, cutting and splitting. Compose walks a pattern, ParseItem reads
 * each item, FormatValue picks the formatter by the argument's type, and Align pads the result.
 * Finite numbers mostly pass through Decimal, a digit string with a movable point, so rounding and
 * layout work on text and not on binary values. A format that does not suit its value travels
 * upward as nullopt; FormatArgs then returns the pattern itself, while ToText falls back to the
 * default form. No state is kept between calls.
 */
#include "foundation/StringExtension.h"

#include "engine/core/AsciiText.h"
#include "foundation/DateUtil.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <regex>

namespace BaseFramework::StringExtension {

namespace {

// A non-negative decimal number as digits with the point after `integerDigits` of them
// (which may be zero or negative for 0.00ddd), and its sign.
struct Decimal {
    std::string digits;
    // The value equals 0.digits times ten to this power: digits "125" mean 1.25 with 1 here, 125
    // with 3 and 0.0125 with -1. Multiplying by a power of ten therefore only changes this field.
    int integerDigits = 0;
    bool negative = false;
};

Decimal FromInteger(std::uint64_t magnitude, bool negative)
{
    // All digits stand before the point: 1234 becomes "1234" with integerDigits 4.
    Decimal d { std::to_string(magnitude), 0, negative };
    d.integerDigits = static_cast<int>(d.digits.size());
    if (magnitude == 0)
        d.negative = false;
    return d;
}

// Keeps `keep` digits, rounding half away from zero on the next one, as the game's formatter does.
void RoundTo(Decimal& d, int keep)
{
    // A negative count means the value is below a tenth of the last place wanted, so it can only
    // round to zero.
    if (keep < 0) {
        d.digits = "0";
        d.integerDigits = 1;
        return;
    }
    // Short digit strings are not padded here; IntegerPart and FractionPart supply the missing
    // zeros.
    if (static_cast<int>(d.digits.size()) <= keep)
        return;
    // Only the first dropped digit decides, and it must be read before the resize removes it.
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (!up)
        return;
    // The carry moves left through nines, turning each into 0, until a smaller digit takes the
    // one.
    int i = keep - 1;
    for (; i >= 0; --i) {
        if (d.digits[i] != '9') {
            ++d.digits[i];
            break;
        }
        d.digits[i] = '0';
    }
    // The carry ran off the front, so a new leading 1 moves the point: "999" with integerDigits 1,
    // kept to 2, becomes "100" with integerDigits 2, which is 10.0. The string is then one digit
    // longer than `keep`. With `keep` 0 this is also how 0.6 becomes 1.
    if (i < 0) {
        d.digits.insert(d.digits.begin(), '1');
        ++d.integerDigits;
    }
}

// The exact binary value printed with spare digits, so RoundTo sees the true next digit.
Decimal FixedFromDouble(double value, int fractionDigits)
{
    // The largest double has 309 integer digits; with the point, the fraction, the 20 spare digits
    // and the terminator that stays below 400 plus `fractionDigits`.
    std::string buffer(400 + fractionDigits, '\0');
    const int length = std::snprintf(buffer.data(), buffer.size(), "%.*f", fractionDigits + 20, std::fabs(value));
    buffer.resize(std::max(0, length));
    Decimal d;
    // The digits are printed from the absolute value, so the sign is kept only here. signbit is
    // also true for -0.0, whose minus Signed drops later.
    d.negative = std::signbit(value);
    const auto point = buffer.find('.');
    d.integerDigits = static_cast<int>(point == std::string::npos ? buffer.size() : point);
    for (char c : buffer)
        if (c != '.')
            d.digits.push_back(c);
    // Leading zeros of the integer part carry no value.
    while (d.integerDigits > 0 && !d.digits.empty() && d.digits.front() == '0') {
        d.digits.erase(d.digits.begin());
        --d.integerDigits;
    }
    RoundTo(d, d.integerDigits + fractionDigits);
    return d;
}

// The digits and decimal exponent of a printed "d.ddde±x" magnitude.
Decimal FromScientificText(std::string_view text, bool negative)
{
    const auto e = text.find('e');
    Decimal d;
    d.negative = negative;
    for (char c : text.substr(0, e))
        if (c != '.')
            d.digits.push_back(c);
    int exponent = 0;
    // from_chars accepts a minus but no plus, so a plus after the 'e' has to be stepped over.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);
    // One digit stands before the printed point, hence the added one: "1.25e+03" gives digits
    // "125" and integerDigits 4, which is 1250.
    d.integerDigits = exponent + 1;
    return d;
}

// `significant` digits of the value, the first one non-zero (unless the value is zero).
Decimal ScientificFromDouble(double value, int significant)
{
    // "d." + the digits + "e+308" and the terminator: a two-digit precision outgrows a fixed buffer.
    std::string buffer(static_cast<size_t>(std::max(0, significant)) + 32, '\0');
    const int length = std::snprintf(buffer.data(), buffer.size(), "%.*e", significant + 20, std::fabs(value));
    buffer.resize(std::clamp<size_t>(static_cast<size_t>(std::max(0, length)), 0, buffer.size() - 1));
    Decimal d = FromScientificText(buffer, std::signbit(value));
    // Rounding may raise the exponent: 9.96 to two digits becomes "100" with integerDigits 2, so
    // callers must take the exponent from the result and not from the input.
    RoundTo(d, significant);
    return d;
}

// Shortest digits that read back as the same value.
template <typename F> Decimal ShortestFromFloat(F value)
{
    char buffer[64];
    // The value keeps its own type F here. Widened to double first, 0.1f would need the digits
    // 0.10000000149011612 instead of 0.1.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    return FromScientificText(std::string_view(buffer, end - buffer), std::signbit(value));
}

// An empty digit string counts as zero too; RoundTo leaves one when it keeps no digits and rounds
// down, as for 0.4 with no fraction.
bool IsZero(const Decimal& d)
{
    return std::all_of(d.digits.begin(), d.digits.end(), [](char c) { return c == '0'; });
}

std::string IntegerPart(const Decimal& d, int minimumDigits, bool grouped)
{
    // With the point at or before the first digit there is no integer part, and only
    // `minimumDigits` can put zeros there.
    std::string part = d.integerDigits > 0 ? d.digits.substr(0, d.integerDigits) : std::string();
    // Digits may end before the point: "15" with integerDigits 4 stands for 1500.
    if (static_cast<int>(part.size()) < d.integerDigits)
        part.append(d.integerDigits - part.size(), '0');
    // Padding comes before grouping, so padded zeros get separators too: 12 with the pattern
    // "0,000" gives "0,012".
    if (static_cast<int>(part.size()) < minimumDigits)
        part.insert(0, minimumDigits - part.size(), '0');
    if (!grouped)
        return part;
    std::string out;
    for (size_t i = 0; i < part.size(); ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: in "1234567"
        // before the 2 and before the 5.
        if (i > 0 && (part.size() - i) % 3 == 0)
            out.push_back(',');
        out.push_back(part[i]);
    }
    return out;
}

std::string FractionPart(const Decimal& d, int digits)
{
    std::string part;
    for (int i = 0; i < digits; ++i) {
        // Positions outside the digit string read as zero on both sides: digits "5" with
        // integerDigits -2 give "005" for three places, which is 0.005.
        const int index = d.integerDigits + i;
        part.push_back(index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[index] : '0');
    }
    return part;
}

// The sign is decided after rounding, so -0.001 with two places prints as "0.00" and not "-0.00".
std::string Signed(const Decimal& d, std::string body) { return d.negative && !IsZero(d) ? "-" + body : body; }

std::string Fixed(Decimal d, int fractionDigits, bool grouped)
{
    // Rounding the whole number before it is split lets a carry from the fraction reach the
    // integer part. `d` is a copy, so the caller's digits stay as they were.
    RoundTo(d, d.integerDigits + fractionDigits);
    auto body = IntegerPart(d, 1, grouped);
    if (fractionDigits > 0)
        body += "." + FractionPart(d, fractionDigits);
    return Signed(d, body);
}

// The sign is always written, and the padding counts digits only: 12 with a minimum of 3 gives
// "+012".
std::string Exponent(int exponent, int minimumDigits)
{
    auto digits = std::to_string(std::abs(exponent));
    if (static_cast<int>(digits.size()) < minimumDigits)
        digits.insert(0, minimumDigits - digits.size(), '0');
    return (exponent < 0 ? "-" : "+") + digits;
}

// d.ddd with `fractionDigits` after the point (or all digits, trailing zeros dropped, when negative).
std::string Mantissa(const Decimal& d, int fractionDigits)
{
    std::string body(1, d.digits.empty() ? '0' : d.digits[0]);
    std::string fraction = d.digits.size() > 1 ? d.digits.substr(1) : std::string();
    if (fractionDigits >= 0) {
        // This pads a short fraction and also cuts the extra zero that a carry in RoundTo leaves
        // behind.
        fraction.resize(fractionDigits, '0');
    } else {
        while (!fraction.empty() && fraction.back() == '0')
            fraction.pop_back();
    }
    if (!fraction.empty())
        body += "." + fraction;
    return body;
}

// General form: plain digits, or d.dddE+XX when the exponent reaches `precision` or is -5 or below.
std::string General(Decimal d, int precision)
{
    // Zero has no leading non-zero digit to take an exponent from, so it is answered first.
    if (IsZero(d))
        return "0";
    // This holds only when the first digit is not zero, as in the results of FromInteger and
    // FromScientificText for non-zero values.
    const int exponent = d.integerDigits - 1;
    // 0.0001 has exponent -4 and stays plain, while 0.00001 has exponent -5 and becomes "1E-05".
    if (exponent >= precision || exponent <= -5)
        return Signed(d, Mantissa(d, -1) + "E" + Exponent(exponent, 2));
    std::string fraction = FractionPart(d, std::max(0, static_cast<int>(d.digits.size()) - d.integerDigits));
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    auto body = IntegerPart(d, 1, false);
    if (!fraction.empty())
        body += "." + fraction;
    return Signed(d, body);
}

// Custom numeric patterns: "00", "0.00", "#,##0.#", "0%".
std::optional<std::string> Custom(Decimal d, std::string_view pattern)
{
    const auto first = pattern.find_first_of("0#");
    if (first == std::string_view::npos)
        return std::nullopt;
    const auto last = pattern.find_last_of("0#");
    // Everything between the first and last placeholder is the number's layout; what lies outside
    // is copied as literal text. A literal inside, as in "0-0", makes the pattern unusable.
    const auto body = pattern.substr(first, last - first + 1);
    std::string prefix(pattern.substr(0, first)), suffix(pattern.substr(last + 1));
    if (body.find_first_not_of("0#.,") != std::string_view::npos)
        return std::nullopt;
    const auto point = body.find('.');
    const auto integerPattern = body.substr(0, point);
    const auto fractionPattern = point == std::string_view::npos ? std::string_view() : body.substr(point + 1);
    // A percent sign scales by a hundred by moving the point two places, so 0.25 with "0%" gives
    // "25%". The sign itself is printed as part of the prefix or suffix.
    if ((prefix + suffix).find('%') != std::string::npos)
        d.integerDigits += 2;
    const int maxFraction = static_cast<int>(
        std::count_if(fractionPattern.begin(), fractionPattern.end(), [](char c) { return c == '0' || c == '#'; }));
    const auto lastZero = fractionPattern.find_last_of('0');
    // Places up to the last '0' are always shown, even those written as '#': "0.0#" shows one or
    // two fraction digits, "0.#0" always two.
    const int minFraction = lastZero == std::string_view::npos
        ? 0
        : static_cast<int>(std::count_if(fractionPattern.begin(), fractionPattern.begin() + lastZero + 1,
            [](char c) { return c == '0' || c == '#'; }));
    const auto firstZero = integerPattern.find('0');
    const int minInteger = firstZero == std::string_view::npos
        ? 0
        : static_cast<int>(std::count(integerPattern.begin() + firstZero, integerPattern.end(), '0'));
    const bool grouped = integerPattern.find(',') != std::string_view::npos;

    // This must come before the two parts are taken: 9.96 with "0.#" carries into the integer part
    // and prints "10".
    RoundTo(d, d.integerDigits + maxFraction);
    auto integer = IntegerPart(d, minInteger, grouped);
    // Without a '0' before the point a zero integer part is not shown, so the integer 0 with "#"
    // gives an empty text.
    if (minInteger == 0 && !integer.empty() && integer.find_first_not_of("0,") == std::string::npos)
        integer.clear();
    std::string fraction = FractionPart(d, maxFraction);
    // Only zeros beyond the required places are dropped: 1.5 with "0.0##" is first "500" after the
    // point and ends as "1.5".
    while (static_cast<int>(fraction.size()) > minFraction && fraction.back() == '0')
        fraction.pop_back();
    std::string number = integer;
    if (!fraction.empty())
        number += "." + fraction;
    return prefix + Signed(d, number) + suffix;
}

// A standard format is one letter and an optional precision of at most two digits.
struct Standard {
    // Stored in upper case. Where case matters, as for X and E, callers look at the first
    // character of the format itself.
    char letter;
    int precision; // -1 when not given
};

std::optional<Standard> ParseStandard(std::string_view format)
{
    // A pattern such as "000" fails the letter test here, which is what sends it on to Custom.
    if (format.empty() || format.size() > 3 || !std::isalpha(static_cast<unsigned char>(format[0])))
        return std::nullopt;
    Standard s { static_cast<char>(std::toupper(static_cast<unsigned char>(format[0]))), -1 };
    if (format.size() > 1) {
        int precision = 0;
        auto [end, error] = std::from_chars(format.data() + 1, format.data() + format.size(), precision);
        // The rest must be digits to the very end, so "F2x" is not a standard format.
        if (error != std::errc() || end != format.data() + format.size())
            return std::nullopt;
        s.precision = precision;
    }
    return s;
}

// `d` holds the digits to round from, `shortest` those for a G without precision; integers pass
// the same value for both. FormatInteger and FormatFloat take out E beforehand, and FormatInteger
// also X, so an X for a floating value ends in the default branch.
std::optional<std::string> FormatDecimal(
    const Decimal& d, bool isInteger, int defaultPrecision, std::string_view format, const Decimal& shortest)
{
    const auto standard = ParseStandard(format);
    if (!standard)
        return Custom(d, format);
    const int p = standard->precision;
    switch (standard->letter) {
    case 'G':
        return p > 0 ? General(d, p) : General(shortest, defaultPrecision);
    case 'D': {
        // D is for integers only; for a floating value FormatArgs ends up returning its pattern
        // unchanged.
        if (!isInteger)
            return std::nullopt;
        // The width counts digits without the sign, so -7 with D4 gives "-0007".
        return Signed(d, IntegerPart(d, std::max(1, p), false));
    }
    case 'F':
        return Fixed(d, p < 0 ? 2 : p, false);
    case 'N':
        return Fixed(d, p < 0 ? 2 : p, true);
    case 'P': {
        // A copy is shifted because `d` is const: 0.125 with P1 moves the point from 0 to 2 and
        // prints "12.5 %".
        Decimal percent = d;
        percent.integerDigits += 2;
        return Fixed(percent, p < 0 ? 2 : p, true) + " %";
    }
    default:
        return std::nullopt;
    }
}

std::string Hex(std::uint64_t bitsValue, int bits, bool upper, int minimumDigits)
{
    // A negative value arrives sign-extended to 64 bits, so the bits above its own width are
    // cleared: a 32-bit -1 gives "ffffffff" and not sixteen digits. The test also avoids a shift
    // by 64, which is undefined.
    if (bits < 64)
        bitsValue &= (std::uint64_t(1) << bits) - 1;
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, bitsValue, 16);
    std::string digits = upper ? engine::ToUpperAscii(std::string_view(buffer, end)) : std::string(buffer, end);
    if (static_cast<int>(digits.size()) < minimumDigits)
        digits.insert(0, minimumDigits - digits.size(), '0');
    return digits;
}

std::optional<std::string> FormatScientific(double value, std::string_view format)
{
    // The result is used unchecked, so callers must have asked IsScientific first.
    const auto standard = ParseStandard(format);
    const int p = standard->precision < 0 ? 6 : standard->precision;
    // One digit stands before the point, hence p + 1 significant ones: 1234.5 with E2 keeps "123"
    // and prints "1.23E+003".
    auto d = ScientificFromDouble(value, p + 1);
    const int exponent = IsZero(d) ? 0 : d.integerDigits - 1;
    return Signed(d, Mantissa(d, p) + (format[0] == 'e' ? "e" : "E") + Exponent(exponent, 3));
}

bool IsScientific(std::string_view format)
{
    const auto standard = ParseStandard(format);
    return standard && standard->letter == 'E';
}

// The number comes in twice: `magnitude` with `negative` serves the decimal forms, `bitsValue`
// with `bits` the two's complement form that Hex prints.
std::optional<std::string> FormatInteger(
    std::uint64_t magnitude, bool negative, std::uint64_t bitsValue, int bits, std::string_view format)
{
    if (format.empty())
        return Signed(FromInteger(magnitude, negative), std::to_string(magnitude));
    if (const auto standard = ParseStandard(format); standard && standard->letter == 'X')
        return Hex(bitsValue, bits, format[0] == 'X', standard->precision);
    if (IsScientific(format)) {
        const double value = static_cast<double>(magnitude);
        return FormatScientific(negative ? -value : value, format);
    }
    const auto d = FromInteger(magnitude, negative);
    return FormatDecimal(d, true, 0, format, d);
}

template <typename F> std::optional<std::string> FormatFloat(F value, int defaultPrecision, std::string_view format)
{
    // NaN and the infinities leave before any digit work, since their printed text has no digits
    // or exponent to take apart. Any format is ignored for them.
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    const auto shortest = ShortestFromFloat(value);
    // The precision does not round here, it only sets where the exponent form begins: 1e7 for a
    // float prints "1E+07", and a double changes over at 1e15.
    if (format.empty())
        return General(shortest, defaultPrecision);
    if (IsScientific(format))
        return FormatScientific(value, format);
    // G counts significant digits from the first non-zero one, which the fixed form does not
    // provide because it keeps zeros after the point. 0.012345 with G3 gives "0.0123".
    if (const auto standard = ParseStandard(format); standard && standard->letter == 'G' && standard->precision > 0)
        return General(ScientificFromDouble(value, standard->precision), standard->precision);
    // Forty fraction digits of the stored binary value go in, so rounding follows what is really
    // stored: 0.125 is exact and gives 0.13 with F2, while 2.675 is stored slightly lower and
    // gives 2.67.
    return FormatDecimal(FixedFromDouble(value, 40), false, defaultPrecision, format, shortest);
}

std::optional<std::string> FormatValue(const FormatArg& arg, std::string_view format)
{
    // One overload stands for each alternative of FormatArg::Value. Null, bool, char and string
    // ignore the format, so a format cannot fail on them.
    struct Visitor {
        std::string_view format;
        std::optional<std::string> operator()(FormatArg::Null) const { return std::string(); }
        std::optional<std::string> operator()(FormatArg::Signed v) const
        {
            // Negating in unsigned arithmetic also covers the smallest 64-bit value, whose
            // positive counterpart does not fit in int64_t.
            const auto magnitude
                = v.value < 0 ? ~static_cast<std::uint64_t>(v.value) + 1 : static_cast<std::uint64_t>(v.value);
            return FormatInteger(magnitude, v.value < 0, static_cast<std::uint64_t>(v.value), v.bits, format);
        }
        std::optional<std::string> operator()(FormatArg::Unsigned v) const
        {
            return FormatInteger(v.value, false, v.value, v.bits, format);
        }
        std::optional<std::string> operator()(FormatArg::Single v) const { return FormatFloat(v.value, 7, format); }
        std::optional<std::string> operator()(double v) const { return FormatFloat(v, 15, format); }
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

// `at` is the position just past the opening brace. "{1,-3:D2}" yields index 1, alignment -3 and
// format "D2".
std::optional<Item> ParseItem(std::string_view text, size_t at)
{
    Item item;
    size_t i = at;
    auto skipBlanks = [&] {
        while (i < text.size() && text[i] == ' ')
            ++i;
    };
    const size_t digitsStart = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
        item.index = item.index * 10 + (text[i++] - '0');
    // The index must follow the brace directly, so "{ 0}" is malformed; blanks are accepted only
    // after it.
    if (i == digitsStart || i - digitsStart > 6)
        return std::nullopt;
    skipBlanks();
    if (i < text.size() && text[i] == ',') {
        ++i;
        skipBlanks();
        const bool left = i < text.size() && text[i] == '-';
        if (left)
            ++i;
        const size_t widthStart = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
            item.alignment = item.alignment * 10 + (text[i++] - '0');
        if (i == widthStart || i - widthStart > 6)
            return std::nullopt;
        if (left)
            item.alignment = -item.alignment;
        skipBlanks();
    }
    if (i < text.size() && text[i] == ':') {
        const size_t formatStart = ++i;
        // The format is taken as written, blanks included, and cannot contain braces: a '{' stops
        // the scan and fails the check for the closing brace.
        while (i < text.size() && text[i] != '}' && text[i] != '{')
            ++i;
        item.format = text.substr(formatStart, i - formatStart);
    }
    if (i >= text.size() || text[i] != '}')
        return std::nullopt;
    item.end = i + 1;
    return item;
}

std::string Align(std::string text, int alignment)
{
    // Width is counted in bytes, so a UTF-8 character of three bytes takes up three places. Longer
    // text is never cut.
    const size_t width = static_cast<size_t>(std::abs(alignment));
    if (text.size() >= width)
        return text;
    if (alignment > 0)
        text.insert(0, width - text.size(), ' ');
    else
        text.append(width - text.size(), ' ');
    return text;
}

// One bad item discards the whole result, so a caller gets either a complete text or null, never a
// half-filled one.
std::optional<std::string> Compose(std::string_view text, std::span<const FormatArg> args)
{
    std::string out;
    out.reserve(text.size() + 16);
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '}') {
            // A closing brace outside an item must be doubled; "{{0}}" therefore comes out as the
            // literal "{0}".
            if (i + 1 >= text.size() || text[i + 1] != '}')
                return std::nullopt;
            out.push_back('}');
            i += 2;
        } else if (c == '{') {
            if (i + 1 < text.size() && text[i + 1] == '{') {
                out.push_back('{');
                i += 2;
                continue;
            }
            const auto item = ParseItem(text, i + 1);
            if (!item || item->index >= args.size())
                return std::nullopt;
            auto value = FormatValue(args[item->index], item->format);
            if (!value)
                return std::nullopt;
            out += Align(std::move(*value), item->alignment);
            i = item->end;
        } else {
            out.push_back(c);
            ++i;
        }
    }
    return out;
}

}

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args)
{
    // Without arguments the pattern is not scanned at all, so doubled braces stay doubled.
    if (format.empty() || args.empty())
        return std::string(format);
    auto composed = Compose(format, args);
    return composed ? std::move(*composed) : std::string(format);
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

int ToInt(std::string_view text, int fallback)
{
    text = engine::TrimAsciiSpace(text);
    // from_chars does not accept a leading plus.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text, so "12px" gives the fallback, and so does a value
    // outside the range of int.
    return error == std::errc() && end == text.data() + text.size() && !text.empty() ? value : fallback;
}

float ToFloat(std::string_view text, float fallback)
{
    text = engine::TrimAsciiSpace(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    float value = 0;
    // from_chars ignores the locale, so the decimal separator is always a point.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty() ? value : fallback;
}

bool IsDateTime(std::string_view text, std::string_view format)
{
    return DateUtil::ParseExact(text, format).has_value();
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
