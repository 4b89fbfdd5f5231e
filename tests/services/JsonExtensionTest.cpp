/*
 * Checks how JsonExtension reads a member as a number, text, boolean, object or array, and when it
 * falls back to the caller's default. The number tests wrap each value as {"v":...} and read the
 * same member through two getters, which shows where their rules differ. The defaults 200, -7 and
 * 2.0 do not occur as real values in the tables, so a fallback cannot pass for a parsed number.
 */
#include "services/JsonExtension.h"

#include <gtest/gtest.h>
#include <limits>

using ABTest::JsonExtension;
using nlohmann::json;

// GetInt cuts towards zero, so -150.9 gives -150 and not -151. GetLong takes whole numbers only:
// 150.9 and even 1e3 give its default, while the text " 42 " is read by both despite its spaces.
TEST(JsonExtensionTest, ReadsNumbersWithTheFractionCut)
{
    struct Case {
        const char* member;
        int asInt;
        std::int64_t asLong;
    };
    const Case cases[] = {
        { R"(150.9)", 150, -7 },
        { R"("150.9")", 150, -7 },
        { R"(-150.9)", -150, -7 },
        { R"(" 42 ")", 42, 42 },
        { R"(1e3)", 1000, -7 },
        { R"("fast")", 200, -7 },
        { R"(true)", 200, -7 },
        { R"(null)", 200, -7 },
        { R"([1])", 200, -7 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        json obj = json::parse(std::string(R"({"v":)") + c.member + "}");
        EXPECT_EQ(JsonExtension::GetInt(obj, "v", 200), c.asInt);
        EXPECT_EQ(JsonExtension::GetLong(obj, "v", std::int64_t { -7 }), c.asLong);
    }
    // This is 2^53 + 1, the first whole number a double cannot hold, so a detour through floating
    // point would return ...992.
    EXPECT_EQ(JsonExtension::GetLong(json::parse(R"({"v":9007199254740993})"), "v", 0), 9007199254740993)
        << "a long keeps every digit a float would lose";
    EXPECT_EQ(JsonExtension::GetInt(json::parse(R"({"other":1})"), "v", 200), 200);
    EXPECT_EQ(JsonExtension::GetInt(json::parse(R"([1,2])"), "v", 200), 200);
}

// Values from a server or its cached copy may lie outside the reader's type: they saturate.
TEST(JsonExtensionTest, NumbersBeyondTheRangeSaturate)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr float kFloatMax = std::numeric_limits<float>::max();
    struct Case {
        const char* member;
        int asInt;
        float asFloat;
    };
    // The float column follows rounding to the nearest float: 16777217 is 2^24 + 1 and becomes
    // 16777216. 1e20 fits a float but not an int, while 1e300 fits neither and stops at the
    // largest float instead of becoming infinity.
    const Case cases[] = {
        { R"(2147483647)", kMax, 2147483647.0f },
        { R"(2147483648)", kMax, 2147483648.0f },
        { R"("2147483648")", kMax, 2147483648.0f },
        { R"(-2147483648)", kMin, -2147483648.0f },
        { R"(-2147483649.5)", kMin, -2147483649.0f },
        { R"(16777217)", 16777217, 16777216.0f },
        { R"(1e20)", kMax, 1e20f },
        { R"(-1e300)", kMin, -kFloatMax },
        { R"(1e300)", kMax, kFloatMax },
        { R"("1e308")", kMax, kFloatMax },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        json obj = json::parse(std::string(R"({"v":)") + c.member + "}");
        EXPECT_EQ(JsonExtension::GetInt(obj, "v", 200), c.asInt);
        EXPECT_EQ(JsonExtension::GetFloat(obj, "v", 2.0f), c.asFloat);
    }
}

TEST(JsonExtensionTest, ReadsTextsBooleansObjectsAndArrays)
{
    // A null member counts as missing for GetString, while a number or object is returned as its
    // JSON text. GetBool ignores letter case in "TRUE" and reads 0 as false. GetJObject and
    // GetArrayString each reject the other's kind of value.
    json obj = json::parse(R"({"s":"text","n":5,"o":{"a":1},"a":[1,"x"],"b":"TRUE","z":0,"nul":null})");
    EXPECT_EQ(JsonExtension::GetString(obj, "s", "d"), "text");
    EXPECT_EQ(JsonExtension::GetString(obj, "n", "d"), "5");
    EXPECT_EQ(JsonExtension::GetString(obj, "o", "d"), R"({"a":1})");
    EXPECT_EQ(JsonExtension::GetString(obj, "missing", "d"), "d");
    EXPECT_EQ(JsonExtension::GetString(obj, "nul", "d"), "d");
    EXPECT_TRUE(JsonExtension::GetBool(obj, "b", false));
    EXPECT_FALSE(JsonExtension::GetBool(obj, "z", true));
    EXPECT_TRUE(JsonExtension::GetBool(obj, "s", true)) << "a text that is no boolean keeps the default";
    EXPECT_EQ(JsonExtension::GetJObject(obj, "o"), json::parse(R"({"a":1})"));
    EXPECT_FALSE(JsonExtension::GetJObject(obj, "a").has_value());
    EXPECT_EQ(JsonExtension::GetArrayString(obj, "a", "d"), R"([1,"x"])");
    EXPECT_EQ(JsonExtension::GetArrayString(obj, "o", "d"), "d");
}
