/*
 * Pins how the JSON readers convert a member to int, float, text or bool, and when they fall back
 * to the caller's default. Most cases are table rows run against one shared object, with the key
 * as trace so that a failure names its row. The last test passes values that are not objects at
 * all.
 */
#include "ads/core/JsonUtils.h"

#include <gtest/gtest.h>

namespace {

using ADSDK::JsonUtils;

const nlohmann::json& Unit()
{
    // Parsed once on first use and then shared by the tests; it is const, so no test can change
    // what another reads.
    static const auto unit = nlohmann::json::parse(R"({
        "id": "ca-app-1", "whole": 7, "fraction": 3.9, "negative": -2.5, "text": "3.9", "padded": " 12 ",
        "word": "x", "flag": true, "off": false, "nothing": null, "list": [1], "object": {"a": 1},
        "big": 16777217, "huge": 1e12, "boolText": "TRUE", "zero": 0, "exponent": "1e3"
    })");
    return unit;
}

TEST(JsonUtilsTest, ReadsNumbersThroughTheirTextInSinglePrecision)
{
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
    };
    // Both readers cut toward zero: 3.9 gives 3 and 3.0f, and -2.5 gives -2. No member reads as
    // -5, so that result can only be the default.
    const Case cases[] = {
        { "whole", 7, 7.0f },
        { "fraction", 3, 3.0f },
        { "negative", -2, -2.0f },
        { "text", 3, 3.0f },
        { "padded", 12, 12.0f },
        { "exponent", 1000, 1000.0f },
        { "big", 16777216, 16777216.0f }, // above 2^24 a whole number rounds to single precision
        { "huge", 2147483647, 1e12f }, // beyond the int range: its nearest end
        { "word", -5, -5.0f },
        { "flag", -5, -5.0f }, // "True" is no number
        { "nothing", -5, -5.0f },
        { "list", -5, -5.0f },
        { "object", -5, -5.0f },
        { "missing", -5, -5.0f },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(JsonUtils::getInt(Unit(), c.key, -5), c.asInt);
        EXPECT_EQ(JsonUtils::getFloat(Unit(), c.key, -5.0f), c.asFloat);
    }
}

TEST(JsonUtilsTest, ReadsTextsAndBooleans)
{
    struct Case {
        const char* key;
        const char* text;
        bool flag;
    };
    // A number is true unless it is zero, and "TRUE" counts in any case. Null, lists, objects and
    // absent keys give the default for both readers.
    const Case cases[] = {
        { "id", "ca-app-1", false },
        { "whole", "7", true },
        { "fraction", "3.9", true },
        { "zero", "0", false },
        { "flag", "True", true },
        { "off", "False", false },
        { "boolText", "TRUE", true },
        { "word", "x", false },
        { "nothing", "def", false },
        { "list", "def", false },
        { "object", "def", false },
        { "missing", "def", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(JsonUtils::getString(Unit(), c.key, "def"), c.text);
        EXPECT_EQ(JsonUtils::getBool(Unit(), c.key, false), c.flag);
    }
    // The table uses false as default, which looks the same as a word read as false. Asking again
    // with true tells the two apart.
    EXPECT_TRUE(JsonUtils::getBool(Unit(), "word", true)) << "a word that is no boolean gives the default";
    EXPECT_TRUE(JsonUtils::getBool(Unit(), "nothing", true));
}

TEST(JsonUtilsTest, AMissingObjectGivesEveryDefault)
{
    // Null, an array and a plain text have no members, so the readers must return the default
    // instead of throwing.
    for (const auto& missing : { nlohmann::json(), nlohmann::json::array({ 1 }), nlohmann::json("text") }) {
        SCOPED_TRACE(missing.dump());
        EXPECT_EQ(JsonUtils::getString(missing, "id", "def"), "def");
        EXPECT_EQ(JsonUtils::getInt(missing, "id", 4), 4);
        EXPECT_EQ(JsonUtils::getFloat(missing, "id", 2.5f), 2.5f);
        EXPECT_TRUE(JsonUtils::getBool(missing, "id", true));
    }
    // Member order matters to some callers of the configuration, so ordered objects read alike.
    auto ordered = nlohmann::ordered_json::parse(R"({"weight": "9.99"})");
    // The text "9.99" is cut to 9, not rounded to 10.
    EXPECT_EQ(JsonUtils::getInt(ordered, "weight", 0), 9);
}

}
