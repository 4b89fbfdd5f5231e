/*
 * Drives a placement (ADGroupSet) from request to verdict, display, refill and refresh, with fake
 * ad views and a fake clock in place of the networks. A test builds a placement from groups of
 * units, starts a request, then answers the views by hand through Load and Fail. Results are read
 * back from three places: the calls the listener recorded, the calls made on the views in viewLog,
 * and the SDK's log and analytics events. Order matters, since Load and Fail act on a view that
 * has already been requested. Expected strings such as "u[0].ShowView" name the unit, the view
 * slot and the call.
 */
#include "tests/ads/core/AdTestDoubles.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace ad_test;

// Specs are written as id, priority, weight and, optionally, the network; units without one count
// as AdMob. The inner lists are the groups, in waterfall order.
class ADGroupSetTest : public AdFixture {
protected:
    std::unique_ptr<ADGroupSet> Placement(
        const std::string& id, ADType type, const std::vector<std::vector<UnitSpec>>& groups)
    {
        auto placement = MakePlacement(id, type, groups);
        // The placement is given the address of the fixture's listener. As a fixture member, that
        // listener outlives the placements that are locals of a test body.
        placement->SetNotify(&notify);
        return placement;
    }
    void Load(ADGroupSet& placement, const std::string& unitId)
    {
        // Requested() picks the view whose request is in flight, so the helper also works for a
        // refill that uses another slot.
        Task(placement, unitId).Requested()->HandleOnAdLoaded("ok");
    }
    void Fail(ADGroupSet& placement, const std::string& unitId)
    {
        // With no retries left, one error ends the unit and the waterfall can move on. The setting
        // stays on the unit for the rest of the test.
        Task(placement, unitId).SetMaxRetryCount(0);
        Task(placement, unitId).Requested()->Fail(ErrorCode::NetWorkError);
    }
    int Count(const std::string& call) const
    {
        // Whole entries are compared, so the slot is part of the match: "u[0].ShowView" does not
        // count a show of slot 1.
        return static_cast<int>(std::count(viewLog.begin(), viewLog.end(), call));
    }

    RecordingNotify notify;
};

TEST_F(ADGroupSetTest, ShowsSpreadOverTheUnitsByTheirWeights)
{
    auto placement = Placement("inter", ADType::Interstitial, { { { "A", 3, 4 }, { "B", 2, 2 }, { "C", 1, 1 } } });
    auto tasks = placement->GetADGroups()[0]->GetADTask();
    auto& weights = placement->GetADWeightDecision();
    std::string shows;
    for (int i = 0; i < 20; ++i) {
        // The units are sorted again before each show because the previous use changed the
        // weights. Starting from A=4, B=2, C=1, two shows of A leave 2, 2, 1; the tie goes to A,
        // and B follows at 1, 2, 1. After ten shows all three stand at -1, with overrun shares
        // 1/4, 1/2 and 1/1, so A is next. The 20 shows split 11, 6 and 3.
        auto* best = weights.SortAD(tasks).front();
        shows += best->GetID();
        weights.OnUseDecisionAD(best->GetID());
    }
    // Ties in weight go to the higher priority; once a unit is below 0 any unit at 0 or above
    // wins; among negative units the smallest overrun share wins.
    EXPECT_EQ(shows, "AAABABCABCAABAABCAAB");
}

TEST_F(ADGroupSetTest, AUnitWithoutWeightTurnsWeightsOffForThePlacement)
{
    auto placement = Placement("inter", ADType::Interstitial, { { { "A", 1, 5 }, { "B", 2, 0 } } });
    auto tasks = placement->GetADGroups()[0]->GetADTask();
    auto& weights = placement->GetADWeightDecision();
    for (int i = 0; i < 3; ++i) {
        // B has weight 0 but priority 2 against A's 1. With weights off, priority alone decides,
        // so B stays first however often it is used.
        EXPECT_EQ(weights.SortAD(tasks).front()->GetID(), "B");
        weights.OnUseDecisionAD("B");
    }
    // Uses are not charged either: after three shows of B both weights still have their starting
    // values.
    EXPECT_EQ(weights.GetWeightInfo("A")->curWeight, 5);
    EXPECT_EQ(weights.GetWeightInfo("B")->curWeight, 0);
}

