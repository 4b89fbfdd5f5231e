/*
 * Pins down how dates pass between text, calendar fields and clock instants. Loose text is first
 * brought to one stored form, then parsed strictly into fields, and only then turned into an
 * instant, which can fail although the fields are a valid date. The tests check each stage alone
 * and then the whole round trip. Local readings depend on the time zone of the process, so tests
 * whose result hangs on an offset hold a ScopedTimeZone before they build any instant.
 */
#include "foundation/DateUtil.h"

#include "engine/core/Debug.h"
#include "tests/foundation/ScopedTimeZone.h"

#include <gtest/gtest.h>

using BaseFramework::DateUtil;
using namespace std::chrono;

namespace {

// Dereferences the result unchecked, so the arguments must form a date that FromLocal accepts. The
// instant depends on the zone in force at the call, so a ScopedTimeZone has to be set up first.
DateUtil::DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return *DateUtil::FromLocal({ y, mo, d, h, mi, s });
}

}

// An empty result means the text was refused. The function mends the shape and does not prove the
// date: hours above 24 and minute 61 are refused, yet a day of 123456 comes through, so a strict
// parse must still follow.
TEST(DateUtilTest, FixDateStringBringsLooseDatesToTheStoredForm)
{
    struct Case {
        const char* text;
        const char* fixed;
    };
    // The number of fields found decides the outcome. Three numbers gain a midnight time, five
    // gain zero seconds, and six are returned exactly as written, with or without separators.
    const Case cases[] = {
        { "2020-01-05 13:45:10", "2020-01-05 13:45:10" }, // six numbers: unchanged
        { "2020/1/5", "2020-01-05 00:00:00" },
        { "2020-1-5 7:08", "2020-01-05 07:08:00" },
        { "20200105134510", "20200105134510" }, // compact, six numbers: unchanged
        { "20200105", "2020-01-05 00:00:00" },
        { "2020-01", "" }, // two numbers
        { "2020-01-05 25:00:00", "" }, // hour above 24
        { "2020-01-05 24:00:00", "2020-01-05 24:00:00" }, // passes here; the exact parse refuses it
        { "2020-01-05 10:61", "" },
        { "2020-12345-05", "" }, // a later number of five digits
        { "2020-1-123456", "2020-01-123456 00:00:00" }, // a last number may be long
        { "2020-1-99999999999", "" }, // but must fit in 32 bits
        { "123456789012345678", "" }, // a first number too long for 32 bits
        { "", "" },
        { "no digits", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DateUtil::FixDateString(c.text), c.fixed);
    }
}

TEST(DateUtilTest, CompactDatesYieldTheirFields)
{
    int count = 0;
    // Seventeen digits split as 4, 2, 2, 2, 2, 2 and 3, which gives the seven numbers reported in
    // count, the last being milliseconds.
    auto numbers = DateUtil::getTimeInfoFromString("20200105134510123", count);
    ASSERT_TRUE(numbers);
    EXPECT_EQ(count, 7);
    EXPECT_EQ(*numbers, (DateUtil::TimeInfo { 2020, 1, 5, 13, 45, 10, 123 }));

    numbers = DateUtil::getTimeInfoFromString("202001051", count); // a ninth digit is ignored
    ASSERT_TRUE(numbers);
    EXPECT_EQ(count, 3);
}

TEST(DateUtilTest, StoredTextsReadBackAsTheSameLocalTime)
{
    // Fixing the zone gives the UTC hour check below one right answer on every machine.
    ScopedTimeZone zone("Europe/Berlin");
    auto when = Local(2026, 12, 26, 9, 5, 7);
    EXPECT_EQ(DateUtil::GetDateString(when), "2026-12-26 09:05:07");
    EXPECT_EQ(DateUtil::GetDateTime("2026-12-26 09:05:07"), when);
    // This text is loose in three ways: slashes, single digits and no seconds. The missing seconds
    // read as zero, hence seven seconds before the full reading.
    EXPECT_EQ(DateUtil::GetDateTime("2026/12/26 9:5"), when - seconds { 7 });
    EXPECT_EQ(duration_cast<hours>(when.time_since_epoch()).count() % 24, 8) << "09:05 in Berlin is 08:05 UTC";

    // The no-date value round-trips too, whatever the zone.
    EXPECT_EQ(DateUtil::GetDateTime(DateUtil::GetDateString(DateUtil::defaultDateTime)), DateUtil::defaultDateTime);
}

