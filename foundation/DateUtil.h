#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace BaseFramework {

// Dates as the player data stores them: local wall-clock text "yyyy-MM-dd HH:mm:ss", with
// 1970-01-01 00:00:00 UTC (the epoch) standing for "no date". A DateTime is an instant; it is
// shown, parsed and split into calendar days in the device's time zone.
//
// Formats are the standard and custom date formats of the invariant culture (see ToString).
// Parsing is exact: every field of the format present and in range. A DateTime (the system
// clock, in nanoseconds) holds the years 1678 to 2262; readings of any year from 1 to 9999 are
// written and read as Fields.
class DateUtil {
public:
    using DateTime = std::chrono::system_clock::time_point;
    using TimeInfo = std::array<int, 7>; // year, month, day, hour, minute, second, fraction

    static constexpr std::string_view defaultDateFormat = "yyyy-MM-dd HH:mm:ss";
    static constexpr DateTime defaultDateTime {};

    // Milliseconds since the epoch of `dateTime`, or of now; `useUtc` changes nothing for an
    // instant and is kept for callers written against local and universal date kinds.
    static int64_t CurrentTimeMillis(std::optional<DateTime> dateTime = std::nullopt, bool useUtc = false);

    // defaultDateTime for an empty or unreadable text (logged, except for the empty text).
    static DateTime GetDateTime(const std::string& dateString, std::string_view format = defaultDateFormat);
    static std::string GetDateString(DateTime dateTime, std::string_view format = defaultDateFormat);
    // Exact parse; none when the text does not match or a field is out of range.
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view format);

    // Brings loosely written dates ("2020/1/5") to the default form: empty when the text holds
    // no valid date, unchanged when it holds more than five numbers.
    static std::string FixDateString(const std::string& dateString);
    // Up to seven numbers from the digit runs of the text, or none (see FixDateString).
    static std::optional<TimeInfo> getTimeInfoFromString(std::string_view strTime, int& count);

    // "H:m:s" as a span; zero for anything unreadable.
    static std::chrono::seconds GetTimeSpan(const std::string& text);
    // "hh:mm:ss" of the span's hours within its day, minutes and seconds.
    static std::string GetTimeSpanString(std::chrono::seconds span);

    // Calendar comparisons in local time; `res` defaults to now.
    static bool IsToday(DateTime des, std::optional<DateTime> res = std::nullopt);
    static bool IsYesterday(DateTime des, std::optional<DateTime> res = std::nullopt);
    // Whole calendar days from the start's date to the end's (negative when the end is earlier).
    static int DateDayDiff(DateTime startDateTime, DateTime endDateTime);

    // What a calendar value's clock reading refers to, as a DateTime's kind does.
    enum class Kind { Unspecified, Utc, Local };
    // Calendar fields of an instant, in local time or in UTC; also any calendar value of the
    // years 1 to 9999, whether the clock can hold its instant or not.
    struct Fields {
        int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
        int weekday = 4; // 0 Sunday
        int utcOffsetMinutes = 0; // local time, or the offset a parsed text gave
        int tick = 0; // 100-ns units past the millisecond, 0 to 9999
        Kind kind = Kind::Unspecified;
    };
    // The fields written with a standard ("d", "o", "r" ...) or custom ("dddd, dd MMMM yyyy
    // HH':'mm") format, as the invariant culture writes them; none for a malformed format.
    static std::optional<std::string> ToString(const Fields& fields, std::string_view format);
    // The fields a text holds written exactly in a format (single letters take one or two
    // digits); none when it does not match or a field is out of range. A parsed "Z" gives the
    // kind Utc, a parsed offset the kind Local with that offset.
    static std::optional<Fields> ParseExactFields(std::string_view text, std::string_view format);
    static Fields ToLocal(DateTime dateTime);
    static Fields ToUtc(DateTime dateTime);
    // The instant of local or UTC calendar fields (weekday and offset ignored); none when out of range.
    static std::optional<DateTime> FromLocal(const Fields& fields);
    static std::optional<DateTime> FromUtc(const Fields& fields);
    static bool IsValidDate(int year, int month, int day);
};

}