TEST_F(ADGroupSetTest, ASecondUnitWithAKnownIdGetsNoWeightRecord)
{
    auto placement = Placement("inter", ADType::Interstitial, { { { "A", 1, 5 } }, { { "A", 2, 9 } } });
    EXPECT_TRUE(log.Contains("id can not same, error"));
    // The first record stands. The 9 of the second group's A is neither added to the 5 nor put in
    // its place.
    EXPECT_EQ(placement->GetADWeightDecision().GetWeightInfo("A")->oriWeight, 5);
}

TEST_F(ADGroupSetTest, AWaterfallAsksItsUnitsInTurnAndALaterLoadWaitsForEveryGroup)
{
    auto placement = Placement("inter", ADType::Interstitial, { { { "u1", 3, 1 }, { "u2", 2, 1 } } });
    placement->StartRequest();
    EXPECT_EQ(viewLog, std::vector<std::string>({ "u1[0].StartRequest" }));
    Fail(*placement, "u1");
    EXPECT_EQ(viewLog, std::vector<std::string>({ "u1[0].StartRequest", "u2[0].StartRequest" }));
    Load(*placement, "u2");

    auto* group = placement->GetADGroups()[0];
    // u2 loaded, but u1 ranked above it, so the group ends as S_FALSE (loaded, not the best)
    // instead of S_OK. The placement itself still counts this as a success.
    EXPECT_EQ(group->GetState(), ADGroup_Status::S_FALSE);
    EXPECT_EQ(group->GetStateDescribe(), "请求成功(非最优)");
    // No group load for a later unit; the verdict comes when all groups are done.
    EXPECT_EQ(notify.calls, std::vector<std::string>({ "OnAdLoad:u2" }));
    EXPECT_EQ(placement->GetState(), ADGroupSet_State::S_OK);
    EXPECT_TRUE(log.Contains("AdGroupSet: inter 所有请求完毕(成功: inter_g0)!"));
}

TEST_F(ADGroupSetTest, TheBestUnitLoadingFirstIsReportedAtOnceAndTheOtherGroupStops)
{
    auto placement
        = Placement("inter", ADType::Interstitial, { { { "g1a", 2, 1 }, { "g1b", 1, 1 } }, { { "best", 5, 5 } } });
    placement->StartRequest();
    Load(*placement, "best");
    // "best" has the highest weight in the whole placement, so the verdict goes out while g1a is
    // still in flight. The group's notice comes before the placement's.
    EXPECT_EQ(notify.calls, std::vector<std::string>({ "OnAdGroupLoad:best", "OnAdLoad:best" }));

    Fail(*placement, "g1a");
    // g1a's failure would normally start g1b, as in the waterfall test above. Here the chain is
    // cut, and the group ends as failed because none of its own units loaded.
    EXPECT_EQ(Count("g1b[0].StartRequest"), 0);
    EXPECT_TRUE(log.Contains("\t由于ADGroupSet已获取到最优广告, ADGroup inter_g0停止请求下一个任务"));
    EXPECT_EQ(placement->GetADGroups()[0]->GetState(), ADGroup_Status::E_FAIL);
    EXPECT_EQ(notify.calls.size(), 2u); // the final verdict is not reported again
    EXPECT_TRUE(placement->IsRequestFinish());
}

TEST_F(ADGroupSetTest, ABestUnitOutsideTheKeptGroupsMeansNoEarlyReport)
{
    // A banner keeps one group, but its weight table also holds the dropped group's units.
    std::vector<std::string> droppedLog;
    auto placement = Placement("banner", ADType::Banner, { { { "a", 1, 1 } }, { { "b", 1, 1 } } });
    FakeTask dropped(nullptr, ADPlatform::AdMob, "x", droppedLog);
    // Weight 9 puts "x" ahead of "a" and "b". Loading "a" therefore does not count as loading the
    // best unit, and the verdict has to wait until "b" is done as well.
    dropped.SetWeight(9);
    placement->GetADWeightDecision().InitWeightInfo({ &dropped });

    placement->StartRequest();
    Load(*placement, "a");
    EXPECT_EQ(notify.calls, std::vector<std::string>({ "OnAdGroupLoad:a" }));
    Fail(*placement, "b");
    EXPECT_EQ(notify.calls, std::vector<std::string>({ "OnAdGroupLoad:a", "OnAdLoad:a" }));
}

