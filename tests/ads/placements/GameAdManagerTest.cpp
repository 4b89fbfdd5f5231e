/*
 * Runs the placement objects and the GameAdManager facade against fake views. A test adds a
 * placement, makes a unit ready, calls ShowAD and then plays the network's part through the view's
 * HandleOn methods. Such an event travels back to the object registered as receiver for that
 * placement, which updates the ADInfo counters, sends analytics and calls the game's callbacks.
 * Results are read from shared records: calls for callbacks, viewLog for what the views were asked
 * to do, events for analytics. Clearing a record marks the start of the stretch being checked.
 */
#include "ads/placements/BannerPlacement.h"
#include "ads/placements/GameAdID.h"
#include "ads/placements/InterstitialPlacement.h"
#include "ads/placements/RewardPlacement.h"
#include "ads/placements/SplashPlacement.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/AppSetting.h"
#include "tests/ads/placements/PlacementFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace placements_test;

class GameAdManagerTest : public PlacementFixture {
protected:
    // Every game callback of the placement writes "<name>:<task id>" into `calls`.
    template <typename P> std::shared_ptr<P> Recording(const std::string& id)
    {
        auto placement = std::make_shared<P>(id);
        // The inner lambda keeps the name pointer, so only string literals, which live for the
        // whole run, are passed in. It also holds this: the fixture must outlive placements that
        // can still be called.
        auto record = [this](const char* name) {
            return [this, name](const std::string& taskId) { calls.push_back(std::string(name) + ":" + taskId); };
        };
        placement->onAdClicked = record("clicked");
        placement->onAdClosed = record("closed");
        placement->onAdLeavingApplication = record("leaving");
        placement->onAdLoad = record("load");
        placement->onAdGroupLoad = record("groupLoad");
        placement->onAdShow = record("show");
        placement->onAdLoadFailed = [this] { calls.push_back("loadFailed"); };
        placement->onAdShowFailed = [this] { calls.push_back("showFailed"); };
        return placement;
    }

    std::vector<std::string> calls;
};

TEST_F(GameAdManagerTest, AShowWithNothingReadyFailsAndAsksAgainOnlyWhenTheLastRequestFinished)
{
    auto& inter = Add("interstitial", ADType::Interstitial, { { "i1" } });

    // Never requested: the failure starts a request.
    EXPECT_FALSE(Recording<InterstitialPlacement>("interstitial")->ShowAD());
    EXPECT_EQ(calls, std::vector<std::string>({ "showFailed" }));
    // The one request comes from the failed show itself; adding the placement asks for nothing.
    EXPECT_EQ(Requests("i1"), 1);
    EXPECT_TRUE(log.Contains("[Vireo-ADSDK_android] id: interstitial canShow:False"));

    // Still requesting: no second request.
    calls.clear();
    EXPECT_FALSE(Recording<InterstitialPlacement>("interstitial")->ShowAD());
    EXPECT_EQ(calls, std::vector<std::string>({ "showFailed" }));
    EXPECT_EQ(Requests("i1"), 1);

    // Ready: it shows.
    Task(inter, "i1").Requested()->HandleOnAdLoaded("ok");
    calls.clear();
    EXPECT_TRUE(Recording<InterstitialPlacement>("interstitial")->ShowAD());
    EXPECT_TRUE(log.Contains("id: interstitial canShow:True"));
    EXPECT_TRUE(log.Contains("[adui] ShowAD type = interstitial, id = interstitial"));
    EXPECT_TRUE(Shown(inter, "i1").GetIsShowing());
    // ShowAD only orders the show. The show callback waits until the view reports it, and that has
    // not happened here.
    EXPECT_TRUE(calls.empty());
}

TEST_F(GameAdManagerTest, AnUnknownPlacementAnswersNoAndShowsNothing)
{
    auto placement = Recording<RewardPlacement>("nowhere");
    EXPECT_FALSE(placement->ShowAD());
    // Unlike a known placement with nothing ready, an unknown one does not even call
    // onAdShowFailed; the false answer is the only sign.
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(GameAdManager::IsCanShowAD("nowhere"));
    EXPECT_FALSE(GameAdManager::IsADShowing("nowhere"));
    EXPECT_FALSE(RewardPlacement::IsCanShowAD("nowhere", "", true, true));
    GameAdManager::StartRequest("nowhere");
    GameAdManager::CloseAD("nowhere");
    GameAdManager::RemoveNotify("nowhere");
    EXPECT_TRUE(viewLog.empty());
}

