#include "foundation/DateUtil.h"

#include "foundation/Log.h"

#include <cctype>
#include <climits>
#include <ctime>
#include <vector>

namespace BaseFramework {

namespace {

using namespace std::chrono;

constexpr LogTag::Named kGetDateTimeTag { "GetDateTime" };

DateUtil::Fields FromTm(const std::tm& tm, int ticks, DateUtil::Kind kind)
{
    return { tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ticks / 10000, tm.tm_wday,
        static_cast<int>(tm.tm_gmtoff / 60), ticks % 10000, kind };
}

std::tm ToTm(const DateUtil::Fields& fields)
{
    std::tm tm {};
    tm.tm_year = fields.year - 1900;
    tm.tm_mon = fields.month - 1;
    tm.tm_mday = fields.day;
    tm.tm_hour = fields.hour;
    tm.tm_min = fields.minute;
    tm.tm_sec = fields.second;
    // A negative value makes mktime work out whether daylight saving applies; 0 would force
    // standard time and shift summer dates by an hour.
    tm.tm_isdst = -1;
    return tm;
}

// The clock counts nanoseconds in 64 bits, about the years 1678 to 2262; a valid calendar date
// outside them has no instant, and converting it anyway would overflow into some other date.
std::optional<DateUtil::DateTime> FromSeconds(std::time_t seconds, int millisecond)
{
    // One second is held back at each end, so that adding a millisecond part of up to 999 cannot
    // overflow the clock's range.
    constexpr auto kLast = duration_cast<std::chrono::seconds>(DateUtil::DateTime::duration::max()).count() - 1;
    constexpr auto kFirst = duration_cast<std::chrono::seconds>(DateUtil::DateTime::duration::min()).count() + 1;
    if (seconds < kFirst || seconds > kLast)
        return std::nullopt;
    return system_clock::from_time_t(seconds) + milliseconds { millisecond };
}

using Ticks = duration<int64_t, std::ratio<1, 10'000'000>>;

// Whole seconds (floored) and the 100-ns ticks past them.
std::pair<std::time_t, int> Split(DateUtil::DateTime dateTime)
{
    auto ticks = floor<Ticks>(dateTime.time_since_epoch()).count();
    auto seconds = ticks / 10'000'000 - (ticks % 10'000'000 < 0 ? 1 : 0);
    return { static_cast<std::time_t>(seconds), static_cast<int>(ticks - seconds * 10'000'000) };
}

// Reads a run of ASCII digits at `pos` as an int; false when there is none or it overflows.
bool ReadNumber(std::string_view text, size_t begin, size_t end, int& value)
{
    if (begin >= end)
        return false;
    // The wider type holds the one step past INT_MAX before the check stops the loop. Callers must
    // have checked that the range holds digits only; on failure `value` is left as it was.
    int64_t result = 0;
    for (size_t i = begin; i < end; ++i) {
        result = result * 10 + (text[i] - '0');
        if (result > INT_MAX)
            return false;
    }
    value = static_cast<int>(result);
    return true;
}

}

int64_t DateUtil::CurrentTimeMillis(std::optional<DateTime> dateTime, bool)
{
    auto when = dateTime.value_or(system_clock::now());
    return duration_cast<milliseconds>(when.time_since_epoch()).count();
}

DateUtil::DateTime DateUtil::GetDateTime(const std::string& dateString, std::string_view format)
{
    if (dateString.empty())
        return defaultDateTime;
    auto text = FixDateString(dateString);
    Log::I(kGetDateTimeTag, "FixDateString:{0}", text);
    if (text.empty())
        return defaultDateTime;
    if (auto parsed = ParseExact(text, format))
        return *parsed;
    // A valid reading the clock cannot hold (before 1678 or after 2262) is told apart from a bad text.
    const char* reason = ParseExactFields(text, format) ? "the date lies outside the clock's years 1678 to 2262"
                                                        : "the text does not hold a valid date in this format";
    Log::I(kGetDateTimeTag, "ParseExact {0}: {1}:{2}", std::string(format), "InvariantCulture", reason);
    return defaultDateTime;
}

std::string DateUtil::GetDateString(DateTime dateTime, std::string_view format)
{
    auto text = ToString(ToLocal(dateTime), format.empty() ? defaultDateFormat : format);
    if (!text)
        Log::E(LogTag::Named { "GetDateString" }, "\"{0}\" is not a date format", std::string(format));
    return text.value_or("");
}

std::optional<DateUtil::DateTime> DateUtil::ParseExact(std::string_view text, std::string_view format)
{
    auto fields = ParseExactFields(text, format);
    if (!fields)
        return std::nullopt;
    if (fields->kind == Kind::Unspecified)
        return FromLocal(*fields);
    auto instant = FromUtc(*fields);
    if (!instant)
        return std::nullopt;
    return *instant - minutes { fields->utcOffsetMinutes };
}

std::optional<DateUtil::TimeInfo> DateUtil::getTimeInfoFromString(std::string_view strTime, int& count)
{
    count = 0;
    if (strTime.empty())
        return std::nullopt;
    // Numbers the text does not supply stay zero, which lets FixDateString print a date without a
    // time as midnight.
    TimeInfo numbers {};
    for (size_t i = 0; i < strTime.size() && count < 7;) {
        if (!std::isdigit(static_cast<unsigned char>(strTime[i]))) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < strTime.size() && std::isdigit(static_cast<unsigned char>(strTime[end])))
            ++end;
        size_t length = end - i;
        bool reachesEnd = end == strTime.size();
        // Only the first run can be compact. Runs after it continue the count, so "20200105 12:30"
        // yields 2020, 1, 5, 12 and 30.
        if (count == 0 && length >= 8 && length <= 17) {
            // A compact date: yyyyMMdd, then optionally HH, mm, ss and fff.
            ReadNumber(strTime, i, i + 4, numbers[0]);
            ReadNumber(strTime, i + 4, i + 6, numbers[1]);
            ReadNumber(strTime, i + 6, i + 8, numbers[2]);
            count = 3;
            // Takes two digits per field while a full pair remains: with 12 digits, hour and
            // minute are read and count ends at 5. An odd digit left over is ignored.
            for (size_t field = 3, at = 8; field < 6 && length >= at + 2; ++field, at += 2) {
                ReadNumber(strTime, i + at, i + at + 2, numbers[field]);
                count = static_cast<int>(field) + 1;
            }
            if (length == 17) {
                ReadNumber(strTime, i + 14, i + 17, numbers[6]);
                count = 7;
            }
        } else {
            // Later numbers have at most four digits, except a last one that ends the text.
            if (count > 0 && length > 4 && !reachesEnd)
                return std::nullopt;
            // A run too long for an int rejects the whole text. The loop's limit of seven keeps
            // the index inside the array.
            if (!ReadNumber(strTime, i, end, numbers[static_cast<size_t>(count)]))
                return std::nullopt;
            ++count;
        }
        i = end;
    }
    // A date needs at least year, month and day. Month and day ranges are not checked here;
    // ParseExact does that, and its time limits are stricter too.
    if (count < 3 || numbers[3] > 24 || numbers[4] > 60 || numbers[5] > 60)
        return std::nullopt;
    return numbers;
}