TEST_F(ADGroupSetTest, OnlyARewardedPlacementShowsAnExpiredAd)
{
    struct Case {
        ADType type;
        bool ready;
    };
    // The interstitial has to come first. Both placements are called "p" and the log is not
    // cleared between cases, so the rewarded case's state-change line would break the check that
    // expects none.
    for (const auto& c : { Case { ADType::Interstitial, false }, Case { ADType::Reward, true } }) {
        SCOPED_TRACE(static_cast<int>(c.type));
        viewLog.clear();
        auto placement = Placement("p", c.type, { { { "u", 1, 1 } } });
        Task(*placement, "u").SetExpireTime(10);
        placement->StartRequest();
        Load(*placement, "u");
        // One past the limit of 10, so the loaded ad has expired by the time it is asked for.
        unixClock.Advance(11);
        EXPECT_EQ(placement->IsCanShowAD(), c.ready);
        placement->ShowAD();
        EXPECT_EQ(Count("u[0].ShowView"), c.ready ? 1 : 0);
        EXPECT_EQ(log.Contains("p/admob/u 广告显示, 状态修改 Expire-->Dirty"), c.ready);
        placement->UnInit();
    }
    auto noShow = services.Named("adsdk_no_show");
    // Only the interstitial case refused to show, so one event is expected from the two rounds.
    // Its field key joins network and priority: "admob_1".
    ASSERT_EQ(noShow.size(), 1u);
    EXPECT_EQ(noShow[0].fields, ADEventFields({ { "admob_1", "expire" }, { "placement", "p" } }));
}

TEST_F(ADGroupSetTest, NotReadyEventsCarryEveryUnitsStatus)
{
    auto placement = Placement("inter", ADType::Interstitial,
        { { { "u1", 3, 1 }, { "u2", 2, 1, ADPlatform::FaceBook } }, { { "u3", 3, 1 } } });
    placement->StartRequest();
    // This is the other way to end a unit without a retry: a NotFill error then moves the
    // waterfall on to u2, which is why facebook_2 is reported as requesting.
    Task(*placement, "u1").SetStopWhenNoFill(true);
    Task(*placement, "u1").Requested()->Fail(ErrorCode::NotFill);
    EXPECT_FALSE(placement->IsCanShowAD());
    auto notReady = services.Named("adsdk_is_ready").back();
    // u3 shares u1's key and, coming later, overwrites it.
    EXPECT_EQ(notReady.fields,
        ADEventFields({ { "placement", "inter" }, { "ready_status", "not_ready" }, { "admob_3", "requesting" },
            { "facebook_2", "requesting" } }));
    EXPECT_TRUE(log.Contains("inter未发现可用AD!"));

    Load(*placement, "u3");
    EXPECT_TRUE(placement->IsCanShowAD());
    EXPECT_EQ(services.Named("adsdk_is_ready").back().fields,
        ADEventFields({ { "placement", "inter" }, { "ready_status", "ready" } }));
    // The flags follow the configured order u1, u2, u3, and only u3 is loaded.
    EXPECT_TRUE(log.Contains("inter All AD Status : 0 0 1  (注意: 此为json文件中的task顺序, 而非权重顺序!)"));
}

TEST_F(ADGroupSetTest, APlacementWithoutGroupsFailsEveryRequestAtOnce)
{
    auto placement = Placement("empty", ADType::Interstitial, {});
    placement->StartRequest();
    placement->StartRequest();
    // With nothing to wait for, the failure is reported from within the request. Each of the two
    // requests gets its own answer and is counted as a start.
    EXPECT_EQ(notify.calls, std::vector<std::string>({ "OnAdLoadFailed", "OnAdLoadFailed" }));
    EXPECT_EQ(placement->GetState(), ADGroupSet_State::E_FAIL);
    EXPECT_EQ(services.startRequests, std::vector<std::string>({ "empty", "empty" }));
}

TEST_F(ADGroupSetTest, ARefillAfterACloseReportsOnlyItsFailure)
{
    auto placement = Placement("inter", ADType::Interstitial, { { { "u", 1, 1 } } });
    placement->StartRequest();
    Load(*placement, "u");
    placement->ShowAD();
    auto* shown = Task(*placement, "u").View(0);
    shown->HandleOnAdShow();
    shown->HandleOnAdClosed("done");
    EXPECT_TRUE(log.Contains("广告被消费, 自动请求补充, 流水号inter_2"));
    Load(*placement, "u");
    EXPECT_TRUE(log.Contains("inter_2此请求为自动补充, 不对外发通知!"));
    // The refill still announces its group load, but there is no second OnAdLoad: the listener did
    // not ask for this request.
    EXPECT_EQ(notify.calls,
        std::vector<std::string>({ "OnAdGroupLoad:u", "OnAdLoad:u", "OnAdShow:u", "OnAdClosed:u", "OnAdGroupLoad:u" }));

    notify.calls.clear();
    placement->ShowAD();
    Task(*placement, "u").View(0)->HandleOnAdClosed("done");
    // Failure is treated differently from success: a refill that finds nothing does reach the
    // listener.
    Fail(*placement, "u");
    EXPECT_EQ(notify.calls, std::vector<std::string>({ "OnAdClosed:u", "OnAdLoadFailed" }));
}

