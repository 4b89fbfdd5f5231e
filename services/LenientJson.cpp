/*
 * Converts single JSON values to the types records need and hands the keys of an object to the
 * members that read them. Parse reports bad text with an empty result, while the readers throw
 * ReadError on a value that does not fit, which ends the reading of the whole record. Null is
 * accepted by each value reader and becomes a missing value, 0 or false.
 */
#include "services/LenientJson.h"

#include "engine/core/AsciiText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace LenientJson {

std::optional<std::string> ReadText(const Json& value)
{
    if (value.is_null())
        return std::nullopt;
    if (value.is_string())
        return value.get<std::string>();
    // The words are capitalised, unlike JSON's own true and false, so a comparison with "true"
    // must ignore case.
    if (value.is_boolean())
        return value.get<bool>() ? "True" : "False";
    if (value.is_number_integer())
        return value.dump();
    if (value.is_number_float())
        return value.dump();
    throw ReadError("expected a text, found " + std::string(value.type_name()));
}

int ReadInt(const Json& value)
{
    if (value.is_null())
        return 0;
    if (value.is_number_integer()) {
        // Read as 64 bits first, so that 3000000000 is refused instead of being cut down to an
        // int.
        auto number = value.get<long long>();
        if (number < INT32_MIN || number > INT32_MAX)
            throw ReadError("integer out of range: " + value.dump());
        return static_cast<int>(number);
    }
    if (value.is_number_float()) {
        double number = value.get<double>();
        // 2.0 reads as 2, while 2.5 throws. The range is checked before the cast because casting a
        // double that does not fit an int is undefined.
        if (number != std::floor(number) || number < INT32_MIN || number > INT32_MAX)
            throw ReadError("not a whole number: " + value.dump());
        return static_cast<int>(number);
    }
    if (value.is_boolean())
        return value.get<bool>() ? 1 : 0;
    if (value.is_string()) {
        auto text = engine::TrimAsciiSpace(value.get_ref<const std::string&>());
        int number = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // The text must be used up completely: " 12 " gives 12, but "12px" and "1.0" throw,
        // although the number 1.0 is accepted.
        if (error != std::errc() || end != text.data() + text.size() || text.empty())
            throw ReadError("not an integer: " + value.dump());
        return number;
    }
    throw ReadError("expected an integer, found " + std::string(value.type_name()));
}

bool ReadBool(const Json& value)
{
    if (value.is_null())
        return false;
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number())
        return value.get<double>() != 0;
    if (value.is_string()) {
        auto text = engine::TrimAsciiSpace(value.get_ref<const std::string&>());
        if (engine::EqualsIgnoreCase(text, "true"))
            return true;
        if (engine::EqualsIgnoreCase(text, "false"))
            return false;
    }
    // Other texts end here too, so the number 1 is true but the text "1" throws.
    throw ReadError("expected a boolean, found " + value.dump());
}

std::optional<std::vector<std::string>> ReadTextList(const Json& value)
{
    if (value.is_null())
        return std::nullopt;
    if (!value.is_array())
        throw ReadError("expected a list, found " + std::string(value.type_name()));
    std::vector<std::string> list;
    list.reserve(value.size());
    // A null element becomes an empty text, so later elements keep their positions; a nested list
    // or object throws from ReadText.
    for (const auto& item : value)
        list.push_back(ReadText(item).value_or(std::string()));
    return list;
}

std::optional<std::map<std::string, std::string>> ReadTextMap(const Json& value)
{
    if (value.is_null())
        return std::nullopt;
    if (!value.is_object())
        throw ReadError("expected an object, found " + std::string(value.type_name()));
    // std::map sorts by key, so the document order of the entries is not kept.
    std::map<std::string, std::string> map;
    for (const auto& [key, item] : value.items())
        map[key] = ReadText(item).value_or(std::string());
    return map;
}

Json TextOrNull(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

Json TextListOrNull(const std::optional<std::vector<std::string>>& list) { return list ? Json(*list) : Json(nullptr); }

// A key missing from the object leaves its member untouched, so defaults survive. When a later
// value throws, the members read before it have already been applied.
void ReadObject(const Json& object, const std::vector<Member>& members)
{
    if (!object.is_object())
        throw ReadError("expected an object, found " + std::string(object.type_name()));
    for (const auto& item : object.items()) {
        // Named copies, not a structured binding: lambdas may not capture bindings before clang 16.
        const auto& key = item.key();
        const auto& value = item.value();
        // The exact pass must come first because names may differ only in case: ImageItemBean
        // lists "finished" before "Finished", and a case-insensitive search alone would send both
        // keys to the first.
        auto exact = std::find_if(members.begin(), members.end(), [&](const Member& m) { return m.name == key; });
        if (exact == members.end())
            exact = std::find_if(
                members.begin(), members.end(), [&](const Member& m) { return engine::EqualsIgnoreCase(m.name, key); });
        if (exact != members.end())
            exact->read(value);
    }
}

std::optional<Json> Parse(std::string_view text)
{
    // The cast matters for UTF-8 text: bytes above 127 can be negative as char, which std::isspace
    // does not allow.
    while (!text.empty() && (text.back() == '\0' || std::isspace(static_cast<unsigned char>(text.back()))))
        text.remove_suffix(1);
    // The last argument turns exceptions off, so bad text, an empty one included, comes back as a
    // discarded value. The text "null" is valid and returns a null Json, not nullopt.
    auto parsed = Json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded())
        return std::nullopt;
    return parsed;
}

}