TEST(DateUtilTest, UnreadableTextsGiveTheNoDateValue)
{
    {
        // The capture lives only in this block, so it sees the empty text and nothing from the
        // unreadable texts tried afterwards.
        engine::LogCapture log;
        EXPECT_EQ(DateUtil::GetDateTime(""), DateUtil::defaultDateTime);
        EXPECT_EQ(log.Text(), "") << "an empty text is not worth a log line";
    }
    // These fail for different reasons: an hour of 24, a day February lacks, a compact text that
    // is left without the separators of the stored form, and a text with no digits. All end in the
    // same value, so a caller cannot tell them apart by the result.
    for (const char* text : { "2020-01-05 24:00:00", "2020-02-30 10:00:00", "20200105134510", "yesterday" }) {
        SCOPED_TRACE(text);
        EXPECT_EQ(DateUtil::GetDateTime(text), DateUtil::defaultDateTime);
    }
    // A field of more digits than any number holds is refused, not overflowed (found by fuzzing).
    EXPECT_EQ(DateUtil::ParseExactFields(std::string(40, '9'), std::string(40, 'y')), std::nullopt);
}

TEST(DateUtilTest, DatesBeyondTheClockHaveNoInstant)
{
    // Valid calendar dates whose instant the clock cannot hold read as no date, not as a wrapped one.
    for (const char* text : { "9999-12-31 23:59:59", "2263-01-01 00:00:00", "1600-01-01 00:00:00" }) {
        // Both the parser that reports failure and the lenient reader are checked: the first
        // returns nothing, the second falls back to the no-date value.
        SCOPED_TRACE(text);
        EXPECT_EQ(DateUtil::ParseExact(text, DateUtil::defaultDateFormat), std::nullopt);
        EXPECT_EQ(DateUtil::GetDateTime(text), DateUtil::defaultDateTime);
    }
    {
        engine::LogCapture log;
        DateUtil::GetDateTime("9999-12-31 23:59:59");
        EXPECT_NE(log.Text().find("outside the clock"), std::string::npos) << log.Text();
    }
    // As calendar readings they are dates like any other.
    EXPECT_TRUE(DateUtil::ParseExactFields("9999-12-31 23:59:59", DateUtil::defaultDateFormat));
    EXPECT_EQ(DateUtil::FromUtc({ .year = 3000 }), std::nullopt);
    // A 64-bit count of nanoseconds from 1970 runs out in April 2262, so 2261 is the last year
    // that fits whole. Reading the year back shows that the instant did not wrap.
    auto lastYear = DateUtil::FromUtc({ .year = 2261, .month = 12, .day = 31 });
    ASSERT_TRUE(lastYear);
    EXPECT_EQ(DateUtil::ToUtc(*lastYear).year, 2261);
}

TEST(DateUtilTest, CalendarDaysAreCountedInLocalTime)
{
    ScopedTimeZone zone("Europe/Berlin");
    auto lateEvening = Local(2026, 3, 28, 23, 59);
    auto justAfterMidnight = Local(2026, 3, 29, 0, 1); // the night the clocks go forward
    // The two instants are two minutes apart, yet the result is 1 because dates are compared, not
    // elapsed hours. The sign is that of the second argument minus the first.
    EXPECT_EQ(DateUtil::DateDayDiff(lateEvening, justAfterMidnight), 1);
    EXPECT_EQ(DateUtil::DateDayDiff(justAfterMidnight, lateEvening), -1);
    EXPECT_EQ(DateUtil::DateDayDiff(Local(2026, 3, 29), Local(2026, 3, 29, 23, 59)), 0);
    // 31 days to the end of January, 28 for February 2026 and one more to 1 March make 60, across
    // a change of year.
    EXPECT_EQ(DateUtil::DateDayDiff(Local(2025, 12, 31), Local(2026, 3, 1)), 60);

    // The second argument plays the part of now, so these checks do not depend on the real clock.
    EXPECT_TRUE(DateUtil::IsYesterday(lateEvening, justAfterMidnight));
    EXPECT_FALSE(DateUtil::IsToday(lateEvening, justAfterMidnight));
    EXPECT_TRUE(DateUtil::IsToday(justAfterMidnight, Local(2026, 3, 29, 22)));
}

