/*
 * Tests the network time against a local HTTP server, and the conversion of date texts under a
 * fixed time zone. The fixture points TimeUtil at the server, whose handler answers with the Date
 * header and delay the test has chosen and counts the requests. Fetch stores whichever callback
 * arrives in an Outcome, and StepUntil runs engine frames until there is one. URL, timeout, known
 * time and app setting are static state, so the fixture sets them up before each test and cleans
 * up after it.
 */
#include "foundation/TimeUtil.h"

#include "foundation/AppSetting.h"
#include "foundation/DateUtil.h"
#include "tests/support/LocalServer.h"
#include "tests/foundation/ScopedTimeZone.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using BaseFramework::DateUtil;
using BaseFramework::TimeUtil;
using namespace std::chrono;

namespace {

// The same instant as the fixture's default Date header, so a fetched time can be compared with it
// exactly.
const TimeUtil::DateTime kNoon = *DateUtil::FromUtc({ 2026, 12, 26, 12, 0, 0 });

class TimeUtilTest : public testing_support::EngineFixture {
protected:
    TimeUtilTest()
    {
        // Runs on a thread of the HTTP server, not the test's, which is why the request counter is
        // atomic. Tests set _date and _delay before they fetch.
        _server.Server().Get("/", [this](const httplib::Request&, httplib::Response& response) {
            ++_requests;
            if (!_date.empty())
                response.set_header("Date", _date);
            if (_delay.count() > 0)
                std::this_thread::sleep_for(_delay);
            response.set_content("ok", "text/plain");
        });
        _server.Start();
        // Saved before it is overwritten, for the destructor to put back.
        _previousUrl = TimeUtil::WEB_TIME_URL;
        TimeUtil::WEB_TIME_URL = _server.Url("/");
        TimeUtil::Reset();
        Base::AppSetting::AppSetting::SetInstance(std::make_shared<Base::AppSetting::AppSetting>());
    }
    ~TimeUtilTest() override
    {
        TimeUtil::WEB_TIME_URL = _previousUrl;
        // The timeout test lowers this to one second; later tests must not inherit that.
        TimeUtil::FETCH_TIMEOUT = seconds { 15 };
        TimeUtil::Reset();
        Base::AppSetting::AppSetting::SetInstance(nullptr);
    }

    // Both fields empty means that the fetch is still pending.
    struct Outcome {
        std::optional<TimeUtil::DateTime> fetched;
        std::optional<std::string> failed;
        bool Done() const { return fetched || failed; }
    };

    // The callbacks keep a reference to the outcome, so it must outlive the fetch.
    void Fetch(Outcome& outcome, bool force = false)
    {
        TimeUtil::FetchNetTime([&outcome](TimeUtil::DateTime time) { outcome.fetched = time; },
            [&outcome](std::string reason) { outcome.failed = reason; }, force);
    }

    // Results are delivered while frames run, so waiting alone would not be enough. The short
    // sleep gives the server real time to answer, and the five-second deadline turns a lost
    // callback into a failure instead of a hang. The ASSERT leaves only this helper; the calling
    // test goes on.
    void StepUntil(const Outcome& outcome)
    {
        auto deadline = steady_clock::now() + seconds { 5 };
        while (!outcome.Done() && steady_clock::now() < deadline) {
            Step();
            std::this_thread::sleep_for(milliseconds { 2 });
        }
        ASSERT_TRUE(outcome.Done());
    }

    net_test::LocalServer<> _server;
    std::string _date = "Sat, 26 Dec 2026 12:00:00 GMT";
    milliseconds _delay { 0 };
    std::atomic<int> _requests { 0 };
    std::string _previousUrl;
};

}

TEST_F(TimeUtilTest, TakesTheTimeFromTheDateHeaderAndAnswersLaterAsksFromIt)
{
    Outcome first;
    Fetch(first);
    StepUntil(first);
    ASSERT_EQ(first.failed, std::nullopt);
    EXPECT_EQ(first.fetched, kNoon);

    StepSeconds(2);
    Outcome second;
    Fetch(second);
    EXPECT_FALSE(second.Done()) << "the known time comes a frame later";
    Step(1, 0.5f);
    ASSERT_TRUE(second.fetched);
    // Two seconds of steps plus one frame of 0.5 s make 2.5 s since the header's time. The
    // tolerance leaves room for frame rounding.
    EXPECT_NEAR(duration<double>(*second.fetched - kNoon).count(), 2.5, 0.05);
    // Still one request: the second answer was worked out from the first reply.
    EXPECT_EQ(_requests, 1);
    EXPECT_NEAR(duration<double>(*TimeUtil::GetNetTime() - kNoon).count(), 2.5, 0.05);
}

