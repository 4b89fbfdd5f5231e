/*
 * Tests two rules that wrap an ordinary ad task, using fake views and clocks moved by hand.
 * PolledStateTask takes its state from the view when it is read, so a read can complete a load and
 * move the group on. HwAdRetryIntervalTask holds back a new request until a minimum time, chosen
 * by the last error, has passed. The units run inside a one-group waterfall, whose notifications
 * and view calls are recorded by the fixture and compared after each step.
 */
#include "ads/networks/NetworkTaskRules.h"
#include "tests/ads/core/AdTestDoubles.h"
#include "tests/ads/networks/WaterfallBuilder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace ad_test;

using PolledTask = PolledStateTask<FakeTask>;
using HwTask = HwAdRetryIntervalTask<FakeTask>;

class NetworkTaskRulesTest : public AdFixture {
protected:
    // The returned maker captures the fixture and writes to its viewLog, so it can't be used after
    // the test ends.
    template <class T> nettask_test::UnitMaker Make(ADPlatform platform)
    {
        return [this, platform](
                   ADGroup* group, const std::string& id) { return std::make_unique<T>(group, platform, id, viewLog); };
    }

    // The waterfall reports to the fixture's notify member, which outlives the placements that the
    // tests hold as locals.
    std::unique_ptr<ADGroupSet> Waterfall(const std::vector<std::pair<std::string, nettask_test::UnitMaker>>& units)
    {
        return nettask_test::MakeWaterfall(ADType::Interstitial, units, &notify);
    }

    RecordingNotify notify;
};

TEST_F(NetworkTaskRulesTest, APolledUnitAnswersItsViewAndLoadsWhenItsViewIsReady)
{
    auto placement
        = Waterfall({ { "u1", Make<FakeTask>(ADPlatform::AdMob) }, { "u2", Make<PolledTask>(ADPlatform::Vireo) } });
    auto& first = Task(*placement, "u1");
    auto& polled = Task(*placement, "u2");
    EXPECT_EQ(polled.GetState(), ADTask_State::E_FAIL); // no view yet

    placement->StartRequest();
    // With no retries left, the failure below passes the request on to u2 at once.
    first.SetMaxRetryCount(0);
    first.Requested()->Fail(ErrorCode::NetWorkError);
    EXPECT_EQ(polled.GetState(), ADTask_State::Requesting);
    // The group is still working on u2, so the failure of u1 alone isn't reported.
    EXPECT_TRUE(notify.calls.empty());

    // The network has an ad ready, without any load event: the read itself finishes the group.
    log.Clear();
    polled.Requested()->ForceState(ADTask_State::S_OK);
    EXPECT_EQ(polled.GetState(), ADTask_State::S_OK);
    EXPECT_EQ(notify.calls, std::vector<std::string>({ "OnAdLoad:u2" }));
    // The group reads S_FALSE here because the ad came from its second unit after the first had
    // failed.
    EXPECT_EQ(placement->GetADGroups()[0]->GetState(), ADGroup_Status::S_FALSE);
    EXPECT_TRUE(log.Contains("FakeView状态：" + ADTask::GetStateDesc(ADTask_State::S_OK)));

    // Shown, it reports its view's state; a view that turns ready again makes it answer S_OK
    // without a second load.
    placement->ShowAD();
    EXPECT_EQ(polled.GetState(), ADTask_State::Dirty);
    polled.Requested()->ForceState(ADTask_State::S_OK);
    EXPECT_EQ(polled.GetState(), ADTask_State::S_OK);
    // The two reads differ on purpose: GetState asks the view, while the stored state stays Dirty
    // from the showing.
    EXPECT_EQ(polled.GetStateWithoutCheck(), ADTask_State::Dirty);
    EXPECT_EQ(std::count(notify.calls.begin(), notify.calls.end(), "OnAdLoad:u2"), 1);
}