TEST_F(ADGroupSetTest, OneSerialCounterServesEveryPlacement)
{
    auto reward = Placement("reward", ADType::Reward, { { { "r", 1, 1 } } });
    auto banner = Placement("banner", ADType::Banner, { { { "b", 1, 1 } } });
    reward->StartRequest();
    banner->StartRequest();
    // The numbers 1 and 2 hold only if the shared counter starts afresh for each test. Other tests
    // here rely on that too, for example when they expect "inter_2".
    EXPECT_TRUE(log.Contains("ADGroupSet startRequest.......流水号reward_1\n"));
    EXPECT_TRUE(log.Contains("ADGroupSet startRequest.......流水号banner_2\n"));
    reward->UnInit();
    banner->UnInit();
}

TEST_F(ADGroupSetTest, ARequestWhileTheGroupRunsIsDroppedAndTheRunningWaterfallAnswersIt)
{
    auto placement = Placement("inter", ADType::Interstitial, { { { "u", 1, 1 } } });
    placement->StartRequest();
    placement->StartRequest();
    EXPECT_TRUE(log.Contains("\t重置状态后, ADGroup inter_g0 状态为子任务请求中, 该请求被抛弃!"));
    EXPECT_EQ(viewLog, std::vector<std::string>({ "u[0].StartRequest" }));
    Load(*placement, "u");
    EXPECT_EQ(notify.calls, std::vector<std::string>({ "OnAdGroupLoad:u", "OnAdLoad:u" }));
    // The second request took a new serial number before the group dropped it, so the load started
    // by the first one is reported under inter_2.
    EXPECT_TRUE(log.Contains("Fire_OnAdLoad.......流水号inter_2"));

    // Still holding its best unit, the group answers a new request at once.
    placement->StartRequest();
    EXPECT_TRUE(log.Contains("状态为请求成功(最优), 该请求被抛弃!"));
    EXPECT_EQ(notify.calls.back(), "OnAdLoad:u");
    EXPECT_EQ(viewLog.size(), 1u);
}

TEST_F(ADGroupSetTest, AShownBannerIsRefilledAndReplacedThirtySecondsLater)
{
    auto placement = Placement("banner", ADType::Banner, { { { "b", 1, 1 } } });
    auto& unit = Task(*placement, "b");
    placement->StartRequest();
    Load(*placement, "b");
    placement->ShowAD();
    unit.View(0)->HandleOnAdShow();
    // The refill loads the next banner in the other slot, unannounced.
    ASSERT_EQ(viewLog, std::vector<std::string>({ "b[0].StartRequest", "b[0].ShowView", "b[1].StartRequest" }));
    unit.View(1)->HandleOnAdLoaded("ok");
    EXPECT_TRUE(log.Contains("banner/admob/b 30s刷新计时开始 mIsAutoRefresh：True"));

    // 29 seconds change nothing and the 30th triggers the swap. The old banner is destroyed before
    // the new one is shown.
    PassSeconds(29);
    EXPECT_EQ(viewLog.size(), 3u);
    PassSeconds(1);
    EXPECT_TRUE(log.Contains("30s刷新时间到, 停止计时"));
    EXPECT_TRUE(log.Contains("自动刷新调用ShowAD : ADGroup banner_g0, ADTask: b"));
    EXPECT_EQ(viewLog,
        std::vector<std::string>(
            { "b[0].StartRequest", "b[0].ShowView", "b[1].StartRequest", "b[0].Destroy", "b[1].ShowView" }));
    EXPECT_EQ(
        notify.calls, std::vector<std::string>({ "OnAdGroupLoad:b", "OnAdLoad:b", "OnAdShow:b", "OnAdGroupLoad:b" }));
    placement->UnInit();
}