TEST(DateUtilTest, TimeSpansAndMilliseconds)
{
    // Whole days are dropped from the text: 25 hours leave 01 in the hour place.
    EXPECT_EQ(DateUtil::GetTimeSpanString(hours { 25 } + minutes { 3 } + seconds { 4 }), "01:03:04");
    EXPECT_EQ(DateUtil::GetTimeSpanString(seconds { 59 }), "00:00:59");
    // 3600 + 120 + 3 seconds. The hour may have a single digit.
    EXPECT_EQ(DateUtil::GetTimeSpan("1:02:03"), seconds { 3723 });
    // Exactly three numeric parts are needed. A refused text gives a zero span, which looks the
    // same as a real span of zero.
    for (const char* bad : { "", "1:2", "a:b:c", "1:2:3:4" }) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(DateUtil::GetTimeSpan(bad), seconds { 0 });
    }

    // 123999 microseconds are 123.999 milliseconds. The expected 123 shows that the rest is cut
    // off, not rounded up to 124.
    auto instant = DateUtil::DateTime {} + seconds { 1700000000 } + microseconds { 123999 };
    EXPECT_EQ(DateUtil::CurrentTimeMillis(instant), 1700000000123);
    EXPECT_EQ(DateUtil::CurrentTimeMillis(instant, true), 1700000000123);
}

namespace {

// Takes the fraction of a second as ticks of 100 nanoseconds, from 0 to 9999999, and splits it
// over two fields: 1234567 becomes 123 milliseconds and 4567 ticks.
DateUtil::Fields Reading(int y, int mo, int d, int h, int mi, int s, int ticks = 0,
    DateUtil::Kind kind = DateUtil::Kind::Unspecified)
{
    DateUtil::Fields f { y, mo, d, h, mi, s, ticks / 10000 };
    f.tick = ticks % 10000;
    f.kind = kind;
    return f;
}

}

