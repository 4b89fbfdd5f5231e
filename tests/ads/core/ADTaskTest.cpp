/*
 * Drives one ad unit through request, load, failure, retry, timeout, expiry, show and close, and
 * checks what comes out in the view calls, the listener's calls, the analytics events and the
 * SDK's log text. A test usually starts the placement, which passes the request down to the unit's
 * task, and then plays the network by calling the handlers of the view that was asked. Time moves
 * only by hand: unixClock.Advance merely ages loads and failures, while PassSeconds also steps the
 * engine so that timers fire. Lists are compared whole, so an extra call or a changed order fails
 * a test.
 */
#include "tests/ads/core/AdTestDoubles.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

using namespace ad_test;

class ADTaskTest : public AdFixture {
protected:
    // One interstitial placement with the single unit "u1".
    ADTaskTest()
    {
        // The braces nest as groups, units in a group, fields of a unit: priority 3, weight 1, and
        // AdMob by default.
        placement = MakePlacement("inter", ADType::Interstitial, { { { "u1", 3, 1 } } });
        placement->SetNotify(&notify);
    }
    // Runs while notify and the fixture's services and logs are still alive, so whatever UnInit
    // calls on them has a live target.
    ~ADTaskTest() override { placement->UnInit(); }

    FakeTask& Unit() { return Task(*placement, "u1"); }
    // Counts whole-line matches, so "u1[0].StartRequest" never counts a request made on slot 1.
    int Count(const std::string& call) const
    {
        return static_cast<int>(std::count(viewLog.begin(), viewLog.end(), call));
    }

    std::unique_ptr<ADGroupSet> placement;
    RecordingNotify notify;
};

TEST_F(ADTaskTest, RequestsOnTheFirstSlotAndReportsTheLoad)
{
    placement->StartRequest();
    ASSERT_EQ(viewLog, std::vector<std::string>({ "u1[0].StartRequest" }));
    EXPECT_EQ(Unit().GetState(), ADTask_State::Requesting);
    EXPECT_TRUE(log.Contains("[ADSDK_android] \t\tinter/admob/u1 开始请求......"));
    // The test sets no timeout, so 120 s is what the unit has by default.
    EXPECT_TRUE(log.Contains("[ADSDK_android] \t\tinter/admob/u1 启用超时监测: 时间120s totalRequest:1"));
    ASSERT_EQ(services.Named("adsdk_req").size(), 1u);
    // The whole field map is compared, so an added field fails here too; "3" is the unit's
    // priority sent as text.
    EXPECT_EQ(services.Named("adsdk_req")[0].fields,
        ADEventFields(
            { { "placement", "inter" }, { "platform", "admob" }, { "unit_priority", "3" }, { "retry", "no" } }));
    EXPECT_EQ(services.initCalls, std::vector<ADPlatform>({ ADPlatform::AdMob }));

    Unit().View(0)->HandleOnAdLoaded("ok");
    EXPECT_EQ(Unit().GetState(), ADTask_State::S_OK);
    EXPECT_TRUE(log.Contains("[ADSDK_android] \t\tu1: FakeView[0] HandleOnAdLoaded\n"));
    // The group hears of the load before the plain load call goes out.
    EXPECT_EQ(notify.calls, std::vector<std::string>({ "OnAdGroupLoad:u1", "OnAdLoad:u1" }));
    ASSERT_EQ(services.Named("adsdk_fill").size(), 1u);
    EXPECT_EQ(services.Named("adsdk_fill")[0].fields.at("fill_status"), "success");
    EXPECT_EQ(services.Named("adsdk_fill")[0].fields.at("retry"), "no");
    EXPECT_EQ(Unit().UseFlags(), 0b01); // a loaded view keeps its slot until it is shown and closed
}