TEST_F(ADGroupSetTest, ARefreshWithNothingLoadedWaitsForTheNextLoad)
{
    auto placement = Placement("banner", ADType::Banner, { { { "b", 1, 1 } } });
    auto& unit = Task(*placement, "b");
    placement->StartRequest();
    Load(*placement, "b");
    placement->ShowAD();
    unit.View(0)->HandleOnAdShow();
    // The refill in slot 1 was requested when the banner appeared but has not answered yet. The
    // countdown runs out regardless, and the refresh is remembered until that view loads.
    PassSeconds(30);
    EXPECT_TRUE(log.Contains("需要等待OnLoad完成再继续显示....."));
    unit.View(1)->HandleOnAdLoaded("ok");
    EXPECT_TRUE(log.Contains("ADGroupSet mIsRefreshShow == true, 自动显示!"));
    EXPECT_EQ(viewLog.back(), "b[1].ShowView");
    placement->UnInit();
}

TEST_F(ADGroupSetTest, ClicksAndRewardsReachTheListener)
{
    auto placement = Placement("reward", ADType::Reward, { { { "r", 1, 1 } } });
    placement->StartRequest();
    Load(*placement, "r");
    placement->ShowAD();
    auto* view = Task(*placement, "r").View(0);
    view->HandleOnAdClicked();
    // The listener gets the reward's type name along with the unit, and the recording listener
    // appends it: "OnRewarded:r:Int32".
    view->HandleOnRewarded(std::any(5), "Int32");
    view->HandleOnNotRewarded(std::any(), "");
    view->HandleOnAdLeavingApplication("store");
    EXPECT_EQ(notify.calls,
        std::vector<std::string>({ "OnAdGroupLoad:r", "OnAdLoad:r", "OnAdClicked:r", "OnRewarded:r:Int32",
            "OnNotRewarded:r:", "OnAdLeavingApplication:r" }));
    auto clicks = services.Named("adsdk_click");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_FALSE(clicks[0].sampled); // clicks are counted for every user
    EXPECT_EQ(clicks[0].fields,
        ADEventFields({ { "placement", "reward" }, { "platform", "admob" }, { "unit_priority", "1" } }));
}

// A listener that does not hear rewards.
class PlainNotify : public IADGroupSetNotify {
public:
    // Empty bodies are enough, since the test checks the log and not this listener. It must not
    // gain the reward callbacks, or the case it stands for is lost.
    void OnAdLoad(ADTask&) override { }
    void OnAdLoadFailed() override { }
    void OnAdClicked(ADTask&) override { }
    void OnAdShow(ADTask&) override { }
    void OnAdClosed(ADTask&) override { }
    void OnAdLeavingApplication(ADTask&) override { }
    void OnAdGroupLoad(ADTask&) override { }
};

TEST_F(ADGroupSetTest, RewardsNeedARewardListener)
{
    // Declared before the placement that is given its address, so it is destroyed after it.
    PlainNotify plain;
    auto placement = MakePlacement("reward", ADType::Reward, { { { "r", 1, 1 } } });
    placement->SetNotify(&plain);
    placement->StartRequest();
    Load(*placement, "r");
    placement->ShowAD();
    Task(*placement, "r").View(0)->HandleOnRewarded(std::any(), "x"); // must not reach the plain listener
    // The reward event is still processed and logged by the placement; only the delivery to the
    // listener is left out.
    EXPECT_TRUE(log.Contains("ADGroupSet reward Fire_OnRewarded......."));
}

}