TEST_F(TimeUtilTest, HeadersThatGiveNoTimeAreFailures)
{
    struct Case {
        const char* name;
        std::string date;
    };
    // 26 December 2026 is a Saturday, so the last case is well formed but contradicts itself.
    const Case cases[] = {
        { "missing", "" },
        { "malformed", "tomorrow at noon" },
        { "day name does not fit", "Mon, 26 Dec 2026 12:00:00 GMT" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        _date = c.date;
        Outcome outcome;
        Fetch(outcome, true);
        StepUntil(outcome);
        EXPECT_EQ(outcome.fetched, std::nullopt);
        EXPECT_EQ(outcome.failed, "Invalid response headers of url: " + TimeUtil::WEB_TIME_URL);
    }
    // None of the failed replies may leave a known time behind.
    EXPECT_EQ(TimeUtil::GetNetTime(), std::nullopt);
}

TEST_F(TimeUtilTest, ASecondFetchWhileOneRunsFailsAndAHungServerTimesOut)
{
    // Longer than the one-second timeout below, yet well within the five seconds StepUntil waits.
    _delay = milliseconds { 1500 };
    TimeUtil::FETCH_TIMEOUT = seconds { 1 };
    Outcome first, second;
    Fetch(first, true);
    Fetch(second, true);
    // The refusal arrives inside the call, before any frame has run. The text is compared exactly
    // as spelled here.
    EXPECT_EQ(second.failed, "isFectching");

    StepUntil(first);
    EXPECT_EQ(first.failed, "Request timeout");
}

TEST_F(TimeUtilTest, WithoutNetworkTimeTheDeviceClockAnswers)
{
    auto setting = std::make_shared<Base::AppSetting::AppSetting>();
    setting->realNetTime = false;
    Base::AppSetting::AppSetting::SetInstance(setting);
    Outcome outcome;
    auto before = system_clock::now();
    Fetch(outcome);
    // Even the device clock's answer waits for the next frame, so callers see the same order of
    // events as with a known network time.
    EXPECT_FALSE(outcome.Done());
    Step();
    ASSERT_TRUE(outcome.fetched);
    EXPECT_GE(*outcome.fetched, before);
    EXPECT_EQ(_requests, 0);
}

TEST(TimeUtilDatesTest, HttpDatesConvertBothWays)
{
    // Fixes the local zone, on which the case without a zone and the local formatting depend.
    // Berlin is at UTC+1 in December, so 13:00 there is kNoon.
    ScopedTimeZone zone("Europe/Berlin");
    struct Case {
        const char* text;
        std::optional<TimeUtil::DateTime> expected;
    };
    // An offset is subtracted to reach UTC: 13:00 at +0100 and 07:00 at -0500 both give 12:00.
    const Case cases[] = {
        { "Sat, 26 Dec 2026 12:00:00 GMT", kNoon },
        { "Sat, 26 Dec 2026 13:00:00 GMT+0100", kNoon },
        { "Sat, 26 Dec 2026 13:00:00 +01:00", kNoon },
        { "2026-12-26T12:00:00Z", kNoon },
        { "2026-12-26T13:00:00", kNoon }, // no zone: local time
        { "sat, 26 DEC 2026 12:00:00 GMT", kNoon }, // day and month names in any case
        { "Sat, 26 Dec 2026 07:00:00 -0500", kNoon }, // numeric offsets west of UTC
        { "Sat, 26 Dec 2026 07:00:00 GMT-0500", kNoon },
        { "26 Dec 2026 07:00:00 -05:00", kNoon },
        { "2026-12-26T12:00:00.250Z", kNoon + milliseconds { 250 } },
        { "Sat, 26 Dec 2026 12:00:00", std::nullopt },
        { "Sat, 26 Dec 2026 12:00:00 gmt", std::nullopt }, // the zone is written "GMT"
        { "Sat, 26 Dec 2026 12:00:00 +1500", std::nullopt },
        { "Sat, 26 Dec 2026 25:00:00 GMT", std::nullopt },
        { "", std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TimeUtil::GMT2Local(c.text), c.expected);
    }
    EXPECT_EQ(DateUtil::ToLocal(kNoon).hour, 13);

    EXPECT_EQ(TimeUtil::LocalToGMTString(kNoon), "Sat, 26 Dec 2026 12:00:00 GMT");
    EXPECT_EQ(TimeUtil::LocalToGMTFormat(kNoon), "Sat, 26 Dec 2026 13:00:00 GMT+0100");
    EXPECT_EQ(TimeUtil::GMT2Local(TimeUtil::LocalToGMTFormat(kNoon)), kNoon);
    // Milliseconds since 1970 in UTC, so the local zone plays no part.
    EXPECT_EQ(TimeUtil::GetTimeMillis(kNoon), 1798286400000);

    // West of UTC the offset reads back too.
    ScopedTimeZone west("America/New_York");
    // New York is at UTC-5 in December, hence 07:00. This second zone is destroyed first, so TZ
    // returns to Berlin and then to its initial state.
    EXPECT_EQ(TimeUtil::LocalToGMTFormat(kNoon), "Sat, 26 Dec 2026 07:00:00 GMT-0500");
    EXPECT_EQ(TimeUtil::GMT2Local(TimeUtil::LocalToGMTFormat(kNoon)), kNoon);
}