std::string DateUtil::FixDateString(const std::string& dateString)
{
    int count = 0;
    auto numbers = getTimeInfoFromString(dateString, count);
    if (!numbers)
        return "";
    if (count > 5)
        return dateString;
    const auto& n = *numbers;
    // "2020/1/5 7:30" holds five numbers and becomes "2020-01-05 07:30:00".
    return StringExtension::Format("{0:D4}-{1:D2}-{2:D2} {3:D2}:{4:D2}:{5:D2}", n[0], n[1], n[2], n[3], n[4], n[5]);
}

std::chrono::seconds DateUtil::GetTimeSpan(const std::string& text)
{
    int parts[3] = {};
    size_t begin = 0;
    for (int index = 0; index < 3; ++index) {
        // The last piece takes all the remaining text, so a third colon ends up in it and fails
        // the digit check.
        size_t end = index < 2 ? text.find(':', begin) : text.size();
        if (end == std::string::npos)
            return seconds { 0 };
        auto piece = std::string_view(text).substr(begin, end - begin);
        while (!piece.empty() && piece.front() == ' ')
            piece.remove_prefix(1);
        while (!piece.empty() && piece.back() == ' ')
            piece.remove_suffix(1);
        // A sign applies to its own piece only: "-1:30:0" is -3600 + 1800, or -1800 seconds.
        bool negative = !piece.empty() && piece.front() == '-';
        if (negative)
            piece.remove_prefix(1);
        for (char c : piece)
            if (!std::isdigit(static_cast<unsigned char>(c)))
                return seconds { 0 };
        // This also refuses an empty piece, as in "1::5". Sizes are not limited, so "0:90:0" is
        // 5400 seconds.
        if (!ReadNumber(piece, 0, piece.size(), parts[index]))
            return seconds { 0 };
        if (negative)
            parts[index] = -parts[index];
        begin = end + 1;
    }
    return hours { parts[0] } + minutes { parts[1] } + seconds { parts[2] };
}

