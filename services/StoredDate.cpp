/*
 * Converts between time points, local calendar fields and the stored text. Local breaks a time
 * point into fields with localtime_r, and Format and the day comparisons build on it. FromLocal
 * goes the other way through mktime, and Parse hands it only fields that it has checked.
 */
#include "services/StoredDate.h"

#include <cstdio>
#include <ctime>

namespace StoredDate {

namespace {

std::tm Local(TimePoint time)
{
    std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local {};
    localtime_r(&seconds, &local);
    return local;
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
long DaysFromCivil(int year, unsigned month, unsigned day)
{
    return std::chrono::sys_days(std::chrono::year(year) / std::chrono::month(month) / std::chrono::day(day))
        .time_since_epoch()
        .count();
}

long LocalDayNumber(TimePoint time)
{
    auto local = Local(time);
    return DaysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

}

std::string Format(TimePoint time)
{
    auto local = Local(time);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
        local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

std::optional<TimePoint> Parse(std::string_view text)
{
    int year, month, day, hour, minute, second;
    char tail;
    std::string copy(text);
    // The closing %c must find nothing: a complete text fills six fields, while one more character
    // fills a seventh and is refused.
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second, &tail)
        != 6)
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59 || hour < 0
        || minute < 0 || second < 0)
        return std::nullopt;
    auto date = std::chrono::year(year) / std::chrono::month(month) / std::chrono::day(day);
    // The 30th of February passes the range checks above; without this test mktime would roll it
    // into March.
    if (!date.ok())
        return std::nullopt;
    return FromLocal(year, month, day, hour, minute, second);
}

bool IsSameLocalDay(TimePoint a, TimePoint b) { return LocalDayNumber(a) == LocalDayNumber(b); }

int LocalDayDiff(TimePoint start, TimePoint end)
{
    // Subtracts dates, not durations: 23:59 to 00:01 the next day gives 1, and an end on an
    // earlier date gives a negative number.
    return static_cast<int>(LocalDayNumber(end) - LocalDayNumber(start));
}

int SecondOfMinute(TimePoint time) { return Local(time).tm_sec; }

TimePoint FromLocal(int year, int month, int day, int hour, int minute, int second)
{
    std::tm local {};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // Lets mktime work out whether daylight saving applies on that date; 0 would claim standard
    // time and move summer times by the daylight offset.
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

}
