/*
 * Keeps a clock based on network time and converts between instants and HTTP or ISO 8601 date
 * texts. FetchNetTime passes the Date header of a web response through GMT2Local, and Succeed
 * stores the result with the engine's running time at that moment. From then on the time is that
 * result plus the running time since, without asking the network again. When realNetTime is off,
 * the device clock supplies the starting time. All calls share one State without a lock, so they
 * belong on one thread.
 */
#include "foundation/TimeUtil.h"

#include "engine/core/AsciiText.h"
#include "engine/core/Engine.h"
#include "engine/net/WebRequest.h"
#include "foundation/AppSetting.h"
#include "foundation/DateUtil.h"
#include "foundation/Log.h"

#include <array>
#include <cctype>

namespace BaseFramework {

namespace {

using namespace std::chrono;

constexpr LogTag::Named kTag { "TimeUtil" };
// Sunday must stay first: these indexes are compared with DateUtil's weekday and looked up by it.
constexpr std::array<const char*, 7> kDays { "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat" };
// Indexed from 0 while the date fields count months from 1, hence the + 1 when parsing and the - 1
// when writing.
constexpr std::array<const char*, 12> kMonths { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct",
    "Nov", "Dec" };

// The time and the running time belong together and are written as a pair; they mean something
// only once alreadyLoadNetTime is true.
struct State {
    bool alreadyLoadNetTime = false;
    TimeUtil::DateTime netTime {};
    float realtimeSinceGetNetTime = 0;
    bool isFectching = false;
};

State& GetState()
{
    static State state;
    return state;
}

float Realtime() { return engine::Engine::Current().GetRealtimeSinceStartup(); }

TimeUtil::DateTime Advanced(const State& state)
{
    // Needs a loaded time. One of 12:00:00 stored at 100 s reads 12:00:30.5 at 130.5 s; counting
    // in double keeps the half second.
    auto elapsed = duration<double>(Realtime() - state.realtimeSinceGetNetTime);
    return state.netTime + duration_cast<system_clock::duration>(elapsed);
}

void Succeed(TimeUtil::DateTime time, const std::function<void(TimeUtil::DateTime)>& onFetched)
{
    auto& state = GetState();
    // Stored before the callback runs, so the callback can already use GetNetTime.
    state.netTime = time;
    state.realtimeSinceGetNetTime = Realtime();
    state.alreadyLoadNetTime = true;
    if (onFetched)
        onFetched(time);
}

void Fail(const std::function<void(std::string)>& onFailed, std::string reason)
{
    if (onFailed)
        onFailed(std::move(reason));
}

// A small cursor over a date text.
class Reader {
public:
    explicit Reader(std::string_view text)
        : _text(text)
    { }
    bool Literal(std::string_view literal)
    {
        // Near the end substr returns a shorter piece, which then fails to match. The cursor moves
        // only on a match, so callers can try alternatives in turn.
        if (_text.substr(_pos, literal.size()) != literal)
            return false;
        _pos += literal.size();
        return true;
    }
    bool Digits(size_t count, int& value)
    {
        // Exactly `count` digits are required, so "5" is no two-digit field. The cursor stays put
        // on failure, though value may have changed.
        if (_pos + count > _text.size())
            return false;
        value = 0;
        for (size_t i = 0; i < count; ++i) {
            char c = _text[_pos + i];
            if (!std::isdigit(static_cast<unsigned char>(c)))
                return false;
            value = value * 10 + (c - '0');
        }
        _pos += count;
        return true;
    }
    template <size_t N> bool Name(const std::array<const char*, N>& names, int& index)
    {
        for (size_t i = 0; i < N; ++i)
            if (Literal(names[i])) {
                index = static_cast<int>(i);
                return true;
            }
        return false;
    }
    // "+hh:mm", "+hhmm" or "+hh"; minutes east of UTC.
    bool Offset(int& minutes)
    {
        if (_pos >= _text.size() || (_text[_pos] != '+' && _text[_pos] != '-'))
            return false;
        int sign = _text[_pos++] == '-' ? -1 : 1;
        int hours = 0, mins = 0;
        if (!Digits(2, hours))
            return false;
        // The colon is optional, so its result is ignored.
        Literal(":");
        // A text ending after the hours is complete, with minutes left at 0.
        if (!AtEnd() && !Digits(2, mins))
            return false;
        // "-0330" gives -(3 x 60 + 30) = -210. The value is set even when the range test below
        // fails, so callers must check the result.
        minutes = sign * (hours * 60 + mins);
        return hours <= 14 && mins < 60;
    }
    bool AtEnd() const { return _pos == _text.size(); }

private:
    std::string_view _text;
    size_t _pos = 0;
};

// Lower bounds need no test, as Digits yields no negatives. A leap second, 60, is refused.
bool TimeInRange(const DateUtil::Fields& f) { return f.hour < 24 && f.minute < 60 && f.second < 60; }

// "ddd, dd MMM yyyy HH:mm:ss" then " GMT" (zone = nullopt) or " <offset>".
std::optional<TimeUtil::DateTime> ParseRfc1123(std::string_view text, bool gmt)
{
    Reader reader(text);
    DateUtil::Fields f;
    int weekday = 0, month = 0, offset = 0;
    // Stops at the first part that does not match; AtEnd also refuses trailing text.
    bool ok = reader.Name(kDays, weekday) && reader.Literal(", ") && reader.Digits(2, f.day) && reader.Literal(" ")
        && reader.Name(kMonths, month) && reader.Literal(" ") && reader.Digits(4, f.year) && reader.Literal(" ")
        && reader.Digits(2, f.hour) && reader.Literal(":") && reader.Digits(2, f.minute) && reader.Literal(":")
        && reader.Digits(2, f.second) && reader.Literal(" ") && (gmt ? reader.Literal("GMT") : reader.Offset(offset))
        && reader.AtEnd();
    f.month = month + 1;
    if (!ok || !TimeInRange(f))
        return std::nullopt;
    auto instant = DateUtil::FromUtc(f);
    // Tested before the offset is taken off, because the day name belongs to the date as written:
    // Monday 02:00 +0800 is still Sunday in UTC.
    if (!instant || DateUtil::ToUtc(*instant).weekday != weekday)
        return std::nullopt; // the day name must fit the date
    // The fields were read as if UTC, so an eastern offset is subtracted: 20:00 +0800 becomes
    // 12:00 UTC.
    return *instant - minutes { offset };
}

// "yyyy-MM-ddTHH:mm:ss" with an optional ".fff", then "Z", an offset, or nothing (local time).
std::optional<TimeUtil::DateTime> ParseIso8601(std::string_view text)
{
    Reader reader(text);
    DateUtil::Fields f;
    bool ok = reader.Digits(4, f.year) && reader.Literal("-") && reader.Digits(2, f.month) && reader.Literal("-")
        && reader.Digits(2, f.day) && (reader.Literal("T") || reader.Literal(" ")) && reader.Digits(2, f.hour)
        && reader.Literal(":") && reader.Digits(2, f.minute) && reader.Literal(":") && reader.Digits(2, f.second);
    if (!ok || !TimeInRange(f))
        return std::nullopt;
    // A fraction needs exactly three digits: ".5" fails here, and the fourth digit of ".1234"
    // fails as a zone below.
    if (reader.Literal("."))
        if (!reader.Digits(3, f.millisecond))
            return std::nullopt;
    if (reader.AtEnd())
        return DateUtil::FromLocal(f);
    int offset = 0;
    // "Z" leaves the offset at 0.
    if (!reader.Literal("Z") && !reader.Offset(offset))
        return std::nullopt;
    if (!reader.AtEnd())
        return std::nullopt;
    auto instant = DateUtil::FromUtc(f);
    return instant ? std::optional(*instant - minutes { offset }) : std::nullopt;
}

std::string Rfc1123(const DateUtil::Fields& f)
{
    // Writes "GMT" after whatever fields it gets; LocalToGMTFormat passes local ones and appends
    // their offset.
    return StringExtension::Format("{0}, {1:00} {2} {3:0000} {4:00}:{5:00}:{6:00} GMT", kDays[f.weekday], f.day,
        kMonths[f.month - 1], f.year, f.hour, f.minute, f.second);
}

}

void TimeUtil::FetchNetTime(
    std::function<void(DateTime)> onFetched, std::function<void(std::string)> onFailed, bool force)
{
    auto& engine = engine::Engine::Current();
    auto& state = GetState();
    if (!force && state.alreadyLoadNetTime) {
        // Posted so the callback does not run inside this call. The time is computed when the
        // posted function runs, so it is current on delivery.
        engine.Post([onFetched] {
            if (onFetched)
                onFetched(Advanced(GetState()));
        });
        return;
    }
    if (!Base::AppSetting::AppSetting::instance().realNetTime) {
        engine.Post([onFetched] { Succeed(system_clock::now(), onFetched); });
        return;
    }
    // One request at a time, even with force. A second caller is not queued: its onFailed runs
    // before this call returns.
    if (state.isFectching) {
        Fail(onFailed, "isFectching");
        return;
    }
    state.isFectching = true;
    auto request = engine::WebRequest::Get(WEB_TIME_URL);
    request->SetTimeout(static_cast<int>(FETCH_TIMEOUT.count()));
    request->SendWebRequest()->OnCompleted([request, onFetched, onFailed](engine::AsyncOperation&) {
        // Cleared before any outcome is handled, so a failure does not block later fetches and a
        // callback may start a new one.
        GetState().isFectching = false;
        if (!request->GetError().empty())
            return Fail(onFailed, request->GetError());
        if (request->GetResponseHeaders().empty())
            return Fail(onFailed, "Response headers is empty!");
        auto date = request->GetResponseHeader("Date");
        // An unreadable Date is a failure too: the caller would store a made-up time otherwise.
        auto time = date && !date->empty() ? GMT2Local(*date) : std::nullopt;
        if (!time)
            return Fail(onFailed, "Invalid response headers of url: " + request->GetUrl());
        Succeed(*time, onFetched);
    });
}

std::optional<TimeUtil::DateTime> TimeUtil::GetNetTime()
{
    const auto& state = GetState();
    if (!state.alreadyLoadNetTime)
        return std::nullopt;
    return Advanced(state);
}

std::optional<TimeUtil::DateTime> TimeUtil::GMT2Local(const std::string& gmt)
{
    Log::D(kTag, "[GMT2Local] GMT Time : {0}", gmt);
    std::optional<DateTime> parsed;
    // Handles "GMT" followed by an offset: "12:00:00 GMT+0800" becomes "12:00:00 +0800", which is
    // 04:00 UTC.
    if (gmt.find("+0") != std::string::npos) {
        std::string withoutGmt = gmt;
        for (size_t at; (at = withoutGmt.find("GMT")) != std::string::npos;)
            withoutGmt.erase(at, 3);
        parsed = ParseRfc1123(withoutGmt, false);
    } else {
        // The upper-case copy only selects the parser; the original text is parsed.
        std::string upper = engine::ToUpperAscii(gmt);
        parsed = upper.find("GMT") != std::string::npos ? ParseRfc1123(gmt, true) : ParseIso8601(gmt);
    }
    if (!parsed)
        Log::W(kTag, "Failed to convert GMT to local date time: \"{0}\" is not an HTTP or ISO 8601 date", gmt);
    return parsed;
}

std::string TimeUtil::LocalToGMTString(DateTime dateTime) { return Rfc1123(DateUtil::ToUtc(dateTime)); }

std::string TimeUtil::LocalToGMTFormat(DateTime dateTime)
{
    auto local = DateUtil::ToLocal(dateTime);
    int offset = local.utcOffsetMinutes;
    // The sign is written separately and the parts use the absolute value, as a negative remainder
    // would bring its own minus: -210 gives "GMT-0330".
    return Rfc1123(local) + (offset < 0 ? "-" : "+")
        + StringExtension::Format("{0:00}{1:00}", std::abs(offset) / 60, std::abs(offset) % 60);
}

// Anything below a millisecond is cut off: 1.9999 s gives 1999.
int64_t TimeUtil::GetTimeMillis(DateTime time) { return duration_cast<milliseconds>(time.time_since_epoch()).count(); }

// Does not cancel a running request, which still stores its time when it succeeds.
void TimeUtil::Reset() { GetState() = State {}; }

}