std::string DateUtil::GetTimeSpanString(std::chrono::seconds span)
{
    auto total = span.count();
    // Whole days drop out: 90061 seconds is 25 hours, 1 minute and 1 second, and prints as
    // "01:01:01".
    auto hoursOfDay = (total / 3600) % 24;
    auto minutesPart = (total / 60) % 60;
    auto secondsPart = total % 60;
    return StringExtension::Format("{0:00}:{1:00}:{2:00}", hoursOfDay, minutesPart, secondsPart);
}

bool DateUtil::IsToday(DateTime des, std::optional<DateTime> res)
{
    auto a = ToLocal(des);
    auto b = ToLocal(res.value_or(system_clock::now()));
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

bool DateUtil::IsYesterday(DateTime des, std::optional<DateTime> res)
{
    // Counts calendar dates rather than elapsed hours, so 23:59 is yesterday two minutes later.
    return DateDayDiff(des, res.value_or(system_clock::now())) == 1;
}

int DateUtil::DateDayDiff(DateTime startDateTime, DateTime endDateTime)
{
    // Numbers the local dates as plain calendar days. Subtracting the instants instead would
    // miscount around clock changes, where a local day can last 23 or 25 hours.
    auto dayNumber = [](const Fields& f) {
        return sys_days(
            year { f.year } / month { static_cast<unsigned>(f.month) } / day { static_cast<unsigned>(f.day) })
            .time_since_epoch()
            .count();
    };
    return static_cast<int>(dayNumber(ToLocal(endDateTime)) - dayNumber(ToLocal(startDateTime)));
}

DateUtil::Fields DateUtil::ToLocal(DateTime dateTime)
{
    auto [seconds, ticks] = Split(dateTime);
    std::tm tm {};
    localtime_r(&seconds, &tm);
    return FromTm(tm, ticks, Kind::Local);
}

DateUtil::Fields DateUtil::ToUtc(DateTime dateTime)
{
    auto [seconds, ticks] = Split(dateTime);
    std::tm tm {};
    gmtime_r(&seconds, &tm);
    return FromTm(tm, ticks, Kind::Utc);
}

std::optional<DateUtil::DateTime> DateUtil::FromLocal(const Fields& fields)
{
    if (!IsValidDate(fields.year, fields.month, fields.day))
        return std::nullopt;
    std::tm tm = ToTm(fields);
    auto instant = FromSeconds(std::mktime(&tm), fields.millisecond);
    return instant ? std::optional(*instant + Ticks { fields.tick }) : std::nullopt;
}

std::optional<DateUtil::DateTime> DateUtil::FromUtc(const Fields& fields)
{
    if (!IsValidDate(fields.year, fields.month, fields.day))
        return std::nullopt;
    std::tm tm = ToTm(fields);
    auto instant = FromSeconds(timegm(&tm), fields.millisecond);
    return instant ? std::optional(*instant + Ticks { fields.tick }) : std::nullopt;
}

bool DateUtil::IsValidDate(int yearValue, int monthValue, int dayValue)
{
    // Zero and negative values must be turned away before the casts to unsigned below.
    if (yearValue < 1 || yearValue > 9999 || monthValue < 1 || monthValue > 12 || dayValue < 1)
        return false;
    // ok() knows month lengths and leap years: 2024-02-29 passes, 2023-02-29 does not.
    return year_month_day {
        year { yearValue }, month { static_cast<unsigned>(monthValue) }, day { static_cast<unsigned>(dayValue) }
    }.ok();
}

}
