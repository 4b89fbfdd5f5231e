#pragma once
#include "services/JsonExtension.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace ADSDK {

// Tolerant readers over one object of the ad configuration: a missing object (JSON null or any
// value that is not an object), key or value gives the default. Numbers are read through their
// text, in single precision, and cut toward zero:
//
//     JsonUtils::getInt(unit, "weight", 1)   // 3 for 3.9 or "3.9"; 1 for "x", true or a missing key
class JsonUtils {
public:
    // A text as it is, a number as its decimal text, a boolean as "True" or "False"; the default
    // for null, an object or an array.
    template <typename Json> static std::string getString(const Json& obj, const std::string& key, std::string def);
    template <typename Json> static float getFloat(const Json& obj, const std::string& key, float def);
    template <typename Json> static int getInt(const Json& obj, const std::string& key, int def);
    // A boolean, a number (not zero is true) or the text "true" or "false" in any case.
    template <typename Json> static bool getBool(const Json& obj, const std::string& key, bool def);

    // The number behind getFloat: single precision, cut toward zero; none when `text` is no
    // finite decimal number.
    static std::optional<float> ParseWholeFloat(const std::string& text);
    // A float cut to an int; values beyond the int range give its nearest end.
    static int ToInt(float value);
    // The decimal text of a JSON number as the configuration's readers see it ("3", "3.9").
    static std::string NumberText(double value);

private:
    template <typename Json> static std::optional<std::string> Text(const Json& obj, const std::string& key);
};

template <typename Json> std::optional<std::string> JsonUtils::Text(const Json& obj, const std::string& key)
{
    if (!obj.is_object())
        return std::nullopt;
    auto found = obj.find(key);
    if (found == obj.end())
        return std::nullopt;
    const Json& value = *found;
    if (value.is_string())
        return value.template get<std::string>();
    if (value.is_boolean())
        return std::string(value.template get<bool>() ? "True" : "False");
    if (value.is_number_integer())
        return value.dump();
    if (value.is_number_float())
        return NumberText(value.template get<double>());
    return std::nullopt;
}

template <typename Json> std::string JsonUtils::getString(const Json& obj, const std::string& key, std::string def)
{
    return Text(obj, key).value_or(std::move(def));
}

template <typename Json> float JsonUtils::getFloat(const Json& obj, const std::string& key, float def)
{
    auto text = Text(obj, key);
    if (!text)
        return def;
    return ParseWholeFloat(*text).value_or(def);
}

template <typename Json> int JsonUtils::getInt(const Json& obj, const std::string& key, int def)
{
    if (!obj.is_object())
        return def;
    return ToInt(getFloat(obj, key, static_cast<float>(def)));
}

template <typename Json> bool JsonUtils::getBool(const Json& obj, const std::string& key, bool def)
{
    return ABTest::JsonExtension::GetBool(obj, key, def);
}

}
