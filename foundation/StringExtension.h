#pragma once
#include <array>
#include <charconv>
#include <chrono>
#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <ranges>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace BaseFramework {

// One argument of a composite format, holding the value with the text it prints as: booleans
// print "True"/"False", floats their shortest round-trip digits, null pointers nothing, and any
// type with a ToString (a member, or a free function found by lookup) the text it gives.
class FormatArg {
public:
    struct Null { };
    struct Signed {
        std::int64_t value;
        int bits;
    };
    struct Unsigned {
        std::uint64_t value;
        int bits;
    };
    struct Single {
        float value;
    };
    using Value = std::variant<Null, Signed, Unsigned, Single, double, bool, char, std::string>;

    FormatArg() = default;
    template <typename T>
    FormatArg(const T& value)
        : _value(From(value))
    { }

    const Value& Get() const { return _value; }

private:
    template <typename T> static Value From(const T& value)
    {
        using U = std::remove_cvref_t<T>;
        if constexpr (std::is_same_v<U, FormatArg>)
            return value._value;
        else if constexpr (std::is_same_v<U, std::nullptr_t>)
            return Null {};
        else if constexpr (std::is_same_v<U, bool>)
            return value;
        else if constexpr (std::is_same_v<U, char>)
            return value;
        else if constexpr (std::is_enum_v<U>)
            return From(static_cast<std::underlying_type_t<U>>(value));
        else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>)
            return Signed { value, static_cast<int>(sizeof(U) * 8) };
        else if constexpr (std::is_integral_v<U>)
            return Unsigned { value, static_cast<int>(sizeof(U) * 8) };
        else if constexpr (std::is_same_v<U, float>)
            return Single { value };
        else if constexpr (std::is_floating_point_v<U>)
            return static_cast<double>(value);
        else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>)
            return value ? Value(std::string(value)) : Value(Null {});
        else if constexpr (std::is_convertible_v<const U&, std::string_view>)
            return std::string(std::string_view(value));
        else if constexpr (requires { value.ToString(); })
            return std::string(value.ToString());
        else if constexpr (requires { ToString(value); })
            return std::string(ToString(value));
        else if constexpr (std::is_pointer_v<U>)
            return value ? From(*value) : Value(Null {});
        else
            static_assert(sizeof(U) == 0, "FormatArg: give this type a ToString()");
    }

    Value _value;
};

// Text helpers written as operations on their first argument.
namespace StringExtension {

// Composite formatting: "{index[,alignment][:format]}" with "{{" and "}}" for braces, as the
// invariant culture writes numbers: the standard formats C, D, E, F, G, N, P, R and X (either
// case, with a precision) and custom patterns of 0 # . , % ‰ E+0, quoted or escaped literals
// and up to three sections (positive;negative;zero). Floats and doubles print their shortest
// round-trip digits by default; F, N, P, C and E round their exact binary value.
// Gives `format` back unchanged when it is empty, when there are no arguments, or when it
// does not fit them (an index past the arguments, an unmatched brace, a format the value
// does not take), so a bad log line never costs the line.
//
//     Format("{0:D4}|{1,-3}|{2:n2}", 7, "a", 1234.5)   // "0007|a  |1,234.50"
std::string FormatArgs(std::string_view format, std::span<const FormatArg> args);
template <typename... Args> std::string Format(std::string_view format, const Args&... args)
{
    if constexpr (sizeof...(Args) == 0) {
        return std::string(format);
    } else {
        const std::array<FormatArg, sizeof...(Args)> list { FormatArg(args)... };
        return FormatArgs(format, list);
    }
}

// The text one argument prints as, with an optional format ("" for the default).
std::string ToText(const FormatArg& arg, std::string_view format = {});

// Texts here are never null; an empty text stands where a null one could be passed.
inline bool IsNullOrEmpty(std::string_view text) { return text.empty(); }
inline bool IsNotNullAndEmpty(std::string_view text) { return !text.empty(); }
inline bool Any(std::string_view text) { return !text.empty(); }

// Builders are plain strings here.
std::string Append(std::string_view text, std::string_view tail);
template <typename... Args>
std::string AppendFormat(std::string_view text, std::string_view format, const Args&... args)
{
    return Append(text, Format(format, args...));
}
std::string AddSuffix(std::string_view text, std::string_view suffix);
std::string AddPrefix(std::string_view text, std::string_view prefix);
template <typename T>
requires(!std::is_convertible_v<const T&, std::string_view>) std::string
    AddSuffix(std::string_view text, const T& value)
{
    return AddSuffix(text, ToText(FormatArg(value)));
}
template <typename T>
requires(!std::is_convertible_v<const T&, std::string_view>) std::string
    AddPrefix(std::string_view text, const T& value)
{
    return AddPrefix(text, ToText(FormatArg(value)));
}
// text, then split (when given), then target.
std::string Join(std::string_view text, std::string_view target, std::optional<std::string_view> split = {});

bool EqualsIgnoreCase(std::string_view text, std::string_view other);
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);
bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix);
// Replaces every upper-case, then every lower-case occurrence of `oldText`; mixed-case ones stay.
std::string ReplaceIgnoreCase(std::string_view text, std::string_view oldText, std::string_view newText);
// The lower-case form of `oldChar`, then its upper-case form, replaced by `newChar`.
std::string ReplaceIgnoreCase(std::string_view text, char oldChar, char newChar);

// The whole text as a number (blanks around it and one sign allowed), or `fallback`. A float
// below the smallest one reads as zero; one beyond the largest does not read.
int ToInt(std::string_view text, int fallback = 0);
float ToFloat(std::string_view text, float fallback = 0);

// Whether the text is a date written exactly in `format` (a date format, see DateUtil).
bool IsDateTime(std::string_view text, std::string_view format);
// The date the text holds (in the stored form or a loose one such as "2020/1/5"), or `fallback`.
std::chrono::system_clock::time_point ToDateTime(std::string_view text, std::chrono::system_clock::time_point fallback);

std::string Reverse(std::string_view text);
// Whether the regular expression matches anywhere; false for a malformed pattern.
bool Match(std::string_view text, std::string_view pattern);
// The first (last) `length` characters; all when shorter; empty for a negative length.
std::string Cut(std::string_view text, int length);
std::string CutLast(std::string_view text, int length);
// Whether a CJK ideograph (U+4E00..U+9FA5) occurs in the UTF-8 text.
bool HasChinese(std::string_view text);
std::string RemoveString(std::string_view text, std::initializer_list<std::string_view> targets);
std::string UppercaseFirst(std::string_view text);
std::string LowercaseFirst(std::string_view text);

std::vector<std::string_view> SplitAny(std::string_view text, std::string_view separators, bool removeEmpty);
// The pieces between any of `separators`, each converted on demand (so a piece that does not
// convert fails, with std::invalid_argument, only when it is reached). Pieces must not outlive `text`.
template <typename T> auto SplitTo(std::string_view text, std::string_view separators, bool removeEmpty = false)
{
    return SplitAny(text, separators, removeEmpty) | std::views::transform([](std::string_view piece) -> T {
        if constexpr (std::is_convertible_v<std::string_view, T> || std::is_constructible_v<T, std::string_view>) {
            return T(piece);
        } else {
            T value {};
            auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
            if (error != std::errc() || end != piece.data() + piece.size())
                throw std::invalid_argument("not a number: " + std::string(piece));
            return value;
        }
    });
}

}

}
