/*
 * Checks that case folding, comparison and trimming act on ASCII alone and pass the bytes of
 * multi-byte UTF-8 characters through unchanged.
 */
#include "engine/core/AsciiText.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(AsciiTextTest, OnlyAsciiLettersChangeCase)
{
    // "Ä" and "é" in UTF-8: their bytes must come through untouched in both directions.
    const std::string mixed = "Hello-World_09 \xC3\x84\xC3\xA9 @[`{";
    // The characters @ [ ` { sit directly outside the two letter ranges, so an off-by-one in a
    // range check would change them.
    EXPECT_EQ(ToLowerAscii(mixed), "hello-world_09 \xC3\x84\xC3\xA9 @[`{");
    EXPECT_EQ(ToUpperAscii(mixed), "HELLO-WORLD_09 \xC3\x84\xC3\xA9 @[`{");
    EXPECT_EQ(ToLowerAscii('Z'), 'z');
    EXPECT_EQ(ToUpperAscii('a'), 'A');
    EXPECT_EQ(ToLowerAscii(std::string_view()), "");
}

TEST(AsciiTextTest, EqualsIgnoreCaseNeedsTheSameLength)
{
    struct Case {
        std::string_view a, b;
        bool equal;
    };
    // "[" and "{" differ by 0x20, just as "A" and "a" do, so a comparison that simply ignored that
    // bit would call them equal. The second bytes of the two UTF-8 letters differ the same way.
    for (auto [a, b, equal] : std::initializer_list<Case> {
             { "Content-Length", "content-LENGTH", true }, { "", "", true }, { "true", "true ", false },
             { "true", "tru", false }, { "\xC3\x84", "\xC3\xA4", false }, // no folding outside ASCII
             { "[", "{", false }, // neighbours of the letters stay apart
         })
        EXPECT_EQ(EqualsIgnoreCase(a, b), equal) << a << " / " << b;
}

TEST(AsciiTextTest, TrimTakesEveryAsciiBlankFromBothEndsOnly)
{
    // The blank between the digits must survive.
    EXPECT_EQ(TrimAsciiSpace(" \t\r\n\v\f 12 000 \f\v\n\r\t "), "12 000");
    EXPECT_EQ(TrimAsciiSpace(" \t "), "");
    EXPECT_EQ(TrimAsciiSpace(""), "");
    EXPECT_EQ(TrimAsciiSpace("\xC2\xA0x\xC2\xA0"), "\xC2\xA0x\xC2\xA0") << "a UTF-8 no-break space is no ASCII blank";
}

}
