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
    const Case cases[] = {
        { Format("loaded {0}", 3), "loaded 3" },
        { Format("{1}-{0}-{1}", "a", "b"), "b-a-b" },
        { Format("{0:D4}", 42), "0042" },
        { Format("{0:D4}", -42), "-0042" },
        { Format("{0:D2}", 12345), "12345" },
        { Format("{0:00}:{1:00}", 5, 7), "05:07" },
        { Format("{0:00}", 2.6), "03" },
        { Format("{0:0.00}", 1.005f), "1.01" }, // custom patterns start from 7 significant digits of a float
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
    const Case cases[] = {
        { Format("{0}|{1}", true, false), "True|False" }, { Format("{0}", 0.1f), "0.1" }, { Format("{0}", 0.1), "0.1" },
        { Format("{0}", 1.0 / 3), "0.3333333333333333" }, { Format("{0}", 2.0f), "2" },
        { Format("{0}", 1e15), "1000000000000000" }, { Format("{0}", 123456789012345.0), "123456789012345" },
        { Format("{0}", 1e7f), "10000000" }, { Format("{0}", 0.00001), "1E-05" }, { Format("{0}", 0.0001), "0.0001" },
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

namespace {

template <typename T> std::string With(const char* format, T value)
{
    return Format(std::string("{0:") + format + "}", value);
}

struct Expected {
    std::string got;
    std::string expected;
};

void ExpectAll(std::initializer_list<Expected> cases)
{
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.expected);
}

}

// Expected texts: the examples of the .NET documentation of standard numeric formats and what a
// .NET runtime (Mono) writes for the same values with the invariant culture.
TEST(StringFormatTest, StandardNumericFormats)
{
    ExpectAll({
        { With("C", 12345.6789), "\u00a412,345.68" },
        { With("C", -12345.6789), "(\u00a412,345.68)" },
        { With("C", -1), "(\u00a41.00)" },
        { With("D6", -1234), "-001234" },
        { With("E", 1052.0329112756), "1.052033E+003" },
        { With("e2", 1052.0329112756), "1.05e+003" },
        { With("E", 12345), "1.234500E+004" },
        { With("E2", -12345), "-1.23E+004" },
        { With("E", 0.0), "0.000000E+000" },
        { With("E0", 7), "7E+000" },
        { With("F", 1234.567), "1234.57" },
        { With("F4", -1234.56), "-1234.5600" },
        { With("F1", 1234), "1234.0" },
        { With("G", 123.456), "123.456" },
        { With("G", -1.23456789e-25), "-1.23456789E-25" },
        { With("G4", 123.4546), "123.5" },
        { With("G7", 12345.6789), "12345.68" },
        { With("G", 0.0001), "0.0001" },
        { With("G", 0.00001), "1E-05" },
        { With("g", 1e20), "1e+20" },
        { With("e4", 12345.6789), "1.2346e+004" },
        { With("G", 7), "7" }, // integers: the integer, not 7E+00
        { With("G7", 123456789), "1.234568E+08" },
        { With("N", 1234.567), "1,234.57" },
        { With("N3", -1234.56), "-1,234.560" },
        { With("N1", 1234), "1,234.0" },
        { With("P", 1.0), "100.00 %" },
        { With("P", 1), "100.00 %" },
        { With("P1", -0.39678), "-39.7 %" },
        { With("P", 0.05), "5.00 %" }, // no leading zero before the 5
        { With("P0", 0.05), "5 %" },
        { With("X", 255), "FF" },
        { With("x", -1), "ffffffff" },
        { With("X4", 255), "00FF" },
        // 64-bit integers keep every digit in E: no trip through a double (which ends in ...808).
        { With("E18", std::numeric_limits<std::int64_t>::max()), "9.223372036854775807E+018" },
        { With("E", std::numeric_limits<std::int64_t>::max()), "9.223372E+018" },
        { With("N0", std::numeric_limits<std::int64_t>::min()), "-9,223,372,036,854,775,808" },
    });
    // Standard-looking formats no value takes: the item is not formatted at all.
    for (const char* format : { "{0:Y}", "{0:D}", "{0:X}", "{0:E1000000000}", "{0:E000001000000000}" }) {
        SCOPED_TRACE(format);
        EXPECT_EQ(Format(format, 123.0), format);
    }
    EXPECT_EQ(Format("{0:Q}", 5), "{0:Q}");
}

// Expected texts: the examples of the .NET documentation of custom numeric formats and what a
// .NET runtime (Mono) writes for the same values and patterns.
TEST(StringFormatTest, CustomNumericPatterns)
{
    ExpectAll({
        { With("00000", 1234.5678), "01235" },
        { With("0.00", 0.45678), "0.46" },
        { With("#,#", 1234567.89), "1,234,568" },
        { With("#,#,,", 1234567890), "1,235" }, // each comma before the point divides by 1000
        { With("#,##0,,", 1234567890), "1,235" },
        { With("#,##0,", 1234567), "1,235" },
        { With("0,.0", 1234567), "1234.6" },
        { With("000,000", 1234567), "1,234,567" },
        { With("%#0.00", 0.3697), "%36.97" },
        { With("##.0 %", 0.3697), "37.0 %" },
        { With("0.0\u2030", 0.0123), "12.3\u2030" },
        { With("0\\%", 5), "5%" }, // an escaped % is text and does not scale
        { With("0.###E+0", 86000.0), "8.6E+4" },
        { With("0.###E+000", 86000.0), "8.6E+004" },
        { With("0.###E-000", 86000.0), "8.6E004" },
        { With("0e-00", 0.00012), "1e-04" },
        { With("0.0E+0", 1234.5), "1.2E+3" },
        { With("0.0E+0", 0), "0.0E+0" },
        { With(".00", -1.0), "-1.00" }, // a pattern may start with the point
        { With(".00", 0.5), ".50" },
        { With("#", 0.5), "1" },
        { With("0", -2.5), "-3" },
        { With("0.0######", 1e-7), "0.0000001" },
        { With("#,##0", 1e21), "1,000,000,000,000,000,000,000" },
        { With("#.#.#", 123.456), "123.46" }, // only the first point counts
        { With("##;(##)", 1234), "1234" },
        { With("##;(##)", -1234), "(1234)" },
        { With("##;(##);**Zero**", 0), "**Zero**" },
        { With("0.00;(0.00);zero", -0.001), "zero" }, // rounds to zero: the zero section
        { With("0.00", -0.001), "0.00" },
        { With("0;;nil", -5), "-5" }, // an empty negative section: the first one, with a sign
        { With("0;;nil", 0), "nil" },
        { With(";-0", -5), "-5" },
        { With("abc", 5), "abc" }, // no digit placeholder: literal text
        { With("abc", -5), "-abc" },
        { With("'abc'0", -5), "-abc5" }, // the sign goes before the first literal
        { With("\"x\"#", -5), "-x5" },
        { With("x#y#z", 123), "x12y3z" },
        { With("0-0-0", 12345), "123-4-5" },
        { With("0 'a;b' 0", 12), "1 a;b 2" },
        { With("\\#\\#\\# ##0 dollars and \\0\\0 cents \\#\\#\\#", 123), "### 123 dollars and 00 cents ###" },
        { With("0.00", 1.005), "1.01" }, // custom patterns start from 15 significant digits of a double
    });
}

// Where .NET versions differ, the current runtime's rules are kept: default text and G are the
// shortest digits that read back (plain up to 17 integer digits for a double, 9 for a float), and
// F, N, P, C and E round the exact binary value. Expected texts: the current runtime's own tests
// and the exact values (1.005 is 1.00499999999999989...; 0.95 is 0.94999999999999995...).
TEST(StringFormatTest, FloatDigitsFollowTheCurrentRuntime)
{
    ExpectAll({
        { Format("{0}", -4567.89101), "-4567.89101" },
        { Format("{0}", 4567.89101f), "4567.891" },
        { Format("{0}", 0.1 + 0.2), "0.30000000000000004" },
        { Format("{0}", std::numeric_limits<double>::max()), "1.7976931348623157E+308" },
        { Format("{0}", std::numeric_limits<double>::denorm_min()), "5E-324" },
        { Format("{0}", std::numeric_limits<float>::max()), "3.4028235E+38" },
        { Format("{0}", 1e16), "10000000000000000" },
        { Format("{0}", 1e17), "1E+17" },
        { Format("{0}", 123456789.0f), "123456790" },
        { Format("{0}", 1e9f), "1E+09" },
        { Format("{0:R}", 1.0 / 3), "0.3333333333333333" },
        { Format("{0:r}", 1e17), "1e+17" },
        { Format("{0:G0}", 0.1f), "0.1" },
        { Format("{0:R}", 42), "42" }, // R on an integer is G
        { Format("{0:F2}", 1.005), "1.00" },
        { Format("{0:N2}", 1.005), "1.00" },
        { Format("{0:E0}", 0.95), "9E-001" },
        { Format("{0:P17}", 0.05), "5.00000000000000028 %" },
        { Format("{0:F2}", 0.125), "0.13" }, // an exact half rounds away from zero
        { Format("{0:F0}", -2.5), "-3" },
        { Format("{0:C100}", 32.5), "\u00a432.5000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000" },
        { Format("{0:E100}", 32.5), "3.2500000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000E+001" },
        { Format("{0:F2}", 16777216.0f), "16777216.00" },
    });
    // Negative zero prints without a sign (the older rule, kept for display texts: a fill
    // percentage of -0.0 reads "0 %", not "-0 %").
    ExpectAll({ { Format("{0}", -0.0), "0" }, { Format("{0:F2}", -0.001), "0.00" }, { Format("{0:P0}", -0.0), "0 %" } });
}

TEST(StringFormatTest, BracesAndAlignment)
{
    ExpectAll({
        { Format("{{{0}}}", 42), "{42}" },
        { Format("{{0}}", 42), "{0}" },
        { Format("{0}}}", 42), "42}" },
        { Format("x}}y{0}", 42), "x}y42" },
        { Format("{{{0}", 42), "{42" },
        { Format("{0,000003}", 42), " 42" },
        { Format("{00}", 42), "42" },
        { Format("{0, 6 :F1}", 1234.5), "1234.5" },
        { Format("[{0,-8}]", -7), "[-7      ]" },
        { Format("{0,3:D2}|{0,-3:D2}|", 42), " 42|42 |" },
        { Format("{0,1000000}", 42), std::string(999998, ' ') + "42" },
    });
    // A brace inside an item's format cannot be escaped; an alignment or index of eight digits
    // is malformed; so is an index with blanks before it.
    for (const char* text : { "{0:a}}b}", "{0:{{}", "{0:0{0}", "{0,12345678}", "{0000001}", "{ 0}", "{0,-}", "}{0}",
             "{-1}" }) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Format(text, 42), text);
    }
}