// Each case runs the same unit to its final failure. With retry 1 and a network error, the first
// Fail starts a second request and the second Fail stops, which gives 2 requests and a single
// OnAdLoadFailed.
TEST_F(ADTaskTest, RetriesOnTheSameSlotUntilTheRulesSayStop)
{
    struct Case {
        const char* name;
        int retry;
        bool stopWhenNoFill;
        ErrorCode error;
        // Network requests expected in total, the first attempt included.
        int requests;
        const char* stopLine;
    };
    const Case cases[] = {
        { "retry 0: the first failure is final", 0, true, ErrorCode::NetWorkError, 1, " 超出重试次数, 终止重试!" },
        { "retry 1: exactly one retry", 1, true, ErrorCode::NetWorkError, 2, " 超出重试次数, 终止重试!" },
        { "no fill ends the retries", 1, true, ErrorCode::NotFill, 1, " 由于No Fill, 终止重试!" },
        { "no fill retried when told to", 1, false, ErrorCode::NotFill, 2, " 超出重试次数, 终止重试!" },
        { "a hard timeout is never retried", 3, false, ErrorCode::TimerOutNotRetry, 1, " 由于严重timeout, 终止重试!" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The unit and the recorders are shared by all cases, so the previous case's lines have to
        // go before counting.
        viewLog.clear();
        notify.calls.clear();
        log.Clear();
        auto& unit = Unit();
        unit.SetMaxRetryCount(c.retry);
        unit.SetStopWhenNoFill(c.stopWhenNoFill);
        placement->StartRequest();
        // The state test ends the loop early when a retry is missing, and the request count then
        // fails. One retry too many leaves the unit Requesting, which the E_FAIL check catches.
        for (int i = 0; i < c.requests && unit.GetStateWithoutCheck() == ADTask_State::Requesting; ++i)
            unit.Requested()->Fail(c.error);

        EXPECT_EQ(Count("u1[0].StartRequest"), c.requests);
        EXPECT_EQ(Count("u1[1].StartRequest"), 0);
        EXPECT_EQ(unit.GetState(), ADTask_State::E_FAIL);
        // Failures that lead to a retry stay hidden from the listener; it hears of the last one
        // alone.
        EXPECT_EQ(notify.calls, std::vector<std::string>({ "OnAdLoadFailed" }));
        EXPECT_TRUE(log.Contains(std::string("inter/admob/u1") + c.stopLine));
        // The final failure gives the slot back, which is why the next case can start on slot 0
        // again.
        EXPECT_EQ(unit.UseFlags(), 0);
    }
}

// A request event says only whether it is a retry, but a fill event's "retry" field names the
// failure before it. The chain here is no fill, error 7, success, so the three fills carry "no",
// "no_fill" and "error".
TEST_F(ADTaskTest, FillEventsTellHowTheRetriedRequestEnded)
{
    Unit().SetMaxRetryCount(2);
    // Without this the NotFill below would end the chain after one request, whatever the retry
    // count.
    Unit().SetStopWhenNoFill(false);
    placement->StartRequest();
    Unit().Requested()->Fail(ErrorCode::NotFill);
    Unit().Requested()->Fail(ErrorCode::NetWorkError, "down", 7);
    Unit().Requested()->HandleOnAdLoaded("ok");

    auto reqs = services.Named("adsdk_req");
    ASSERT_EQ(reqs.size(), 3u);
    EXPECT_EQ(reqs[0].fields.at("retry"), "no");
    EXPECT_EQ(reqs[1].fields.at("retry"), "yes");
    auto fills = services.Named("adsdk_fill");
    ASSERT_EQ(fills.size(), 3u);
    EXPECT_EQ(fills[0].fields.at("fill_status"), "no_fill");
    EXPECT_EQ(fills[0].fields.at("retry"), "no");
    // Built from the raw code and the message given to Fail: 7 and "down".
    EXPECT_EQ(fills[1].fields.at("fill_status"), "error_7_down");
    EXPECT_EQ(fills[1].fields.at("retry"), "no_fill");
    EXPECT_EQ(fills[2].fields.at("fill_status"), "success");
    EXPECT_EQ(fills[2].fields.at("retry"), "error");
    EXPECT_EQ(Unit().GetState(), ADTask_State::S_OK);
}

// Fail called without a raw code passes RawError::None. The fill event prints that value as it is,
// while the stored error turns it into 0 with bHasError false, so the event and GetSendEventValue
// differ for the same failure.
TEST_F(ADTaskTest, RawErrorsKeepTheNetworksCodeOnlyWhenItGaveOne)
{
    Unit().SetMaxRetryCount(0);
    placement->StartRequest();
    Unit().Requested()->Fail(ErrorCode::Other, "boom");
    EXPECT_EQ(services.Named("adsdk_fill").back().fields.at("fill_status"), "error_2147483647_boom");
    EXPECT_FALSE(Unit().GetLastRawError().bHasError);
    EXPECT_EQ(Unit().GetLastRawError().rawErrorCode, 0);
    EXPECT_EQ(Unit().GetLastRawError().rawErrorMessage, "boom");
    EXPECT_EQ(Unit().GetSendEventValue(), "error_0_boom");

    // The unit has failed for good, so this starts a new request whose error replaces the stored
    // one.
    placement->StartRequest();
    Unit().Requested()->Fail(ErrorCode::Other, "bang", 3);
    EXPECT_TRUE(Unit().GetLastRawError().bHasError);
    EXPECT_EQ(Unit().GetLastRawError().rawErrorCode, 3);
    EXPECT_EQ(Unit().GetSendEventValue(), "error_3_bang");
}

// With a 5 s timeout the request is still open after 4 s and fails on the fifth. The late load
// then reaches a task that has already released the slot: the view turns S_OK and a fill event is
// sent, but the task's state, its slots and the listener stay as they were.
TEST_F(ADTaskTest, ATimeoutFailsTheRequestAndALateLoadChangesNothing)
{
    Unit().SetTimeout(5);
    Unit().SetMaxRetryCount(3);
    placement->StartRequest();
    PassSeconds(4);
    EXPECT_EQ(Unit().GetState(), ADTask_State::Requesting);
    PassSeconds(1);
    EXPECT_EQ(Unit().GetState(), ADTask_State::E_FAIL);
    EXPECT_EQ(Count("u1[0].StartRequest"), 1); // a timeout is never retried
    EXPECT_EQ(notify.calls, std::vector<std::string>({ "OnAdLoadFailed" }));
    EXPECT_TRUE(log.Contains("inter/admob/u1任务超时..............."));
    // The timeout itself sends no fill event; the one counted further down comes from the late
    // load.
    EXPECT_TRUE(services.Named("adsdk_fill").empty());
    // The monitor is a timer whose ID is "task_monitor" plus the unit ID, and it is gone once it
    // has fired.
    EXPECT_EQ(ADTimer::Instance().getTimerInfoByTimerID("task_monitoru1"), nullptr);

    auto* view = Unit().View(0);
    view->HandleOnAdLoaded("late");
    EXPECT_EQ(Unit().GetState(), ADTask_State::E_FAIL);
    EXPECT_TRUE(log.Contains("u1: FakeView[0] HandleOnAdLoaded(无效的回调)"));
    EXPECT_EQ(services.Named("adsdk_fill").size(), 1u);
    EXPECT_EQ(view->State(), ADTask_State::S_OK);
    EXPECT_EQ(Unit().UseFlags(), 0);
    EXPECT_EQ(notify.calls.size(), 1u);
}

TEST_F(ADTaskTest, NoMonitorWithoutATimeoutOrInAPassiveGroup)
{
    // The last argument lists the passive groups by index, so group 0, the only one, is passive.
    auto passive = MakePlacement("passive", ADType::Interstitial, { { { "p1", 1, 1 } } }, { 0 });
    Unit().SetTimeout(0);
    placement->StartRequest();
    passive->StartRequest();
    // Longer than the 120 s default, so a monitor left on by default would have fired by now.
    PassSeconds(200);
    EXPECT_EQ(Unit().GetState(), ADTask_State::Requesting);
    EXPECT_EQ(Task(*passive, "p1").GetState(), ADTask_State::Requesting);
    EXPECT_FALSE(log.Contains("启用超时监测"));
    // The fixture uninitialises only its own placement; one made inside a test has to be closed by
    // that test.
    passive->UnInit();
}

// The age must exceed the lifetime: with 10 s the unit is still good at 10 and expired at 11.
// Lifetimes of 0 and -1 never expire, even after a million seconds.
TEST_F(ADTaskTest, ExpiresOneSecondAfterItsLifetime)
{
    struct Case {
        int expire;
        int64_t after;
        ADTask_State state;
    };
    const Case cases[] = {
        { 10, 10, ADTask_State::S_OK },
        { 10, 11, ADTask_State::Expire },
        { 0, 1'000'000, ADTask_State::S_OK },
        { -1, 1'000'000, ADTask_State::S_OK },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "expire " << c.expire << ", " << c.after << " s later");
        auto fresh = MakePlacement("p", ADType::Interstitial, { { { "e", 1, 1 } } });
        auto& unit = Task(*fresh, "e");
        unit.SetExpireTime(c.expire);
        fresh->StartRequest();
        unit.Requested()->HandleOnAdLoaded("ok");
        // Only the Unix clock moves and the engine takes no step, so the expiry has to come out of
        // the GetState call and not from a timer.
        unixClock.Advance(c.after);
        EXPECT_EQ(unit.GetState(), c.state);
        fresh->UnInit();
    }
    EXPECT_TRUE(log.Contains("p/admob/e 已过期, 距加载时间：11 seconds!"));
}

