/*
 * Reads the A/B configuration text into its tag and two JSON values, and answers typed lookups
 * with a default. Parse leaves "ab_test" as it came; the first lookup turns it into an object and
 * keeps that for later ones.
 */
#include "services/ConfigEntity.h"

#include "services/JsonExtension.h"
#include "services/LenientJson.h"

namespace ABTest::Entity {

std::optional<ConfigEntity> ConfigEntity::Parse(const std::string& text)
{
    auto json = LenientJson::Parse(text);
    if (!json || !json->is_object())
        return std::nullopt;
    // Goes through text again so that the entity holds plain nlohmann::json values, independent of
    // the lenient parser's type.
    nlohmann::json object = nlohmann::json::parse(json->dump());
    ConfigEntity entity;
    entity.md5 = JsonExtension::GetString(object, "md5", std::string());
    entity.appconfig = object.contains("appconfig") ? object["appconfig"] : nlohmann::json();
    entity.ab_test = object.contains("ab_test") ? object["ab_test"] : nlohmann::json();
    return entity;
}

// "ab_test" may hold the object itself or its JSON text.
void ConfigEntity::InitJObject()
{
    if (_parsed)
        return;
    // Set before the attempt, so unusable content is tried once and lookups then give the default.
    _parsed = true;
    if (ab_test.is_object())
        _abTestJObject = ab_test;
    else if (ab_test.is_string()) {
        // The false turns exceptions off: broken text gives a discarded value, which is not an
        // object.
        auto parsed = nlohmann::json::parse(ab_test.get<std::string>(), nullptr, false);
        if (parsed.is_object())
            _abTestJObject = std::move(parsed);
    }
}

int ConfigEntity::GetAbTestInt(const std::string& key, int defaultValue)
{
    InitJObject();
    return _abTestJObject ? JsonExtension::GetInt(*_abTestJObject, key, defaultValue) : defaultValue;
}

std::string ConfigEntity::GetAbTestString(const std::string& key, const std::string& defaultValue)
{
    InitJObject();
    return _abTestJObject ? JsonExtension::GetString(*_abTestJObject, key, defaultValue) : defaultValue;
}

}
