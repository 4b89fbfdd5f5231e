/*
 * Checks that RegexUnescape turns backslash escapes into UTF-8 text, and that it returns no value
 * but an error message for a broken escape.
 */
#include "services/RegexUnescape.h"

#include <gtest/gtest.h>

using Logic::Scripts::API::RegexUnescape;

TEST(RegexUnescapeTest, TurnsEscapesIntoCharacters)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        { R"(plain)", "plain" }, { R"(B\u00e4ume)", "B\xC3\xA4ume" }, { R"(\uD83D\uDE00)", "\xF0\x9F\x98\x80" },
        { R"(\uD83Dx)", "\xEF\xBF\xBDx" }, { R"(a\nb\tc\\d\/e)", "a\nb\tc\\d/e" }, { R"(\x41\101\cA)", "AA\x01" },
        { R"({"name":"say \"hi\""})", R"({"name":"say "hi""})" }, // kept: a quoted quote breaks the JSON
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RegexUnescape(c.text), std::string(c.expected));
    }
}

TEST(RegexUnescapeTest, RefusesBrokenEscapes)
{
    for (const char* text : { "end\\", R"(\u12)", R"(\uZZZZ)", R"(\q)", R"(\x4)" }) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(RegexUnescape(text, &error).has_value());
        EXPECT_FALSE(error.empty());
    }
}