TEST_F(GameAdManagerTest, ARewardedCloseReportsTheVerdictBeforeTheCloseAndAsksForTheNextVideo)
{
    struct Case {
        const char* name;
        std::function<void(FakeView&)> verdict;
        bool rewarded;
    };
    // The verdict is what the view reports between its show and its close. With none the answer is
    // no, and with two the later one holds: yes followed by no ends as no.
    const Case cases[] = {
        { "rewarded", [](FakeView& view) { view.HandleOnRewarded({}, "coins"); }, true },
        { "not rewarded", [](FakeView& view) { view.HandleOnNotRewarded({}, ""); }, false },
        { "closed early", [](FakeView&) {}, false },
        { "rewarded, then told not",
            [](FakeView& view) {
                view.HandleOnRewarded({}, "");
                view.HandleOnNotRewarded({}, "");
            },
            false },
    };
    int shows = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The placement is built anew and viewLog emptied for each case, so the request count
        // below starts from nothing. The reward counter is not reset, which is why it is compared
        // with shows, running from 1 to 4.
        DropPlacements();
        viewLog.clear();
        calls.clear();
        auto& reward = Add("reward", ADType::Reward, { { "r1" } });
        Ready(reward, "r1");
        auto placement = Recording<RewardPlacement>("reward");
        placement->onAdRewarded = [this](const std::string& taskId, bool rewarded) {
            calls.push_back("rewarded:" + taskId + ":" + (rewarded ? "yes" : "no"));
        };
        ASSERT_TRUE(placement->ShowAD());
        auto& view = Shown(reward, "r1");
        view.HandleOnAdShow();
        c.verdict(view);
        GetEngine().AdvanceRealTime(1);
        view.HandleOnAdClosed("done");
        ++shows;

        EXPECT_EQ(calls,
            std::vector<std::string>(
                { "show:r1", std::string("rewarded:r1:") + (c.rewarded ? "yes" : "no"), "closed:r1" }));
        EXPECT_EQ(ADInfo::Instance().rewardVideoCount(), shows);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("rewardVideoCount"), shows);
        // The placement does not refill by itself: the close asks for the next video.
        EXPECT_FALSE(reward.IsAutoRequestWhenConsume());
        EXPECT_EQ(Requests("r1"), 2);
    }
    EXPECT_TRUE(Sent("AD|request=reward"));
    EXPECT_TRUE(Sent("AD|show=reward"));
    EXPECT_TRUE(Sent("show_ads|reward=admob"));
    EXPECT_TRUE(log.Contains("[adui] placement = reward OnAdClosed finished!"));
}

TEST_F(GameAdManagerTest, ARewardedCloseRestartsTheInterstitialPause)
{
    auto& reward = Add("reward", ADType::Reward, { { "r1" } });
    Ready(reward, "r1");
    // At 300 the first pause of 200 s is over. The close at that moment starts a new one, which
    // ends at 500.
    GetEngine().AdvanceRealTime(300);
    ASSERT_TRUE(ADInfo::Instance().isInterstitialReady());
    ASSERT_TRUE(std::make_shared<RewardPlacement>("reward")->ShowAD());
    Shown(reward, "r1").HandleOnAdClosed("done");
    EXPECT_FALSE(ADInfo::Instance().isInterstitialReady());
    GetEngine().AdvanceRealTime(200);
    EXPECT_TRUE(ADInfo::Instance().isInterstitialReady());
}

TEST_F(GameAdManagerTest, WithAdsRemovedOnlyRewardedVideosShow)
{
    for (auto [id, type] : { std::pair { "banner", ADType::Banner }, { "interstitial", ADType::Interstitial },
             { "splash", ADType::Splash }, { "reward", ADType::Reward } })
        Ready(Add(id, type, { { std::string(id) + "_u" } }), std::string(id) + "_u");
    ADInfo::Instance().SetIsRemoveAds(true);
    // Ready has already written requests here. Emptied now, the record can show that the three
    // calls below touch no view.
    viewLog.clear();
    events.clear();

    // With ads removed these shows answer true although nothing appears, so true does not prove
    // that an ad is on screen.
    EXPECT_TRUE(Recording<BannerPlacement>("banner")->ShowAD());
    EXPECT_TRUE(Recording<InterstitialPlacement>("interstitial")->ShowAD());
    EXPECT_TRUE(Recording<SplashPlacement>("splash")->ShowAD());
    EXPECT_TRUE(viewLog.empty());
    EXPECT_TRUE(events.empty());

    EXPECT_TRUE(Recording<RewardPlacement>("reward")->ShowAD());
    EXPECT_EQ(viewLog, std::vector<std::string>({ "reward_u[0].ShowView" }));
}

