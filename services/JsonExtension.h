#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace ABTest {

// Forgiving readers over a parsed JSON object: each gives the default when the object is not an object,
// or the member is missing or null.
//
//     JsonExtension::GetInt(abTest, "interstitial_duration", 200)   // 150 for 150.9 or "150.9"
class JsonExtension {
public:
    // A text member as it is; any other value as its JSON text.
    template <typename Json>
    static std::string GetString(const Json& obj, const std::string& key, const std::string& defaultValue);
    // GetString read as a decimal number, its fraction cut off toward zero; the default when it is no number.
    // A value beyond the type's range saturates at its largest or smallest value (a server may send 2^31).
    template <typename Json> static float GetFloat(const Json& obj, const std::string& key, float defaultValue);
    template <typename Json> static int GetInt(const Json& obj, const std::string& key, int defaultValue);
    // GetString read as a whole 64-bit number; the default otherwise ("1.5" included).
    template <typename Json>
    static std::int64_t GetLong(const Json& obj, const std::string& key, std::int64_t defaultValue);
    // A boolean, a number (not zero is true) or the text "true"/"false" in any case.
    template <typename Json> static bool GetBool(const Json& obj, const std::string& key, bool defaultValue);
    template <typename Json> static std::optional<Json> GetJObject(const Json& obj, const std::string& key);
    template <typename Json> static std::optional<Json> GetJArray(const Json& obj, const std::string& key);
    template <typename Json>
    static std::string GetArrayString(const Json& obj, const std::string& key, const std::string& defaultValue);

    // The number parsing behind GetFloat and GetLong, for texts that did not come from JSON.
    static std::optional<double> ParseDecimal(const std::string& text);
    static std::optional<std::int64_t> ParseLong(const std::string& text);
    // `value` brought into the range of float or int, saturating at the ends.
    static float SaturateFloat(double value);
    static int SaturateInt(double value);

private:
    template <typename Json> static const Json* Member(const Json& obj, const std::string& key)
    {
        if (!obj.is_object())
            return nullptr;
        auto found = obj.find(key);
        return found == obj.end() || found->is_null() ? nullptr : &*found;
    }
};

template <typename Json>
std::string JsonExtension::GetString(const Json& obj, const std::string& key, const std::string& defaultValue)
{
    const Json* member = Member(obj, key);
    if (!member)
        return defaultValue;
    return member->is_string() ? member->template get<std::string>() : member->dump();
}

template <typename Json> float JsonExtension::GetFloat(const Json& obj, const std::string& key, float defaultValue)
{
    auto value = ParseDecimal(GetString(obj, key, std::string()));
    return value ? SaturateFloat(*value) : defaultValue;
}

template <typename Json> int JsonExtension::GetInt(const Json& obj, const std::string& key, int defaultValue)
{
    // Read through double, not float: a float cannot hold every int, nor convert back safely near the ends.
    auto value = ParseDecimal(GetString(obj, key, std::string()));
    return value ? SaturateInt(*value) : defaultValue;
}

template <typename Json>
std::int64_t JsonExtension::GetLong(const Json& obj, const std::string& key, std::int64_t defaultValue)
{
    return ParseLong(GetString(obj, key, std::string())).value_or(defaultValue);
}

template <typename Json> bool JsonExtension::GetBool(const Json& obj, const std::string& key, bool defaultValue)
{
    const Json* member = Member(obj, key);
    if (!member)
        return defaultValue;
    if (member->is_boolean())
        return member->template get<bool>();
    if (member->is_number())
        return member->template get<double>() != 0;
    if (member->is_string()) {
        std::string text = member->template get<std::string>();
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (text == "true")
            return true;
        if (text == "false")
            return false;
    }
    return defaultValue;
}

template <typename Json> std::optional<Json> JsonExtension::GetJObject(const Json& obj, const std::string& key)
{
    const Json* member = Member(obj, key);
    return member && member->is_object() ? std::optional<Json>(*member) : std::nullopt;
}

template <typename Json> std::optional<Json> JsonExtension::GetJArray(const Json& obj, const std::string& key)
{
    const Json* member = Member(obj, key);
    return member && member->is_array() ? std::optional<Json>(*member) : std::nullopt;
}

template <typename Json>
std::string JsonExtension::GetArrayString(const Json& obj, const std::string& key, const std::string& defaultValue)
{
    auto array = GetJArray(obj, key);
    return array ? array->dump() : defaultValue;
}

}