namespace {

using namespace ad_test;

TEST_F(ADGroupSetTest, AutoDisplayShowsALoadUnlessAnAdIsOnScreen)
{
    auto placement = Placement("inter", ADType::Interstitial, { { { "u", 1, 1 } } });
    placement->SetAutoDisplay(true);
    placement->StartRequest();
    Load(*placement, "u");
    EXPECT_TRUE(log.Contains("ADGroupSet IsAutoDisplay == true, 自动显示!"));
    EXPECT_EQ(viewLog, std::vector<std::string>({ "u[0].StartRequest", "u[0].ShowView" }));

    Task(*placement, "u").View(0)->HandleOnAdShow();
    // The first load already logged an automatic display, so the log has to be emptied before
    // checking that no further one appears.
    log.Clear();
    Task(*placement, "u").Request(); // a second ad loads while the first is on screen
    Task(*placement, "u").View(1)->HandleOnAdLoaded("ok");
    // The group may answer a new request at once from a loaded unit. That path must not put a
    // second ad over the one on screen either.
    placement->StartRequest();
    EXPECT_FALSE(log.Contains("自动显示"));
    EXPECT_EQ(Count("u[1].ShowView"), 0);
}

TEST_F(ADGroupSetTest, ABannerClosedByTheGameShowsItsNextLoad)
{
    auto placement = Placement("banner", ADType::Banner, { { { "b", 1, 1 } } });
    auto& unit = Task(*placement, "b");
    placement->SetAutoDisplay(true);
    placement->StartRequest();
    Load(*placement, "b");
    unit.View(0)->HandleOnAdShow();
    ASSERT_TRUE(placement->IsShowing());

    // Without this call the placement would still count as showing, and auto display would hold
    // back the refill as it does in the previous test.
    placement->CloseAD(); // the colouring screen goes; a banner view reports no close
    EXPECT_FALSE(placement->IsShowing());
    unit.View(1)->HandleOnAdLoaded("ok"); // the refill arrives once the next screen is open
    EXPECT_EQ(Count("b[1].ShowView"), 1);
    placement->UnInit();
}

TEST_F(ADGroupSetTest, APassiveGroupIsNotAwaitedAndAnswersForItsUnit)
{
    // The last argument lists the indexes of the passive groups, here the second one, which holds
    // "p".
    auto placement = MakePlacement("inter", ADType::Interstitial, { { { "n", 2, 1 } }, { { "p", 1, 1 } } }, { 1 });
    placement->SetNotify(&notify);
    placement->StartRequest();
    auto* passive = placement->GetADGroups()[1];
    EXPECT_EQ(placement->GetWaitGroupEventCount(), 1);
    EXPECT_EQ(passive->GetState(), ADGroup_Status::E_FAIL); // its unit is not loaded yet

    Fail(*placement, "n");
    // The verdict falls as soon as "n" fails, although "p" has not answered. A later load of "p"
    // still makes the placement ready to show.
    EXPECT_EQ(notify.calls, std::vector<std::string>({ "OnAdLoadFailed" }));
    Load(*placement, "p");
    EXPECT_EQ(passive->GetState(), ADGroup_Status::S_OK);
    EXPECT_TRUE(placement->IsCanShowAD());
}

TEST_F(ADGroupSetTest, APolledLoadReportsOnlyWhenAsked)
{
    auto placement = Placement("inter", ADType::Interstitial, { { { "u1", 2, 1 }, { "u2", 1, 1 } } });
    auto* group = placement->GetADGroups()[0];
    auto& polled = Task(*placement, "u2");
    placement->StartRequest();
    Fail(*placement, "u1");
    polled.SetState(ADTask_State::S_OK); // as a network task that polls its view does
    // With false the group only settles its own state: u2 ranks below u1, hence S_FALSE, and the
    // index returns to -1 because no unit is being asked any more.
    group->OnAdTaskLoaded(polled, false);
    EXPECT_EQ(group->GetState(), ADGroup_Status::S_FALSE);
    EXPECT_EQ(group->GetCurTaskIndex(), -1);
    EXPECT_TRUE(notify.calls.empty());

    // Marked loaded without a reported load, the unit has no load time, so the base expiry
    // check finds it expired at once and the group has no loaded unit to announce.
    placement->StartRequest();
    // A group that ended with a lesser unit runs its waterfall again on a new request, so u1 is in
    // flight once more. A group holding its best unit would have dropped the request.
    Fail(*placement, "u1");
    polled.SetState(ADTask_State::S_OK);
    group->OnAdTaskLoaded(polled, true);
    EXPECT_EQ(polled.GetState(), ADTask_State::Expire);
    EXPECT_TRUE(notify.calls.empty());
    EXPECT_EQ(placement->GetState(), ADGroupSet_State::S_OK);
}

TEST_F(ADGroupSetTest, UnitsAreListedByNetwork)
{
    auto placement = Placement(
        "inter", ADType::Interstitial, { { { "a", 2, 1 }, { "f", 1, 1, ADPlatform::FaceBook } }, { { "b", 1, 1 } } });
    std::vector<std::string> all, facebook;
    // None acts as "no filter" and lists the units of all networks, group by group in configured
    // order.
    placement->GetAllTaskIDs(ADPlatform::None, all);
    placement->GetAllTaskIDs(ADPlatform::FaceBook, facebook);
    EXPECT_EQ(all, std::vector<std::string>({ "a", "f", "b" }));
    EXPECT_EQ(facebook, std::vector<std::string>({ "f" }));
    EXPECT_EQ(placement->GetADGroupByTaskID("b"), placement->GetADGroups()[1]);
    // An unknown id gives a null pointer, so callers have to check the result before using it.
    EXPECT_EQ(placement->GetADTaskByTaskID("missing"), nullptr);
}

}
