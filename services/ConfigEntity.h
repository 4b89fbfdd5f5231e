#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace ABTest::Entity {

// One A/B configuration: {"md5": tag, "appconfig": any, "ab_test": {test key: value}}. The "md5" is an
// opaque version tag, compared as it is; nothing computes it.
class ConfigEntity {
public:
    // Nothing when the text is no JSON object (trailing NUL padding is skipped).
    static std::optional<ConfigEntity> Parse(const std::string& text);

    int GetAbTestInt(const std::string& key, int defaultValue);
    std::string GetAbTestString(const std::string& key, const std::string& defaultValue);
    void InitJObject();

    std::string md5;
    nlohmann::json appconfig;
    nlohmann::json ab_test;

private:
    std::optional<nlohmann::json> _abTestJObject;
    bool _parsed = false;
};

}
