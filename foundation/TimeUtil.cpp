/*
 * Keeps one shared network time and answers for the present moment by adding the engine time
 * passed since it was stored. A fetch takes the time from a response's Date header, or from the
 * system clock when the realNetTime setting is off. Both ways end in Succeed, which fills the
 * state that GetNetTime and later unforced fetches read, so GetNetTime has no value before the
 * first success. The rest converts between date texts and instants.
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

// Moves the stored time on by engine time, not by the system clock: 12:00:00 stored at 40 s reads
// as 12:01:00 at 100 s.
TimeUtil::DateTime Advanced(const State& state)
{
    auto elapsed = duration<double>(Realtime() - state.realtimeSinceGetNetTime);
    return state.netTime + duration_cast<system_clock::duration>(elapsed);
}

// The state is complete before the callback runs, so GetNetTime already answers from inside it.
void Succeed(TimeUtil::DateTime time, const std::function<void(TimeUtil::DateTime)>& onFetched)
{
    auto& state = GetState();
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

constexpr std::string_view kRfc1123 = "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
constexpr std::string_view kRfc1123Offset = "ddd, dd MMM yyyy HH':'mm':'ss zzz";

// The instant a parsed text names: UTC when `utc`, or its own offset, else local time.
std::optional<TimeUtil::DateTime> Instant(const std::optional<DateUtil::Fields>& fields, bool utc)
{
    if (!fields)
        return std::nullopt;
    if (!utc && fields->kind == DateUtil::Kind::Unspecified)
        return DateUtil::FromLocal(*fields);
    // Reads the fields as if they were UTC, then takes the offset off: 10:00 with an offset of 60
    // minutes is 09:00 UTC.
    auto instant = DateUtil::FromUtc(*fields);
    if (!instant)
        return std::nullopt;
    return *instant - minutes { utc ? 0 : fields->utcOffsetMinutes };
}

// Other date texts a server may send: an RFC 1123 date with a numeric offset or without its
// day name, and ISO 8601 with or without a zone.
std::optional<TimeUtil::DateTime> ParseGeneral(std::string_view text)
{
    static constexpr std::string_view kForms[] = {
        kRfc1123Offset,
        "dd MMM yyyy HH':'mm':'ss zzz",
        "yyyy'-'MM'-'dd'T'HH':'mm':'ss.FFFFFFFK",
        "yyyy'-'MM'-'dd HH':'mm':'ss.FFFFFFFK",
    };
    // The first form that fits wins; a text without a zone goes through Instant as local time.
    for (auto form : kForms)
        if (auto instant = Instant(DateUtil::ParseExactFields(text, form), false))
            return instant;
    return std::nullopt;
}

std::string Rfc1123(const DateUtil::Fields& f) { return DateUtil::ToString(f, kRfc1123).value_or(""); }

}

void TimeUtil::FetchNetTime(
    std::function<void(DateTime)> onFetched, std::function<void(std::string)> onFailed, bool force)
{
    auto& engine = engine::Engine::Current();
    auto& state = GetState();
    // Checked first, so a stored time answers even while a forced request is running. The time is
    // worked out when the posted action runs, not when it is queued.
    if (!force && state.alreadyLoadNetTime) {
        engine.Post([onFetched] {
            if (onFetched)
                onFetched(Advanced(GetState()));
        });
        return;
    }
    if (!Base::AppSetting::AppSetting::instance().realNetTime) {
        // Stores the system clock as the network time, so later unforced calls are answered by the
        // branch above.
        engine.Post([onFetched] { Succeed(system_clock::now(), onFetched); });
        return;
    }
    // One request at a time: a second caller is refused within this very call and does not share
    // the first one's result.
    if (state.isFectching) {
        Fail(onFailed, "isFectching");
        return;
    }
    state.isFectching = true;
    auto request = engine::WebRequest::Get(WEB_TIME_URL);
    request->SetTimeout(static_cast<int>(FETCH_TIMEOUT.count()));
    request->SendWebRequest()->OnCompleted([request, onFetched, onFailed](engine::AsyncOperation&) {
        // Cleared before any outcome is reported, so a callback may start the next fetch itself.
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
    // A numeric offset after the time ("+0100", "-0500"), written with or without "GMT" before it.
    const auto sign = gmt.find_last_of("+-");
    // The sign must come after the last colon, which keeps the dashes of "2020-01-05T10:00:00"
    // from passing for an offset. An offset written "+01:00" has its colon after the sign and is
    // left to ParseGeneral.
    if (sign != std::string::npos && sign > gmt.find_last_of(':') && gmt.find_last_of(':') != std::string::npos) {
        std::string withoutGmt = gmt;
        for (size_t at; (at = withoutGmt.find("GMT")) != std::string::npos;)
            withoutGmt.erase(at, 3);
        parsed = Instant(DateUtil::ParseExactFields(withoutGmt, kRfc1123Offset), false);
    }
    // The upper-case copy serves only this test; the parse gets the text as it came.
    if (!parsed && engine::ToUpperAscii(gmt).find("GMT") != std::string::npos)
        parsed = Instant(DateUtil::ParseExactFields(gmt, kRfc1123), true);
    if (!parsed)
        parsed = ParseGeneral(gmt);
    if (!parsed)
        Log::W(kTag, "Failed to convert GMT to local date time: \"{0}\" is not an HTTP or ISO 8601 date", gmt);
    return parsed;
}

std::string TimeUtil::LocalToGMTString(DateTime dateTime) { return Rfc1123(DateUtil::ToUtc(dateTime)); }

std::string TimeUtil::LocalToGMTFormat(DateTime dateTime)
{
    // Local clock fields keep the literal GMT and the offset follows it: -330 minutes ends in
    // "GMT-0530". The sign is written apart, so both numbers are formatted from the absolute
    // value.
    auto local = DateUtil::ToLocal(dateTime);
    int offset = local.utcOffsetMinutes;
    return Rfc1123(local) + (offset < 0 ? "-" : "+")
        + StringExtension::Format("{0:00}{1:00}", std::abs(offset) / 60, std::abs(offset) % 60);
}

// Counts from the system clock's epoch and drops any part of a millisecond.
int64_t TimeUtil::GetTimeMillis(DateTime time) { return duration_cast<milliseconds>(time.time_since_epoch()).count(); }

void TimeUtil::Reset() { GetState() = State {}; }

}