TEST_F(NetworkTaskRulesTest, APolledLoadStartsTheAdsLifetime)
{
    auto placement = Waterfall({ { "u", Make<PolledTask>(ADPlatform::BUAD) } });
    auto& polled = Task(*placement, "u");
    polled.SetExpireTime(600);
    // Moves the load away from the clock's starting value, so that a load time that was never set
    // would show up as a wrong age.
    unixClock.Advance(100);
    placement->StartRequest();
    polled.Requested()->ForceState(ADTask_State::S_OK);
    ASSERT_EQ(polled.GetState(), ADTask_State::S_OK);

    // The task's own expiry check counts from the polled load, not from the start of time.
    unixClock.Advance(600);
    // An age of exactly 600 seconds is still within the lifetime; the ad expires at 601.
    EXPECT_EQ(polled.CheckState(), ADTask_State::S_OK);
    unixClock.Advance(1);
    EXPECT_EQ(polled.CheckState(), ADTask_State::Expire);
}

TEST_F(NetworkTaskRulesTest, HuaweiWaitsAfterAFailureByItsError)
{
    // Minimum waits in seconds; 216000 is 60 hours. A 0 means that the error puts no wait on the
    // next request.
    const std::pair<ErrorCode, int> intervals[] = {
        { ErrorCode::None, 0 },
        { ErrorCode::NotFill, 0 },
        { ErrorCode::NetWorkError, 0 },
        { ErrorCode::TimerOut, 0 },
        { ErrorCode::TimerOutNotRetry, 0 },
        { ErrorCode::Frenquent, 0 },
        { ErrorCode::ServerError, 60 },
        { ErrorCode::InvalidRequest, 216000 },
        { ErrorCode::ApiNotSupport, 216000 },
        { ErrorCode::BannerCancel, 216000 },
        { ErrorCode::Reused, 60 },
        { ErrorCode::Loading, 60 },
        { ErrorCode::Other, 0 },
    };
    for (const auto& [error, seconds] : intervals)
        EXPECT_EQ(HwAdMinRetryIntervalTime(error), seconds) << static_cast<int>(error);

    for (auto [error, seconds] : { std::pair { ErrorCode::InvalidRequest, 216000 }, { ErrorCode::Reused, 60 } }) {
        SCOPED_TRACE(seconds);
        // Both records belong to the fixture and would otherwise carry the previous pass into this
        // one.
        viewLog.clear();
        notify.calls.clear();
        auto placement = Waterfall({ { "hw", Make<HwTask>(ADPlatform::Huawei) } });
        auto& task = Task(*placement, "hw");
        placement->StartRequest();
        // The retry the unit would be allowed comes too soon as well.
        task.Requested()->Fail(error);
        EXPECT_EQ(task.GetState(), ADTask_State::E_FAIL);
        // One entry only: the view was asked once, and the retry never reached it. The logged "0s"
        // is the time since the failure, as the clock hasn't moved.
        EXPECT_EQ(viewLog, std::vector<std::string>({ "hw[0].StartRequest" }));
        EXPECT_TRUE(log.Contains("最小重试时间间隔: " + std::to_string(seconds) + "s (当前: 0s)"));

        // One second short of the wait. For the 60 second error the request at 59 is refused and
        // the one at 60 goes out, so the bound itself is allowed.
        unixClock.Advance(seconds - 1);
        placement->StartRequest();
        EXPECT_EQ(task.GetState(), ADTask_State::E_FAIL);
        EXPECT_EQ(viewLog.size(), 1u);
        // The refused request still ends in a failure notification, which makes two in all.
        EXPECT_EQ(notify.calls, std::vector<std::string>({ "OnAdLoadFailed", "OnAdLoadFailed" }));

        unixClock.Advance(1);
        placement->StartRequest();
        EXPECT_EQ(task.GetState(), ADTask_State::Requesting);
        // The same view, hw[0], takes the second request.
        EXPECT_EQ(viewLog.back(), "hw[0].StartRequest");
        EXPECT_EQ(viewLog.size(), 2u);
    }

    // A no-fill sets no minimum: the next request goes straight out.
    auto placement = Waterfall({ { "hw", Make<HwTask>(ADPlatform::Huawei) } });
    auto& task = Task(*placement, "hw");
    placement->StartRequest();
    task.Requested()->Fail(ErrorCode::NotFill);
    placement->StartRequest();
    EXPECT_EQ(task.GetState(), ADTask_State::Requesting);
}

}
