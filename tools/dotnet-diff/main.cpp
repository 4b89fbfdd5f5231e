// Reads the generated cases (one per line, fields separated by tabs) and prints what our helpers
// make of each, one line per case, in the same order as the reference program does.
#include "foundation/DateUtil.h"
#include "foundation/RijndaelCryptUtil.h"
#include "foundation/StringExtension.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

using BaseFramework::DateUtil;
using BaseFramework::FormatArg;
namespace SE = BaseFramework::StringExtension;

namespace {

// Runs of tabs give empty fields, so each field keeps its position: "a", tab, tab, "b" splits into
// "a", "" and "b".
std::vector<std::string> Split(const std::string& line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    // The tail goes in even when it is empty, so the result holds at least one field and Run can
    // read c[0] on a blank line.
    fields.push_back(line.substr(start));
    return fields;
}

// Undoes the escapes that let a field hold tabs and line breaks. A backslash before any character
// but t, n or r yields that character, so a doubled one gives a single backslash; one at the very
// end stays as it is.
std::string Unescape(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char next = text[++i];
            out.push_back(next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next);
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// Keeps each result on one output line, whatever line breaks the helpers return, so the lines
// still pair up with the cases.
std::string Escape(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out.push_back(c);
    }
    return out;
}

// std::from_chars leaves `value` alone on failure, so unreadable or out-of-range text gives 0. It
// reads as far as it can, making "12x" 12, and takes no "0x" prefix in base 16.
template <typename T> T Number(const std::string& text, int base = 10)
{
    T value {};
    std::from_chars(text.data(), text.data() + text.size(), value, base);
    return value;
}

FormatArg Value(const std::string& type, const std::string& text)
{
    if (type == "i32")
        return Number<std::int32_t>(text);
    if (type == "i64")
        return Number<std::int64_t>(text);
    if (type == "u64")
        return Number<std::uint64_t>(text);
    if (type == "f64") {
        // Floating-point values arrive as the hex of their bits, so no decimal parse can alter
        // them: 3ff0000000000000 is 1.0.
        const auto bits = Number<std::uint64_t>(text, 16);
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    if (type == "f32") {
        const auto bits = Number<std::uint32_t>(text, 16);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // Any other type name passes the text on as a string, with its escapes left in place.
    return text;
}

DateUtil::Fields Date(const std::string& text)
{
    std::istringstream in(text);
    DateUtil::Fields f;
    long long ticks = 0;
    std::string kind;
    in >> f.year >> f.month >> f.day >> f.hour >> f.minute >> f.second >> ticks >> kind;
    // Ticks are 100 ns units, 10000 to a millisecond: 1234567 becomes 123 ms and 4567 ticks.
    f.millisecond = static_cast<int>(ticks / 10000);
    f.tick = static_cast<int>(ticks % 10000);
    f.kind = kind == "U" ? DateUtil::Kind::Utc : kind == "L" ? DateUtil::Kind::Local : DateUtil::Kind::Unspecified;
    return f;
}

std::string Run(const std::vector<std::string>& c)
{
    // The family fixes how many fields must be present: four for num and compose, three for date
    // and parsedate, two for int, float and base64.
    const std::string& family = c[0];
    if (family == "num") {
        // Formats here hold no braces, so only a failure gives the item back unchanged.
        const std::string item = "{0:" + Unescape(c[3]) + "}";
        auto text = SE::Format(item, Value(c[1], c[2]));
        return text == item ? "<error>" : text;
    }
    // Here the format may hold literal text around the item, so the result is printed as it comes,
    // with no test for failure.
    if (family == "compose")
        return SE::Format(Unescape(c[3]), Value(c[1], c[2]));
    if (family == "date") {
        auto text = DateUtil::ToString(Date(c[1]), Unescape(c[2]));
        return text ? *text : "<error>";
    }
    if (family == "parsedate") {
        auto fields = DateUtil::ParseExactFields(Unescape(c[1]), Unescape(c[2]));
        if (!fields)
            return "<error>";
        fields->kind = DateUtil::Kind::Unspecified;
        return DateUtil::ToString(*fields, "yyyy-MM-dd HH:mm:ss.fffffff").value_or("<error>");
    }
    if (family == "int") {
        // Two different fallbacks tell a refused text from one that reads as either.
        const int a = SE::ToInt(Unescape(c[1]), 1), b = SE::ToInt(Unescape(c[1]), 2);
        // "7" gives 7 with both fallbacks, while refused text gives 1 and 2 and so prints as an
        // error.
        return a != b ? "<error>" : std::to_string(a);
    }
    if (family == "float") {
        const float a = SE::ToFloat(Unescape(c[1]), 1.5f), b = SE::ToFloat(Unescape(c[1]), 2.5f);
        // This test must come before the next one: NaN differs from itself, so a parsed NaN would
        // otherwise be reported as an error.
        if (a != a && b != b)
            return "nan"; // NaN: its sign and payload bits are not the parse's business
        if (a != b)
            return "<error>";
        // Printing the bits shows differences that rounded decimals hide: 1.0 gives 3f800000, and
        // zero and negative zero differ.
        std::uint32_t bits;
        std::memcpy(&bits, &a, sizeof bits);
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%08x", bits);
        return buffer;
    }
    if (family == "base64") {
        auto bytes = BaseFramework::RijndaelCryptUtil::FromBase64(Unescape(c[1]));
        if (!bytes)
            return "<error>";
        std::string hex;
        char buffer[4];
        for (auto b : *bytes) {
            std::snprintf(buffer, sizeof buffer, "%02x", b);
            hex += buffer;
        }
        return hex;
    }
    return "<unknown case>";
}

}

int main()
{
    std::ios::sync_with_stdio(false);
    std::string line;
    while (std::getline(std::cin, line))
        std::cout << Escape(Run(Split(line))) << '\n';
}