// Requests go straight to the unit. A loaded view holds its slot, so the second request moves to
// slot 1 and the third finds neither free.
TEST_F(ADTaskTest, BothSlotsTakenFailsAtOnceWithoutANetworkCall)
{
    auto& unit = Unit();
    unit.Request();
    unit.View(0)->HandleOnAdLoaded("ok");
    unit.Request();
    ASSERT_EQ(viewLog, std::vector<std::string>({ "u1[0].StartRequest", "u1[1].StartRequest" }));
    unit.View(1)->HandleOnAdLoaded("ok");
    // One bit per slot, bit 0 for slot 0, so both are taken.
    EXPECT_EQ(unit.UseFlags(), 0b11);

    unit.Request();
    EXPECT_EQ(viewLog.size(), 2u);
    EXPECT_EQ(unit.GetStateWithoutCheck(), ADTask_State::E_FAIL);
    EXPECT_TRUE(log.Contains("inter/admob/u1 未知错误, 终止重试!"));
    EXPECT_EQ(unit.GetLastRawError().rawErrorMessage, "no avaiable view found!");
    // The refused third request did not create a view either.
    EXPECT_EQ(unit.CreatedViews(), 2);
}

TEST_F(ADTaskTest, ANetworkThatNeedsFreshViewsGetsANewOneInTheSameSlot)
{
    auto& unit = Unit();
    unit.alwaysCreate = true;
    unit.SetMaxRetryCount(1);
    placement->StartRequest();
    unit.Requested()->Fail(ErrorCode::NetWorkError);
    // The old view is destroyed before its replacement is asked, and the replacement carries the
    // same slot number.
    EXPECT_EQ(viewLog, std::vector<std::string>({ "u1[0].StartRequest", "u1[0].Destroy", "u1[0].StartRequest" }));
    EXPECT_TRUE(log.Contains("inter/admob/u1 Need recreate instance"));
    EXPECT_EQ(unit.CreatedViews(), 2);
}

