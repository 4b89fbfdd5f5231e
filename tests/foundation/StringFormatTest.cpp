/*
 * Compares Format with expected texts for placeholders, alignment, number formats and plain
 * values, and checks that a text it cannot format comes back unchanged. The tests are tables of
 * calls and results. The calls run while a table is being built, so the loop after it only
 * compares the finished strings.
 */
#include "foundation/StringExtension.h"

#include "engine/core/Math.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

using BaseFramework::StringExtension::Format;

namespace {

TEST(StringFormatTest, FillsPlaceholdersWithAlignmentAndFormats)
{
    struct Case {
        std::string got;
        const char* expected;
    };
    // A precision after D is a minimum, so 12345 stays whole under D2, and the sign is not
    // counted. Halves round away from zero: 2.5 gives 3 and -0.25 gives -0.3. The float 1.005f is
    // stored slightly below 1.005 and so gives 1.00. A positive alignment pads on the left, a
    // negative one on the right, and neither cuts a longer text.
    const Case cases[] = {
        { Format("loaded {0}", 3), "loaded 3" },
        { Format("{1}-{0}-{1}", "a", "b"), "b-a-b" },
        { Format("{0:D4}", 42), "0042" },
        { Format("{0:D4}", -42), "-0042" },
        { Format("{0:D2}", 12345), "12345" },
        { Format("{0:00}:{1:00}", 5, 7), "05:07" },
        { Format("{0:00}", 2.6), "03" },
        { Format("{0:0.00}", 1.005f), "1.00" },
        { Format("{0:n2}", 1234.567), "1,234.57" },
        { Format("{0:n0}", 1234567), "1,234,567" },
        { Format("{0:N1}", -0.25), "-0.3" },
        { Format("{0:F2}", 2.5), "2.50" },
        { Format("{0:F0}", 2.5), "3" },
        { Format("{0:X}", 255), "FF" },
        { Format("{0:x4}", 255), "00ff" },
        { Format("{0:X}", -1), "FFFFFFFF" },
        { Format("{0:P1}", 0.125), "12.5 %" },
        { Format("{0:E2}", 12345.0), "1.23E+004" },
        { Format("{0:#,##0.#}", 1234.0), "1,234" },
        { Format("{0:0%}", 0.5), "50%" },
        { Format("[{0,5}]", "ab"), "[   ab]" },
        { Format("[{0,-5}]", "ab"), "[ab   ]" },
        { Format("[{0,4:D2}]", 7), "[  07]" },
        { Format("[{0,1}]", "abc"), "[abc]" },
        { Format("{{{0}}}", 1), "{1}" },
        { Format("{{x}}", 1), "{x}" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.expected);
}

TEST(StringFormatTest, GivesTheTextBackUnchangedWhenItCannotFormat)
{
    const char* texts[] = {
        "{0} and {1}", // a placeholder past the arguments
        "{0", // unclosed
        "0}", // stray closing brace
        "{x}", // not an index
        "{}", // no index
        "{0,}", // alignment without width
        "{0:D2}", // D takes integers only, and the argument is a float
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // The argument would fit a plain {0}, so each text fails for its own reason. The first
        // shows that nothing is filled in halfway: the result is not "1.5 and {1}".
        EXPECT_EQ(Format(text, 1.5), text);
    }
    EXPECT_EQ(Format("{x} {0}"), "{x} {0}"); // no arguments at all
    EXPECT_EQ(Format("", 1), "");
}

TEST(StringFormatTest, TheLargestTwoDigitPrecisionsPrintWhole)
{
    // 99 digits after the point need more room than a short number's printing buffer.
    EXPECT_EQ(Format("{0:E99}", 1.5), "1.5" + std::string(98, '0') + "E+000");
    // The result has 68 characters: three for "-2.", sixty zeros and five for the exponent.
    EXPECT_EQ(Format("{0:e60}", -2.0), "-2." + std::string(60, '0') + "e+000");
    // Unlike E, the G format adds no zeros to reach its precision.
    EXPECT_EQ(Format("{0:G99}", 0.5), "0.5");
}

TEST(StringFormatTest, PrintsValuesAsTheGameShowsThem)
{
    struct Case {
        std::string got;
        const char* expected;
    };
    // A double changes to exponent form at 1e15 and a float already at 1e7, while small values
    // change below 0.0001. Otherwise the shortest digits that identify the value are printed, so
    // 0.1f gives 0.1. Negative zero loses its sign, and a null pointer prints as nothing.
    const Case cases[] = {
        { Format("{0}|{1}", true, false), "True|False" }, { Format("{0}", 0.1f), "0.1" }, { Format("{0}", 0.1), "0.1" },
        { Format("{0}", 1.0 / 3), "0.3333333333333333" }, { Format("{0}", 2.0f), "2" },
        { Format("{0}", 1e15), "1E+15" }, { Format("{0}", 123456789012345.0), "123456789012345" },
        { Format("{0}", 1e7f), "1E+07" }, { Format("{0}", 0.00001), "1E-05" }, { Format("{0}", 0.0001), "0.0001" },
        { Format("{0}", -0.0), "0" }, { Format("{0}", std::numeric_limits<double>::quiet_NaN()), "NaN" },
        { Format("{0}", -std::numeric_limits<float>::infinity()), "-Infinity" },
        { Format("{0}", std::numeric_limits<std::int64_t>::min()), "-9223372036854775808" },
        { Format("{0}", std::numeric_limits<std::uint64_t>::max()), "18446744073709551615" },
        { Format("{0}", 'c'), "c" }, { Format("[{0}]", nullptr), "[]" },
        { Format("[{0}]", static_cast<const char*>(nullptr)), "[]" }, { Format("{0}", std::string("text")), "text" },
        { Format("{0:D3}", "text"), "text" }, // formats are for numbers; texts print as they are
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.expected);
    // Types with a ToString print through it.
    EXPECT_EQ(Format("{0}", engine::Vector2 { 1, 2 }), engine::ToString(engine::Vector2 { 1, 2 }));
}

}
