/*
 * Exercises the date helpers from loose text to clock instant and back. FixDateString normalises a
 * text, the exact parse turns it into an instant, and GetDateString writes it out again; the tests
 * take these stages both singly and together. Where local time matters, a ScopedTimeZone pins
 * Berlin, so results do not depend on the machine. Texts that cannot be read are expected to give
 * defaultDateTime from GetDateTime, and nullopt from ParseExact.
 */
#include "foundation/DateUtil.h"

#include "engine/core/Debug.h"
#include "tests/foundation/ScopedTimeZone.h"

#include <gtest/gtest.h>

using BaseFramework::DateUtil;
using namespace std::chrono;

namespace {

// Dereferences the optional unchecked, so callers must pass a date that exists and that the clock
// can hold.
DateUtil::DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return *DateUtil::FromLocal({ y, mo, d, h, mi, s });
}

}

TEST(DateUtilTest, FixDateStringBringsLooseDatesToTheStoredForm)
{
    struct Case {
        const char* text;
        const char* fixed;
    };
    // Texts are judged by the numbers found in them. Three to five numbers are padded and
    // completed with zeros, six leave the text as it stands, and fewer than three give an empty
    // result.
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
    auto numbers = DateUtil::getTimeInfoFromString("20200105134510123", count);
    ASSERT_TRUE(numbers);
    EXPECT_EQ(count, 7);
    // The run of digits is cut into widths 4, 2, 2, 2, 2, 2 and 3, the last being milliseconds.
    EXPECT_EQ(*numbers, (DateUtil::TimeInfo { 2020, 1, 5, 13, 45, 10, 123 }));

    numbers = DateUtil::getTimeInfoFromString("202001051", count); // a ninth digit is ignored
    ASSERT_TRUE(numbers);
    EXPECT_EQ(count, 3);
}

TEST(DateUtilTest, StoredTextsReadBackAsTheSameLocalTime)
{
    ScopedTimeZone zone("Europe/Berlin");
    auto when = Local(2026, 12, 26, 9, 5, 7);
    EXPECT_EQ(DateUtil::GetDateString(when), "2026-12-26 09:05:07");
    EXPECT_EQ(DateUtil::GetDateTime("2026-12-26 09:05:07"), when);
    // The missing seconds are read as 0, which is 7 seconds before when.
    EXPECT_EQ(DateUtil::GetDateTime("2026/12/26 9:5"), when - seconds { 7 });
    EXPECT_EQ(duration_cast<hours>(when.time_since_epoch()).count() % 24, 8) << "09:05 in Berlin is 08:05 UTC";

    // The no-date value round-trips too, whatever the zone.
    EXPECT_EQ(DateUtil::GetDateTime(DateUtil::GetDateString(DateUtil::defaultDateTime)), DateUtil::defaultDateTime);
}

TEST(DateUtilTest, UnreadableTextsGiveTheNoDateValue)
{
    {
        engine::LogCapture log;
        EXPECT_EQ(DateUtil::GetDateTime(""), DateUtil::defaultDateTime);
        EXPECT_EQ(log.Text(), "") << "an empty text is not worth a log line";
    }
    // These fail at different points: hour 24 and 30 February pass the loose check but not the
    // calendar, the compact form stays unchanged and so lacks the stored layout, and the last has
    // no numbers.
    for (const char* text : { "2020-01-05 24:00:00", "2020-02-30 10:00:00", "20200105134510", "yesterday" }) {
        SCOPED_TRACE(text);
        EXPECT_EQ(DateUtil::GetDateTime(text), DateUtil::defaultDateTime);
    }
}

TEST(DateUtilTest, DatesBeyondTheClockHaveNoInstant)
{
    // Valid calendar dates whose instant the clock cannot hold read as no date, not as a wrapped one.
    for (const char* text : { "9999-12-31 23:59:59", "2263-01-01 00:00:00", "1600-01-01 00:00:00" }) {
        SCOPED_TRACE(text);
        EXPECT_EQ(DateUtil::ParseExact(text, DateUtil::defaultDateFormat), std::nullopt);
        EXPECT_EQ(DateUtil::GetDateTime(text), DateUtil::defaultDateTime);
    }
    EXPECT_EQ(DateUtil::FromUtc({ .year = 3000 }), std::nullopt);
    // A clock counting nanoseconds from 1970 in 64 bits ends during 2262, so 2261 is the last full
    // year that fits.
    auto lastYear = DateUtil::FromUtc({ .year = 2261, .month = 12, .day = 31 });
    ASSERT_TRUE(lastYear);
    EXPECT_EQ(DateUtil::ToUtc(*lastYear).year, 2261);
}

TEST(DateUtilTest, CalendarDaysAreCountedInLocalTime)
{
    ScopedTimeZone zone("Europe/Berlin");
    auto lateEvening = Local(2026, 3, 28, 23, 59);
    auto justAfterMidnight = Local(2026, 3, 29, 0, 1); // the night the clocks go forward
    // Only two minutes separate the instants, yet the date changes, so dividing the elapsed time
    // by 24 hours would give 0.
    EXPECT_EQ(DateUtil::DateDayDiff(lateEvening, justAfterMidnight), 1);
    EXPECT_EQ(DateUtil::DateDayDiff(justAfterMidnight, lateEvening), -1);
    EXPECT_EQ(DateUtil::DateDayDiff(Local(2026, 3, 29), Local(2026, 3, 29, 23, 59)), 0);
    // One day to 1 January, 31 for January and 28 for February make 60.
    EXPECT_EQ(DateUtil::DateDayDiff(Local(2025, 12, 31), Local(2026, 3, 1)), 60);

    EXPECT_TRUE(DateUtil::IsYesterday(lateEvening, justAfterMidnight));
    EXPECT_FALSE(DateUtil::IsToday(lateEvening, justAfterMidnight));
    EXPECT_TRUE(DateUtil::IsToday(justAfterMidnight, Local(2026, 3, 29, 22)));
}

TEST(DateUtilTest, TimeSpansAndMilliseconds)
{
    // Whole days are dropped from the text: 25 hours show as 01.
    EXPECT_EQ(DateUtil::GetTimeSpanString(hours { 25 } + minutes { 3 } + seconds { 4 }), "01:03:04");
    EXPECT_EQ(DateUtil::GetTimeSpanString(seconds { 59 }), "00:00:59");
    EXPECT_EQ(DateUtil::GetTimeSpan("1:02:03"), seconds { 3723 });
    for (const char* bad : { "", "1:2", "a:b:c", "1:2:3:4" }) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(DateUtil::GetTimeSpan(bad), seconds { 0 });
    }

    // The 123999 microseconds are cut down to 123 milliseconds, not rounded to 124.
    auto instant = DateUtil::DateTime {} + seconds { 1700000000 } + microseconds { 123999 };
    EXPECT_EQ(DateUtil::CurrentTimeMillis(instant), 1700000000123);
    EXPECT_EQ(DateUtil::CurrentTimeMillis(instant, true), 1700000000123);
}