TEST_F(ADTaskTest, ShowPicksTheLoadedSlotAndCloseReleasesIt)
{
    auto& unit = Unit();
    placement->StartRequest();
    // Usable only up to the close below, which puts another view into this slot.
    auto* first = unit.View(0);
    first->HandleOnAdLoaded("ok");
    placement->ShowAD();
    // The unit turns Dirty as soon as it is shown, before the network confirms with
    // HandleOnAdShow.
    EXPECT_EQ(unit.GetState(), ADTask_State::Dirty);
    EXPECT_TRUE(log.Contains("inter/admob/u1 广告显示, 状态修改 S_OK-->Dirty"));
    first->HandleOnAdShow();
    first->HandleOnAdClosed("closed");

    // The close destroys the shown view, then the refill asks again in the emptied slot.
    EXPECT_EQ(viewLog,
        std::vector<std::string>({ "u1[0].StartRequest", "u1[0].ShowView", "u1[0].Destroy", "u1[0].StartRequest" }));
    EXPECT_EQ(
        notify.calls, std::vector<std::string>({ "OnAdGroupLoad:u1", "OnAdLoad:u1", "OnAdShow:u1", "OnAdClosed:u1" }));
    // One view for the first request and one for the refill.
    EXPECT_EQ(unit.CreatedViews(), 2);
}