TEST_F(GameAdManagerTest, TheLastPlacementToShowHearsTheLateCloseUntilItIsRemoved)
{
    auto& inter = Add("interstitial", ADType::Interstitial, { { "i1" } });
    Ready(inter, "i1");
    auto first = Recording<InterstitialPlacement>("interstitial");
    ASSERT_TRUE(first->ShowAD());
    auto& view = Shown(inter, "i1");
    // The screen lets go of its object; the facade keeps it while it listens.
    std::weak_ptr<InterstitialPlacement> watched = first;
    first.reset();
    view.HandleOnAdShow();
    view.HandleOnAdClicked();
    view.HandleOnAdLeavingApplication("away");
    view.HandleOnAdClosed("done");
    EXPECT_EQ(calls, std::vector<std::string>({ "show:i1", "clicked:i1", "leaving:i1", "closed:i1" }));
    EXPECT_FALSE(watched.expired());
    EXPECT_EQ(ADInfo::Instance().interstitialCount(), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("interstitialCOUNT"), 1);
    EXPECT_TRUE(Sent("clk_ads|interstitial=admob"));
    EXPECT_TRUE(Sent("show_ads|interstitial=admob"));

    // A second object replaces the first as the receiver.
    calls.clear();
    auto second = std::make_shared<InterstitialPlacement>("interstitial");
    std::vector<std::string> secondCalls;
    second->onAdShow = [&](const std::string& taskId) { secondCalls.push_back("show:" + taskId); };
    second->onAdClosed = [&](const std::string& taskId) { secondCalls.push_back("closed:" + taskId); };
    GameAdManager::SetNotify(second);
    // The facade held the last reference to the first object, so naming a new receiver for the
    // placement destroys it.
    EXPECT_TRUE(watched.expired());
    Task(inter, "i1").Requested()->HandleOnAdLoaded("ok");
    ASSERT_TRUE(GameAdManager::IsCanShowAD("interstitial"));
    // The show goes straight to the placement, past the facade. Its events still reach second,
    // because the receiver belongs to the placement and not to one ShowAD call.
    inter.ShowAD();
    Shown(inter, "i1").HandleOnAdShow();
    EXPECT_EQ(secondCalls, std::vector<std::string>({ "show:i1" }));

    GameAdManager::RemoveNotify("interstitial");
    // With the receiver removed the close is delivered to nobody: second is still alive, yet its
    // list does not grow.
    Shown(inter, "i1").HandleOnAdClosed("done");
    EXPECT_EQ(secondCalls, std::vector<std::string>({ "show:i1" }));
    EXPECT_TRUE(calls.empty());
}

TEST_F(GameAdManagerTest, ACallbackThatShowsThePlacementAgainKeepsTheRunningObjectAlive)
{
    auto& inter = Add("interstitial", ADType::Interstitial, { { "i1" } });
    Ready(inter, "i1");
    auto first = std::make_shared<InterstitialPlacement>("interstitial");
    // Its close callback replaces it as the receiver while its own close is still running.
    first->onAdClosed = [](const std::string&) { std::make_shared<InterstitialPlacement>("interstitial")->ShowAD(); };
    ASSERT_TRUE(first->ShowAD());
    // From here the facade holds the only reference, so the show inside the callback would destroy
    // the object in the middle of its own close unless the running call kept it.
    first.reset();
    Shown(inter, "i1").HandleOnAdClosed("done");
    EXPECT_EQ(ADInfo::Instance().interstitialCount(), 1);
    EXPECT_TRUE(log.Contains("[adui] placement = interstitial OnAdClosed finished!"));
}

TEST_F(GameAdManagerTest, BannerAndSplashShowsAreCountedByTheirOwnEvents)
{
    auto& banner = Add("banner", ADType::Banner, { { "b1", 0, 1, ADPlatform::FaceBook } });
    auto& splash = Add("splash", ADType::Splash, { { "s1", 0, 1, ADPlatform::BUAD } });
    Ready(banner, "b1");
    Ready(splash, "s1");
    ASSERT_TRUE(Recording<BannerPlacement>("banner")->ShowAD());
    Shown(banner, "b1").HandleOnAdShow();
    ASSERT_TRUE(Recording<SplashPlacement>("splash")->ShowAD());
    Shown(splash, "s1").HandleOnAdShow();
    Shown(splash, "s1").HandleOnAdClosed("done");

    // The banner reports tryToShow when ShowAD is called and show when the view appears. The
    // splash sends only show_ads, with no AD event beside it.
    EXPECT_EQ(events,
        std::vector<std::string>(
            { "AD|tryToShow=banner", "show_ads|banner=facebook", "AD|show=banner", "show_ads|splash=buad" }));
    EXPECT_EQ(calls, std::vector<std::string>({ "show:b1", "show:s1", "closed:s1" }));
    EXPECT_EQ(Requests("s1"), 2);
}

