// Date texts as the invariant culture writes and reads them: the standard one-letter formats
// and the custom patterns of day, month, year, hour, minute, second, fraction, era, AM/PM and
// offset fields, quoted literals and escapes.
#include "foundation/DateUtil.h"

#include <array>
#include <cctype>
#include <climits>
#include <ctime>

namespace BaseFramework {

namespace {

using namespace std::chrono;

constexpr std::array<std::string_view, 7> kDayNames { "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday",
    "Friday", "Saturday" };
constexpr std::array<std::string_view, 7> kDayAbbreviations { "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat" };
constexpr std::array<std::string_view, 12> kMonthNames { "January", "February", "March", "April", "May", "June",
    "July", "August", "September", "October", "November", "December" };
constexpr std::array<std::string_view, 12> kMonthAbbreviations { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul",
    "Aug", "Sep", "Oct", "Nov", "Dec" };

// The invariant culture's patterns behind the standard formats; none for a letter that is not one.
std::optional<std::string_view> StandardPattern(char letter)
{
    switch (letter) {
    case 'd':
        return "MM/dd/yyyy";
    case 'D':
        return "dddd, dd MMMM yyyy";
    case 'f':
        return "dddd, dd MMMM yyyy HH:mm";
    case 'F':
    case 'U':
        return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'g':
        return "MM/dd/yyyy HH:mm";
    case 'G':
        return "MM/dd/yyyy HH:mm:ss";
    case 'm':
    case 'M':
        return "MMMM dd";
    case 'o':
    case 'O':
        return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
    case 'r':
    case 'R':
        return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    case 's':
        return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 't':
        return "HH:mm";
    case 'T':
        return "HH:mm:ss";
    case 'u':
        return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'y':
    case 'Y':
        return "yyyy MMMM";
    default:
        return std::nullopt;
    }
}

int Weekday(int y, int m, int d)
{
    return static_cast<int>(
        weekday { sys_days { year { y } / month { static_cast<unsigned>(m) } / day { static_cast<unsigned>(d) } } }
            .c_encoding());
}

int RunLength(std::string_view format, size_t at)
{
    size_t end = at;
    while (end < format.size() && format[end] == format[at])
        ++end;
    return static_cast<int>(end - at);
}

void AppendDigits(std::string& out, long long value, int width)
{
    auto digits = std::to_string(value < 0 ? -value : value);
    if (value < 0)
        out.push_back('-');
    if (static_cast<int>(digits.size()) < width)
        out.append(static_cast<size_t>(width) - digits.size(), '0');
    out += digits;
}

// The fields shifted by whole minutes, on the proleptic calendar (any year).
DateUtil::Fields AddMinutes(DateUtil::Fields f, int minutes)
{
    const auto days = sys_days { year { f.year } / month { static_cast<unsigned>(f.month) }
        / day { static_cast<unsigned>(f.day) } };
    const auto total = duration_cast<std::chrono::minutes>(days.time_since_epoch()) + hours { f.hour }
        + std::chrono::minutes { f.minute + minutes };
    const auto newDays = floor<std::chrono::days>(total);
    const year_month_day ymd { sys_days { newDays } };
    const auto rest = total - newDays;
    f.year = static_cast<int>(ymd.year());
    f.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    f.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    f.hour = static_cast<int>(rest.count() / 60);
    f.minute = static_cast<int>(rest.count() % 60);
    return f;
}

// The offset from UTC the fields' clock reading has: none for UTC, the kept one for local
// time, the device zone's at that reading otherwise (its current one beyond the clock's range).
int OffsetMinutes(const DateUtil::Fields& f)
{
    if (f.kind == DateUtil::Kind::Utc)
        return 0;
    if (f.kind == DateUtil::Kind::Local)
        return f.utcOffsetMinutes;
    if (auto instant = DateUtil::FromLocal(f))
        return DateUtil::ToLocal(*instant).utcOffsetMinutes;
    return DateUtil::ToLocal(system_clock::now()).utcOffsetMinutes;
}

void AppendOffset(std::string& out, int minutes, int width)
{
    out.push_back(minutes < 0 ? '-' : '+');
    minutes = std::abs(minutes);
    AppendDigits(out, minutes / 60, width <= 1 ? 1 : 2);
    if (width >= 3) {
        out.push_back(':');
        AppendDigits(out, minutes % 60, 2);
    }
}

// A quoted literal starting after its quote, backslash escapes inside; false when unclosed.
bool ReadQuoted(std::string_view format, size_t& i, char quote, std::string& out)
{
    while (i < format.size()) {
        const char c = format[i++];
        if (c == quote)
            return true;
        if (c == '\\') {
            if (i >= format.size())
                return false;
            out.push_back(format[i++]);
        } else {
            out.push_back(c);
        }
    }
    return false;
}

bool FormatCustom(const DateUtil::Fields& f, std::string_view format, std::string& out)
{
    const long long fraction = f.millisecond * 10000LL + f.tick;
    for (size_t i = 0; i < format.size();) {
        const char c = format[i];
        int length = 1;
        switch (c) {
        case 'g':
            length = RunLength(format, i);
            out += "A.D.";
            break;
        case 'h':
        case 'H':
        case 'm':
        case 's': {
            length = RunLength(format, i);
            const int twelve = f.hour % 12 == 0 ? 12 : f.hour % 12;
            AppendDigits(out, c == 'h' ? twelve : c == 'H' ? f.hour : c == 'm' ? f.minute : f.second, std::min(length, 2));
            break;
        }
        case 'f':
        case 'F': {
            length = RunLength(format, i);
            if (length > 7)
                return false;
            long long value = fraction;
            for (int k = length; k < 7; ++k)
                value /= 10;
            int digits = length;
            if (c == 'F')
                for (; digits > 0 && value % 10 == 0; --digits)
                    value /= 10;
            if (digits > 0)
                AppendDigits(out, value, digits);
            else if (c == 'F' && !out.empty() && out.back() == '.')
                out.pop_back(); // no fraction, so no point before it either
            break;
        }
        case 't':
            length = RunLength(format, i);
            out += length == 1 ? (f.hour < 12 ? "A" : "P") : (f.hour < 12 ? "AM" : "PM");
            break;
        case 'd':
            length = RunLength(format, i);
            if (length <= 2)
                AppendDigits(out, f.day, length);
            else
                out += (length == 3 ? kDayAbbreviations : kDayNames)[static_cast<size_t>(Weekday(f.year, f.month, f.day))];
            break;
        case 'M':
            length = RunLength(format, i);
            if (length <= 2)
                AppendDigits(out, f.month, length);
            else
                out += (length == 3 ? kMonthAbbreviations : kMonthNames)[static_cast<size_t>(f.month - 1)];
            break;
        case 'y':
            length = RunLength(format, i);
            AppendDigits(out, length <= 2 ? f.year % 100 : f.year, length);
            break;
        case 'z':
            length = RunLength(format, i);
            AppendOffset(out, OffsetMinutes(f), length);
            break;
        case 'K':
            if (f.kind == DateUtil::Kind::Utc)
                out.push_back('Z');
            else if (f.kind == DateUtil::Kind::Local)
                AppendOffset(out, f.utcOffsetMinutes, 3);
            break;
        case ':':
        case '/':
            out.push_back(c);
            break;
        case '\'':
        case '"': {
            size_t at = i + 1;
            if (!ReadQuoted(format, at, c, out))
                return false;
            length = static_cast<int>(at - i);
            break;
        }
        case '%':
            // "%d": one field letter on its own, which would otherwise read as a standard format.
            if (i + 1 >= format.size() || format[i + 1] == '%')
                return false;
            if (!FormatCustom(f, format.substr(i + 1, 1), out))
                return false;
            length = 2;
            break;
        case '\\':
            if (i + 1 >= format.size())
                return false;
            out.push_back(format[i + 1]);
            length = 2;
            break;
        default:
            out.push_back(c);
            break;
        }
        i += static_cast<size_t>(length);
    }
    return true;
}

// A cursor over the parsed text.
class Reader {
public:
    explicit Reader(std::string_view text)
        : _text(text)
    { }
    bool AtEnd() const { return _pos >= _text.size(); }
    size_t Pos() const { return _pos; }
    bool Char(char c)
    {
        if (AtEnd() || _text[_pos] != c)
            return false;
        ++_pos;
        return true;
    }
    // Between `least` and `most` ASCII digits, as many as there are.
    bool Digits(int least, int most, int& value)
    {
        int count = 0;
        long long result = 0;
        while (count < most && !AtEnd() && std::isdigit(static_cast<unsigned char>(_text[_pos]))) {
            // A field of many digits ("yyyyyyyyyy...") saturates instead of overflowing; it is out
            // of range for every field anyway.
            result = std::min<long long>(result * 10 + (_text[_pos++] - '0'), INT_MAX);
            ++count;
        }
        value = static_cast<int>(std::min<long long>(result, INT_MAX));
        return count >= least;
    }
    // The longest of the names (any case) at the cursor, as its index.
    template <size_t N> bool Name(const std::array<std::string_view, N>& names, int& index)
    {
        size_t best = 0;
        for (size_t k = 0; k < N; ++k) {
            const auto name = names[k];
            if (name.size() <= best || _text.size() - _pos < name.size())
                continue;
            bool same = true;
            for (size_t j = 0; j < name.size() && same; ++j)
                same = std::tolower(static_cast<unsigned char>(_text[_pos + j]))
                    == std::tolower(static_cast<unsigned char>(name[j]));
            if (same) {
                best = name.size();
                index = static_cast<int>(k);
            }
        }
        _pos += best;
        return best > 0;
    }
    bool WordIgnoreCase(std::string_view word)
    {
        if (_text.size() - _pos < word.size())
            return false;
        for (size_t j = 0; j < word.size(); ++j)
            if (std::toupper(static_cast<unsigned char>(_text[_pos + j])) != word[j])
                return false;
        _pos += word.size();
        return true;
    }
    // "+h", "+hh" (width 1, 2) or "+h:mm", "+hhmm" (width 3 and up); minutes east of UTC.
    bool Offset(int width, int& minutes)
    {
        const bool negative = !AtEnd() && _text[_pos] == '-';
        if (!Char('+') && !Char('-'))
            return false;
        int hoursPart = 0, minutesPart = 0;
        if (width <= 2) {
            if (!Digits(width == 1 ? 1 : 2, 2, hoursPart))
                return false;
        } else {
            if (!Digits(1, 2, hoursPart))
                return false;
            Char(':');
            if (!Digits(2, 2, minutesPart))
                return false;
        }
        if (hoursPart > 14 || minutesPart >= 60)
            return false;
        minutes = (hoursPart * 60 + minutesPart) * (negative ? -1 : 1);
        return true;
    }

private:
    std::string_view _text;
    size_t _pos = 0;
};

// What a parse has read so far; -1 for a field not in the text.
struct Parsed {
    int year = -1, month = -1, day = -1, hour = -1, minute = -1, second = -1;
    long long fraction = -1; // ticks
    int weekday = -1;
    int meridiem = -1; // 0 AM, 1 PM
    bool twelveHour = false;
    std::optional<int> offset;
    bool utc = false;
};

// A field read twice must read the same.
bool Set(int& field, int value)
{
    if (field != -1 && field != value)
        return false;
    field = value;
    return true;
}

bool ParseCustom(Reader& in, std::string_view format, Parsed& p)
{
    for (size_t i = 0; i < format.size();) {
        const char c = format[i];
        int length = 1;
        int value = 0;
        switch (c) {
        case 'y':
            length = RunLength(format, i);
            if (!in.Digits(length == 1 ? 1 : length, length == 1 ? 2 : length, value))
                return false;
            if (length <= 2)
                value += value + 2000 <= 2049 ? 2000 : 1900; // two-digit years end in 2049
            if (!Set(p.year, value))
                return false;
            break;
        case 'M':
            length = RunLength(format, i);
            if (length <= 2) {
                if (!in.Digits(length == 1 ? 1 : 2, 2, value))
                    return false;
            } else {
                if (!in.Name(length == 3 ? kMonthAbbreviations : kMonthNames, value))
                    return false;
                ++value;
            }
            if (!Set(p.month, value))
                return false;
            break;
        case 'd':
            length = RunLength(format, i);
            if (length <= 2) {
                if (!in.Digits(length == 1 ? 1 : 2, 2, value) || !Set(p.day, value))
                    return false;
            } else if (!in.Name(length == 3 ? kDayAbbreviations : kDayNames, value) || !Set(p.weekday, value)) {
                return false;
            }
            break;
        case 'h':
        case 'H':
        case 'm':
        case 's': {
            length = RunLength(format, i);
            if (!in.Digits(length == 1 ? 1 : 2, 2, value))
                return false;
            int& field = c == 'm' ? p.minute : c == 's' ? p.second : p.hour;
            if (!Set(field, value))
                return false;
            if (c == 'h')
                p.twelveHour = true;
            break;
        }
        case 'f':
        case 'F': {
            length = RunLength(format, i);
            if (length > 7)
                return false;
            const size_t start = in.Pos();
            in.Digits(0, length, value);
            const int read = static_cast<int>(in.Pos() - start);
            if (c == 'f' && read != length)
                return false;
            long long ticks = value;
            for (int k = read; k < 7; ++k)
                ticks *= 10;
            p.fraction = ticks;
            break;
        }
        case 't': {
            length = RunLength(format, i);
            int meridiem = -1;
            if (length == 1) {
                if (in.Char('A'))
                    meridiem = 0;
                else if (in.Char('P'))
                    meridiem = 1;
            } else if (in.WordIgnoreCase("AM")) {
                meridiem = 0;
            } else if (in.WordIgnoreCase("PM")) {
                meridiem = 1;
            }
            if (meridiem < 0 || !Set(p.meridiem, meridiem))
                return false;
            break;
        }
        case 'z': {
            length = RunLength(format, i);
            if (!in.Offset(length, value))
                return false;
            p.offset = value;
            break;
        }
        case 'K':
            if (in.Char('Z')) {
                p.utc = true;
                p.offset = 0;
            } else if (in.Offset(3, value)) {
                p.offset = value;
            }
            break;
        case 'g':
            length = RunLength(format, i);
            if (!in.WordIgnoreCase("A.D.") && !in.WordIgnoreCase("AD"))
                return false;
            break;
        case '\'':
        case '"': {
            std::string literal;
            size_t at = i + 1;
            if (!ReadQuoted(format, at, c, literal))
                return false;
            for (char l : literal)
                if (!in.Char(l))
                    return false;
            length = static_cast<int>(at - i);
            break;
        }
        case '%':
            if (i + 1 >= format.size() || format[i + 1] == '%' || !ParseCustom(in, format.substr(i + 1, 1), p))
                return false;
            length = 2;
            break;
        case '\\':
            if (i + 1 >= format.size() || !in.Char(format[i + 1]))
                return false;
            length = 2;
            break;
        case '.':
            // ".FFF" stands for an optional fraction: without the point the text has none.
            if (!in.Char('.')) {
                if (i + 1 < format.size() && format[i + 1] == 'F') {
                    length = 1 + RunLength(format, i + 1);
                    break;
                }
                return false;
            }
            break;
        default:
            if (!in.Char(c))
                return false;
            break;
        }
        i += static_cast<size_t>(length);
    }
    return true;
}

}

std::optional<std::string> DateUtil::ToString(const Fields& fields, std::string_view format)
{
    if (!IsValidDate(fields.year, fields.month, fields.day) || fields.hour < 0 || fields.hour > 23
        || fields.minute < 0 || fields.minute > 59 || fields.second < 0 || fields.second > 59
        || fields.millisecond < 0 || fields.millisecond > 999 || fields.tick < 0 || fields.tick > 9999)
        return std::nullopt;
    Fields f = fields;
    if (format.empty())
        format = "G";
    if (format.size() == 1) {
        const auto pattern = StandardPattern(format[0]);
        if (!pattern)
            return std::nullopt;
        if (format[0] == 'U' && f.kind != Kind::Utc) {
            // Universal full date: the clock reading moved to UTC first.
            f = AddMinutes(f, -OffsetMinutes(f));
            if (f.year < 1 || f.year > 9999)
                return std::nullopt;
            f.kind = Kind::Utc;
        }
        format = *pattern;
    }
    std::string out;
    out.reserve(format.size() + 16);
    if (!FormatCustom(f, format, out))
        return std::nullopt;
    return out;
}

std::optional<DateUtil::Fields> DateUtil::ParseExactFields(std::string_view text, std::string_view format)
{
    if (format.empty())
        return std::nullopt;
    if (format.size() == 1) {
        const auto pattern = StandardPattern(format[0]);
        if (!pattern)
            return std::nullopt;
        format = *pattern;
    }
    Parsed p;
    Reader in(text);
    if (!ParseCustom(in, format, p) || !in.AtEnd())
        return std::nullopt;

    // Missing date parts come from today when the year is missing, else from the first day.
    Fields f;
    if (p.year == -1 || p.month == -1 || p.day == -1) {
        const auto today = ToLocal(system_clock::now());
        if (p.year == -1 && p.month == -1 && p.day == -1) {
            p.year = today.year;
            p.month = today.month;
            p.day = today.day;
        } else {
            if (p.year == -1)
                p.year = today.year;
            if (p.month == -1)
                p.month = 1;
            if (p.day == -1)
                p.day = 1;
        }
    }
    int hour = p.hour == -1 ? 0 : p.hour;
    if (p.twelveHour) {
        if (hour > 12)
            return std::nullopt;
        if (p.meridiem == 1)
            hour = hour == 12 ? 12 : hour + 12;
        else if (hour == 12)
            hour = 0;
    } else if (p.meridiem != -1 && p.hour != -1 && (p.meridiem == 0) != (hour < 12)) {
        return std::nullopt;
    }
    f.year = p.year;
    f.month = p.month;
    f.day = p.day;
    f.hour = hour;
    f.minute = p.minute == -1 ? 0 : p.minute;
    f.second = p.second == -1 ? 0 : p.second;
    const long long fraction = p.fraction == -1 ? 0 : p.fraction;
    f.millisecond = static_cast<int>(fraction / 10000);
    f.tick = static_cast<int>(fraction % 10000);
    if (!IsValidDate(f.year, f.month, f.day) || f.hour > 23 || f.minute > 59 || f.second > 59)
        return std::nullopt;
    f.weekday = Weekday(f.year, f.month, f.day);
    if (p.weekday != -1 && p.weekday != f.weekday)
        return std::nullopt; // the day name must fit the date
    if (p.utc) {
        f.kind = Kind::Utc;
    } else if (p.offset) {
        f.kind = Kind::Local;
        f.utcOffsetMinutes = *p.offset;
    }
    return f;
}

}