TEST_F(ADTaskTest, ACloseFromAReleasedSlotDestroysTheViewAndReportsNothing)
{
    auto& unit = Unit();
    // With no retries the single failure below is final and releases slot 0, while the view object
    // stays and can still call back.
    unit.SetMaxRetryCount(0);
    placement->StartRequest();
    auto* view = unit.View(0);
    view->Fail(ErrorCode::NetWorkError);
    // Drops the failure's own OnAdLoadFailed, so anything found later comes from the stray
    // callbacks.
    notify.calls.clear();
    view->HandleOnAdClosed("stray");
    EXPECT_TRUE(view->destroyed);
    EXPECT_TRUE(notify.calls.empty());
    EXPECT_TRUE(log.Contains("FakeView[0] HandleOnAdClosed : stray(无效的回调)"));

    // A failure from a released slot sends its fill event and is otherwise ignored.
    auto fills = services.Named("adsdk_fill").size();
    view->Fail(ErrorCode::NetWorkError);
    EXPECT_EQ(services.Named("adsdk_fill").size(), fills + 1);
    EXPECT_TRUE(notify.calls.empty());
}

// The array is read one entry per request: the first entry fails the first request without
// reaching a view, and -1 lets the second one through to the network. Result 1 counts as no fill;
// 0, 2 and 3 share one error text and differ only in the log.
TEST_F(ADTaskTest, SimulatedResultsFailWithoutANetworkCall)
{
    struct Case {
        int result;
        const char* line;
        const char* status;
    };
    const Case cases[] = {
        { 0, " 模拟请求: 失败", "error_0_test imate result return false" },
        { 1, " 模拟请求: No Fill", "no_fill" },
        { 2, " 模拟请求: Too Frenquent", "error_0_test imate result return false" },
        { 3, " 模拟请求: Server Error", "error_0_test imate result return false" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        // The previous case ended with a real request, whose line would break the empty check
        // below.
        viewLog.clear();
        auto fresh = MakePlacement("sim", ADType::Interstitial, { { { "s", 1, 1 } } });
        auto& unit = Task(*fresh, "s");
        unit.SetMaxRetryCount(0);
        unit.setImateResult(nlohmann::json::array({ c.result, -1 }));
        fresh->StartRequest();
        EXPECT_TRUE(viewLog.empty());
        EXPECT_EQ(unit.GetState(), ADTask_State::E_FAIL);
        EXPECT_EQ(unit.GetSendEventValue(), c.status);
        EXPECT_TRUE(log.Contains(std::string("sim/admob/s") + c.line));

        fresh->StartRequest(); // the second request is a real one
        EXPECT_EQ(viewLog, std::vector<std::string>({ "s[0].StartRequest" }));
        fresh->UnInit();
    }
    // Simulated failures send no fill event, and the real requests above were never answered.
    EXPECT_TRUE(services.Named("adsdk_fill").empty());
}

TEST_F(ADTaskTest, AnInterceptedRequestOrAFailedNetworkStartFailsAtOnce)
{
    auto& unit = Unit();
    unit.intercept = true;
    placement->StartRequest();
    placement->StartRequest();
    // The count handed to the hook starts at 0 and grows with blocked requests too. Two starts
    // give exactly two entries, so a blocked request is not retried.
    EXPECT_EQ(unit.interceptCounts, std::vector<int>({ 0, 1 }));
    EXPECT_TRUE(log.Contains("inter/admob/u1 请求被拦截了！！！"));
    EXPECT_EQ(unit.GetState(), ADTask_State::E_FAIL);

    unit.intercept = false;
    // Makes InitPlatformSetting return false, which ends the request before any view is asked.
    services.failingPlatforms.insert(ADPlatform::AdMob);
    placement->StartRequest();
    EXPECT_TRUE(log.Contains("inter/admob/u1 平台初始化失败"));
    EXPECT_EQ(unit.GetState(), ADTask_State::E_FAIL);
    EXPECT_TRUE(viewLog.empty());
    EXPECT_EQ(notify.calls, std::vector<std::string>({ "OnAdLoadFailed", "OnAdLoadFailed", "OnAdLoadFailed" }));
}

// The failure happens at 0 s. The request at 30 s is refused, and the one at 60 s goes through
// because the refusal did not restart the interval; otherwise only 30 of the 60 s would have
// passed.
TEST_F(ADTaskTest, ANewRequestInsideTheMinimumRetryIntervalFailsAndKeepsTheFailureTime)
{
    auto& unit = Unit();
    unit.minRetryInterval = 60;
    unit.SetMaxRetryCount(0);
    placement->StartRequest();
    unit.Requested()->Fail(ErrorCode::ServerError);

    unixClock.Advance(30);
    placement->StartRequest();
    EXPECT_EQ(unit.GetState(), ADTask_State::E_FAIL);
    EXPECT_EQ(Count("u1[0].StartRequest"), 1);
    EXPECT_TRUE(log.Contains("inter/admob/u1 (Server error)最小重试时间间隔: 60s (当前: 30s)"));

    unixClock.Advance(30);
    placement->StartRequest();
    EXPECT_EQ(unit.GetState(), ADTask_State::Requesting);
    EXPECT_EQ(Count("u1[0].StartRequest"), 2);
}

// The monitor's timer ID holds the unit ID but not the placement. The second start, at 5 s,
// replaces the first monitor and falls due at 25 s, so the first unit is still Requesting long
// after its own 10 s.
TEST_F(ADTaskTest, TwoPlacementsWithOneUnitIdShareTheMonitor)
{
    auto other = MakePlacement("other", ADType::Interstitial, { { { "u1", 1, 1 } } });
    Unit().SetTimeout(10);
    Task(*other, "u1").SetTimeout(20);
    placement->StartRequest();
    PassSeconds(5);
    other->StartRequest(); // replaces the first placement's monitor
    PassSeconds(20);
    EXPECT_EQ(Unit().GetState(), ADTask_State::Requesting);
    EXPECT_EQ(Task(*other, "u1").GetState(), ADTask_State::E_FAIL);
    other->UnInit();
}

TEST_F(ADTaskTest, AnExpiredUnitIsLetGoWhenItsGroupAsksAgain)
{
    auto& unit = Unit();
    unit.SetExpireTime(10);
    placement->StartRequest();
    unit.View(0)->HandleOnAdLoaded("ok");
    unixClock.Advance(11);
    EXPECT_EQ(unit.GetState(), ADTask_State::Expire);
    placement->StartRequest();
    // Back to None frees both slots, so the request takes slot 0 again.
    EXPECT_EQ(viewLog, std::vector<std::string>({ "u1[0].StartRequest", "u1[0].StartRequest" }));
    EXPECT_EQ(unit.GetState(), ADTask_State::Requesting);
}

}