TEST_F(GameAdManagerTest, ThePlatformOfATaskIsItsNetworkNameOrEmptyWhenUnknown)
{
    Add("reward", ADType::Reward, { { "r1", 0, 1, ADPlatform::FaceBook }, { "r2", 0, 1, ADPlatform::Vireo } });
    struct Case {
        const char* placement;
        const char* task;
        const char* platform;
    };
    // r1 is known only inside reward: the same id under banner, like an empty or unknown id, gives
    // an empty name.
    const Case cases[] = {
        { "reward", "r1", "facebook" },
        { "reward", "r2", "vireoads" },
        { "reward", "", "" },
        { "reward", "r3", "" },
        { "banner", "r1", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.placement) + "/" + c.task);
        EXPECT_EQ(GameAdManager::GetADPlatformByADTaskID(c.placement, c.task), c.platform);
    }
}

TEST_F(GameAdManagerTest, TheFirstRequestsAskForBannerAndInterstitialOnlyWhileAdsAreOn)
{
    Add("reward", ADType::Reward, { { "r1" } });
    Add("banner", ADType::Banner, { { "b1" } });
    Add("interstitial", ADType::Interstitial, { { "i1" } });
    int inited = 0;
    // The callback refers to a local of this test. InitFinished clears it after the first call, so
    // later loads neither repeat it nor reach a dead variable.
    GameAdManager::onAdInited = [&] { ++inited; };

    GameAdManager::InitFinished();
    EXPECT_EQ(services.startRequests, std::vector<std::string>({ "reward", "banner", "interstitial" }));
    EXPECT_EQ(inited, 1);
    EXPECT_TRUE(GameAdManager::isAdInited);
    EXPECT_FALSE(GameAdManager::onAdInited);

    // A later configuration load repeats the requests; a debug build asks for every format.
    ADInfo::Instance().SetIsRemoveAds(true);
    // Ads are now removed: a release setting asks for reward alone, a debug setting for all three
    // in spite of the flag.
    for (bool debug : { false, true }) {
        SCOPED_TRACE(debug);
        auto setting = std::make_shared<Base::AppSetting::AppSetting>();
        setting->debug = debug;
        Base::AppSetting::AppSetting::SetInstance(setting);
        services.startRequests.clear();
        GameAdManager::InitFinished();
        EXPECT_EQ(services.startRequests,
            debug ? std::vector<std::string>({ "reward", "banner", "interstitial" })
                  : std::vector<std::string>({ "reward" }));
    }
    Base::AppSetting::AppSetting::SetInstance(nullptr);
    EXPECT_EQ(inited, 1);
}

TEST_F(GameAdManagerTest, LogTemplatesFillInThePlacementTheNetworkTheTypeAndTheTaskId)
{
    // The log templates write only the last four characters of the task id: unit-98765 becomes
    // 8765.
    auto& inter = Add("interstitial", ADType::Interstitial, { { "unit-98765", 0, 1, ADPlatform::Huawei } });
    auto showOnce = [&](const std::string& category, bool addTemplates) {
        Ready(inter, "unit-98765");
        auto placement = std::make_shared<InterstitialPlacement>("interstitial");
        auto& processor = placement->RegisterLogEvent(category);
        // A second registration returns the same processor and keeps the first category: the
        // events below are named after category, not after "other".
        EXPECT_EQ(&placement->RegisterLogEvent("other"), &processor);
        if (addTemplates) {
            processor.AddLogEvent(ADLogEventType::OnAdClosed, "%t_closed", "%p:%s");
            processor.AddLogEvent(ADLogEventType::OnAdShowFailed, "failed", "[%s]");
        }
        ASSERT_TRUE(placement->ShowAD());
        events.clear();
        Shown(inter, "unit-98765").HandleOnAdShow();
        Shown(inter, "unit-98765").HandleOnAdClosed("done");
    };

    showOnce("", false);
    // An empty category falls back to interstitial_ad_interstitial. The show event is sent without
    // a template being added; the close sends one only after AddLogEvent, as the next run shows.
    EXPECT_EQ(events,
        std::vector<std::string>({ "interstitial_ad_interstitial|show=huawei_8765", "show_ads|interstitial=huawei" }));
    showOnce("game_ads", true);
    // %t_closed gives the key interstitial_closed, and %p:%s the value interstitial:8765.
    EXPECT_EQ(events,
        std::vector<std::string>({ "game_ads|show=huawei_8765", "show_ads|interstitial=huawei",
            "game_ads|interstitial_closed=interstitial:8765" }));
}

}