// Expected texts: what a .NET runtime (Mono) writes for the same calendar values and formats
// with the invariant culture; none where it refuses the format.
TEST(DateUtilTest, FormatsAsTheInvariantCultureWritesThem)
{
    // The seven fraction digits all differ, so a digit dropped or put in the wrong place shows in
    // the text.
    const auto when = Reading(2026, 12, 26, 9, 5, 7, 1234567);
    struct Case {
        DateUtil::Fields fields;
        const char* format;
        std::optional<std::string> text;
    };
    // A lone letter names a whole standard format, while the same letter in a longer format is one
    // field. That is why "d" writes the full date but "%d" only the day: the percent sign makes a
    // single letter count as a custom format. An empty optional marks a format that is refused.
    const Case cases[] = {
        { when, "d", "12/26/2026" },
        { when, "D", "Saturday, 26 December 2026" },
        { when, "f", "Saturday, 26 December 2026 09:05" },
        { when, "F", "Saturday, 26 December 2026 09:05:07" },
        { when, "g", "12/26/2026 09:05" },
        { when, "G", "12/26/2026 09:05:07" },
        { when, "M", "December 26" },
        { when, "o", "2026-12-26T09:05:07.1234567" },
        { when, "r", "Sat, 26 Dec 2026 09:05:07 GMT" },
        { when, "s", "2026-12-26T09:05:07" },
        { when, "t", "09:05" },
        { when, "T", "09:05:07" },
        { when, "u", "2026-12-26 09:05:07Z" },
        { when, "y", "2026 December" },
        { when, "dddd, MMMM d, yyyy", "Saturday, December 26, 2026" },
        { when, "ddd d MMM yy", "Sat 26 Dec 26" },
        { when, "h:mm tt", "9:05 AM" },
        { when, "hh:mm:ss t", "09:05:07 A" },
        { when, "H:m:s", "9:5:7" },
        { when, "HH:mm:ss.fffffff", "09:05:07.1234567" },
        { when, "ss.FFF", "07.123" },
        { when, "'Date:' yyyy/MM/dd", "Date: 2026/12/26" },
        { when, "\"at\" HH\\h mm", "at 09h 05" },
        { when, "%d", "26" },
        { when, "%h", "9" },
        { when, "y yy yyy yyyy yyyyy", "26 26 2026 2026 02026" },
        { when, "g yyyy", "A.D. 2026" },
        { when, "yyyyMMddHHmmss", "20261226090507" },
        { Reading(1, 1, 1, 0, 0, 0), "yyyy-MM-dd HH:mm:ss dddd", "0001-01-01 00:00:00 Monday" },
        { Reading(9999, 12, 31, 23, 59, 59, 9999999), "o", "9999-12-31T23:59:59.9999999" },
        { Reading(9999, 12, 31, 23, 59, 59, 9999999), "yyyy-MM-dd HH:mm:ss.fffffff ddd", "9999-12-31 23:59:59.9999999 Fri" },
        { Reading(2026, 12, 26, 0, 30, 0), "hh:mm tt", "12:30 AM" },
        { Reading(2026, 12, 26, 12, 30, 0), "h:mm t", "12:30 P" },
        { Reading(2026, 12, 26, 13, 0, 0, 0, DateUtil::Kind::Utc), "o", "2026-12-26T13:00:00.0000000Z" },
        { Reading(2026, 12, 26, 13, 0, 0, 0, DateUtil::Kind::Utc), "yyyy-MM-ddK", "2026-12-26Z" },
        { Reading(2026, 12, 26, 13, 0, 0, 5000000), "ss.FFF", "00.5" },
        { Reading(2026, 12, 26, 13, 0, 0), "ss.FFF", "00" }, // no fraction: no point either
        { Reading(5, 3, 4, 1, 2, 3), "d/M/y", "4/3/5" },
        { when, "%", std::nullopt },
        { when, "'unclosed", std::nullopt },
        { when, "yyyy\\", std::nullopt },
        { when, "fffffffff", std::nullopt },
        { when, "q", std::nullopt },
        { when, "K", std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(DateUtil::ToString(c.fields, c.format), c.text);
    }
}

TEST(DateUtilTest, OffsetsComeFromTheZoneOfTheReading)
{
    ScopedTimeZone zone("Europe/Berlin");
    // A reading of unspecified kind takes the offset that Berlin has on that date, one hour in
    // winter and two in summer. A reading marked as UTC ignores the zone.
    EXPECT_EQ(DateUtil::ToString(Reading(2026, 12, 26, 9, 0, 0), "zzz|zz|z"), "+01:00|+01|+1");
    EXPECT_EQ(DateUtil::ToString(Reading(2026, 7, 1, 9, 0, 0), "zzz"), "+02:00");
    EXPECT_EQ(DateUtil::ToString(Reading(2026, 7, 1, 9, 0, 0, 0, DateUtil::Kind::Utc), "zzz"), "+00:00");
    // The universal full format moves a local reading to UTC first.
    EXPECT_EQ(DateUtil::ToString(Reading(2026, 7, 1, 1, 30, 0), "U"), "Tuesday, 30 June 2026 23:30:00");
    // Noon UTC is 13:00 in Berlin and 07:00 at five hours behind, so the three texts parsed below
    // must all give this one instant.
    const auto instant = *DateUtil::FromUtc({ 2026, 12, 26, 12, 0, 0 });
    EXPECT_EQ(DateUtil::GetDateString(instant, "o"), "2026-12-26T13:00:00.0000000+01:00");
    EXPECT_EQ(DateUtil::ParseExact("2026-12-26T13:00:00+01:00", "yyyy-MM-dd'T'HH:mm:sszzz"), instant);
    EXPECT_EQ(DateUtil::ParseExact("2026-12-26 07:00:00 -0500", "yyyy-MM-dd HH:mm:ss zzz"), instant);
    EXPECT_EQ(DateUtil::ParseExact("2026-12-26T12:00:00Z", "yyyy-MM-dd'T'HH:mm:ssK"), instant);
    {
        // A refused format yields an empty text and a log line, since the plain string returned
        // has no other way to report failure.
        engine::LogCapture log;
        EXPECT_EQ(DateUtil::GetDateString(instant, "%"), "");
        EXPECT_NE(log.Text().find("not a date format"), std::string::npos);
    }
}

// Expected results: what a .NET runtime (Mono) reads with ParseExact, the invariant culture and
// no style options; none where it refuses the text.
TEST(DateUtilTest, ParsesExactlyAsTheRuntimeDoes)
{
    struct Case {
        const char* text;
        const char* format;
        std::optional<std::string> reading; // yyyy-MM-dd HH:mm:ss.fffffff
    };
    // The fraction letters differ in strictness. "fff" demands three digits, so ".12" is refused,
    // while "FFF" takes fewer, none, or even a bare point. Years of one or two digits are placed
    // in a century: 50 becomes 1950 and 5 becomes 2005.
    const Case cases[] = {
        { "2026-1-5 9:5:7", "yyyy-M-d H:m:s", "2026-01-05 09:05:07.0000000" }, // single letters: one digit or two
        { "2026-01-05 09:05:07", "yyyy-M-d H:m:s", "2026-01-05 09:05:07.0000000" },
        { "2026-1-5", "yyyy-MM-dd", std::nullopt }, // double letters: two digits
        { "123/1/2026", "d/M/yyyy", std::nullopt },
        { "0001-01-01 00:00:00", "yyyy-MM-dd HH:mm:ss", "0001-01-01 00:00:00.0000000" },
        { "9999-12-31 23:59:59", "yyyy-MM-dd HH:mm:ss", "9999-12-31 23:59:59.0000000" },
        { "1600-02-29", "yyyy-MM-dd", "1600-02-29 00:00:00.0000000" },
        { "1900-02-29", "yyyy-MM-dd", std::nullopt },
        { "2026-12-26 24:00:00", "yyyy-MM-dd HH:mm:ss", std::nullopt },
        { "sat, 26 DEC 2026", "ddd, dd MMM yyyy", "2026-12-26 00:00:00.0000000" }, // names in any case
        { "Mon, 26 Dec 2026", "ddd, dd MMM yyyy", std::nullopt }, // the day name must fit the date
        { "Saturday 26 December 2026", "dddd dd MMMM yyyy", "2026-12-26 00:00:00.0000000" },
        { "1 jan 50", "d MMM yy", "1950-01-01 00:00:00.0000000" },
        { "7 1 5", "d M y", "2005-01-07 00:00:00.0000000" },
        { "13:30 PM", "h:mm tt", std::nullopt },
        { "13:30 AM", "H:mm tt", std::nullopt },
        { "2026-12-26T10:00:00.12", "yyyy-MM-dd'T'HH:mm:ss.fff", std::nullopt },
        { "2026-12-26T10:00:00.1234567", "yyyy-MM-dd'T'HH:mm:ss.fffffff", "2026-12-26 10:00:00.1234567" },
        { "2026-12-26T10:00:00", "yyyy-MM-dd'T'HH:mm:ss.FFF", "2026-12-26 10:00:00.0000000" },
        { "2026-12-26T10:00:00.5", "yyyy-MM-dd'T'HH:mm:ss.FFF", "2026-12-26 10:00:00.5000000" },
        { "2026-12-26 10:00:00.", "yyyy-MM-dd HH:mm:ss.FFF", "2026-12-26 10:00:00.0000000" },
        { "date: 2026", "'Date:' yyyy", std::nullopt }, // quoted literals match exactly
        { "2026 ", "yyyy", std::nullopt },
        { "Sat, 26 Dec 2026 10:00:00 GMT", "r", "2026-12-26 10:00:00.0000000" },
        { "2026-12-26 10:00:00Z", "u", "2026-12-26 10:00:00.0000000" },
        { "A.D. 2026", "g yyyy", "2026-01-01 00:00:00.0000000" },
        { "2026-02-30", "yyyy-MM-dd", std::nullopt },
        { "99999-01-01", "yyyyy-MM-dd", std::nullopt },
        { "0000-01-01", "yyyy-MM-dd", std::nullopt },
        { "12 11", "MM M", std::nullopt }, // one field read twice must agree
        { "20261226", "yyyyMMdd", "2026-12-26 00:00:00.0000000" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.format);
        auto fields = DateUtil::ParseExactFields(c.text, c.format);
        // Stops the test on a mismatch, so that below this point fields and reading are either
        // both present or both absent.
        ASSERT_EQ(fields.has_value(), c.reading.has_value());
        if (fields) {
            // Some formats may mark the reading with a kind. Clearing it leaves only the calendar
            // fields to compare.
            fields->kind = DateUtil::Kind::Unspecified;
            EXPECT_EQ(DateUtil::ToString(*fields, "yyyy-MM-dd HH:mm:ss.fffffff"), c.reading);
        }
    }
    // Twelve-hour readings with only a time take today's date.
    auto evening = DateUtil::ParseExactFields("10:30 PM", "hh:mm tt");
    ASSERT_TRUE(evening);
    // PM adds twelve to hours 1 to 11, so 10 becomes 22.
    EXPECT_EQ(evening->hour, 22);
    // Twelve in the morning is hour 0, not 12, and the marker is accepted in lower case.
    EXPECT_EQ(DateUtil::ParseExactFields("12:30 am", "hh:mm tt")->hour, 0);
    EXPECT_EQ(DateUtil::ParseExactFields("1:30 P", "h:mm t")->hour, 13);
}
