/*
 * Runs the ad network views against the desktop plugins and checks what reaches the game's
 * listener, the view's own state and the SDK log. A test builds either a placement, whose reports
 * to the game gather in notify.calls, or a probe, a single view under a task of no placement whose
 * reports are counted from log lines. Plugin events are raised by instance id, handled on the
 * plugin's thread, and reach the view's task only when a frame runs, so the usual order is raise,
 * WaitIdle, Step. Both notify.calls and log keep growing until cleared, so the tests empty them
 * just before the part they measure.
 */
#include "tests/ads/networks/ViewsFixture.h"

#include <algorithm>

namespace {

using namespace views_test;

using Calls = std::vector<std::string>;

class NetworkViewsTest : public ViewsFixture { };

// Gives the calling thread's id as the log prints it. It stands for the main thread only because
// the test bodies call it themselves.
std::string Main() { return std::to_string(ADNetworkView::CurrentThreadID()); }

// Walks each view through request, load, show and close in a placement, and compares the full list
// of game reports after each stage. HwSplashView has no row because it shows itself and sends no
// OnAdShow; the next test covers it.
TEST_F(NetworkViewsTest, EveryViewHandsItsPluginsEventsToTheCoreOneFrameLaterOnTheMainThread)
{
    struct Case {
        const char* view;
        Calls afterShow; // what the game hears once the ad is shown and the plugin has closed it
    };
    const Case cases[] = {
        { "AdMobBannerView", { "OnAdShow:unit" } },
        { "AdMobInterstitalView", { "OnAdShow:unit", "OnAdClosed:unit" } },
        { "AdMobRewardView", { "OnAdShow:unit", "OnRewarded:unit:", "OnAdClosed:unit" } },
        { "FbBannerView", { "OnAdShow:unit" } },
        { "FbInterstitalView", { "OnAdShow:unit", "OnAdClosed:unit" } },
        { "FbRewardView", { "OnAdShow:unit", "OnRewarded:unit:", "OnAdClosed:unit" } },
        { "BuAdBannerView", { "OnAdShow:unit" } },
        { "BuInterstitialView", { "OnAdShow:unit", "OnAdClosed:unit" } },
        { "BuRewardView", { "OnAdShow:unit", "OnRewarded:unit:", "OnAdClosed:unit" } },
        { "BuSplashView", { "OnAdShow:unit", "OnAdClosed:unit" } },
        { "HwAdBannerView", { "OnAdShow:unit" } },
        { "HwInterstitialView", { "OnAdShow:unit", "OnAdClosed:unit" } },
        { "HwRewardView", { "OnAdShow:unit", "OnRewarded:unit:", "OnAdClosed:unit" } },
    }; // Vireo loads by itself once started, before its view listens: see below
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        const auto& kind = Kind(c.view);
        auto& place = MakePlacement(kind);
        notify.calls.clear();
        log.Clear();
        place.StartRequest();
        // WaitIdle lets the plugin finish without running a frame. With Deliver here the load
        // would already be through, and the check that it waits for the main thread could not be
        // made.
        ASSERT_TRUE(_plugins->WaitIdle());
        EXPECT_TRUE(notify.calls.empty()) << "the load waits on the main thread's queue";
        Step();
        // The comparison covers order as well as content: the group's load is reported before the
        // unit's.
        EXPECT_EQ(notify.calls, (Calls { "OnAdGroupLoad:unit", "OnAdLoad:unit" }));
        ASSERT_NE(View(), nullptr);
        EXPECT_EQ(View()->GetName(), c.view);
        EXPECT_EQ(View()->GetState(), ADTask_State::S_OK);
        if (kind.platform == ADPlatform::FaceBook) {
            EXPECT_TRUE(log.Contains("DidLoad thread = ")) << "Facebook views say when a load had to be moved";
            // The moved load must name this thread as the main one, so the id is checked up to the
            // end of its log line.
            EXPECT_TRUE(log.Contains(", mainThreadID = " + Main() + "\n"));
        }

        notify.calls.clear();
        place.ShowAD();
        // Checked before any frame runs, so this report can only come from inside ShowAD and not
        // from the plugin's queued event.
        EXPECT_EQ(notify.calls, Calls { "OnAdShow:unit" }) << "the view reports its own show";
        Deliver();
        // Deliver has already run one frame. A second one brings out anything queued during the
        // first, so a doubled show or close would spoil the comparison below.
        Step();
        // The list was not cleared after the show, which is why each afterShow row starts with
        // OnAdShow again.
        EXPECT_EQ(notify.calls, c.afterShow);
        place.UnInit();
    }
}

// Requests the splash but never calls ShowAD: its load leads straight to OnAdClosed, with no
// OnAdShow between them.
TEST_F(NetworkViewsTest, TheHuaweiSplashShowsItselfAndSendsNoShow)
{
    auto& place = MakePlacement(Kind("HwSplashView"));
    place.StartRequest();
    Deliver();
    Step();
    EXPECT_EQ(notify.calls, (Calls { "OnAdGroupLoad:unit", "OnAdLoad:unit", "OnAdClosed:unit" }))
        << "the plugin showed and closed its splash as soon as it loaded";

    auto splash = std::make_shared<HwSplashView>("unit-2");
    splash->StartRequest();
    Deliver();
    // Asking the splash to show sends the plugin nothing, yet the view still turns Dirty as if it
    // had been shown.
    EXPECT_EQ(PluginCalls([&] { splash->ShowView(); }), Calls {});
    EXPECT_EQ(splash->GetState(), ADTask_State::Dirty);
    splash->Destroy();
}

// Raises one fixed series of events at each view: click, click, leave, click, reward, not
// rewarded, close. Each row is what remains of it. BuInterstitialView, for example, ignores the
// three clicks, turns the leave into C and L, has no use for the two reward events and ends with
// X, giving C, L, X.
TEST_F(NetworkViewsTest, EachViewReportsTheEventsItsNetworkMeans)
{
    struct Case {
        const char* view;
        Calls heard;
    };
    // One letter per report lets the rows below be read as sequences against the order in which
    // the events are raised.
    const std::string C = "OnAdClicked:unit", L = "OnAdLeavingApplication:unit", X = "OnAdClosed:unit",
                      R = "OnRewarded:unit:", N = "OnNotRewarded:unit:";
    const Case cases[] = {
        { "AdMobBannerView", { C, L } }, // the first click only; no close
        { "AdMobInterstitalView", { C, C, C, L, C, X } }, // leaving is a click too
        { "AdMobRewardView", { C, C, L, C, R, N, X } },
        { "FbBannerView", { C, C, C } }, // no leave, no close
        { "FbInterstitalView", { C, C, C } }, // a close that was never shown is not reported
        { "FbRewardView", { C, C, C, R, N } },
        { "BuAdBannerView", { C, L, X } }, // the click came first: leaving adds none
        { "BuInterstitialView", { C, L, X } }, // clicks only through leaving
        { "BuRewardView", { C, C, L, C, R, N, X } },
        { "BuSplashView", { C, L, X } },
        { "HwAdBannerView", { C, L, X } },
        { "HwInterstitialView", { C, L, X } },
        { "HwRewardView", { C, C, L, C, R, N, X } },
        { "VireoInterstitialView", { X } },
        { "VireoRewardView", { R, N, X } },
    };
    // Vireo must be started before its views request, or they would stay in Requesting and the
    // S_OK check in the loop would stop the test.
    VireoAdsAD::VireoAdsBridge::Initialize("app", false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        const auto& kind = Kind(c.view);
        auto& place = MakePlacement(kind);
        place.StartRequest();
        Deliver();
        ASSERT_EQ(View()->GetState(), ADTask_State::S_OK);
        // Drops the load reports, so that the list holds only answers to the events raised below.
        notify.calls.clear();
        // Looked up after the request, when this case's ad object is the latest one of its
        // network. Instances of earlier cases can still be registered under lower numbers.
        const std::string id = NewestInstance(kind.network);
        for (const char* event : { "onAdClick", "onAdClick", "onAdLeftApplication", "onAdClick", "onAdReward",
                 "onAdNotReward", "onAdClosed" })
            _plugins->Raise(id, event);
        // The wait and the frame are kept apart to show that nothing reaches the game while only
        // the plugin's thread has run.
        ASSERT_TRUE(_plugins->WaitIdle());
        EXPECT_TRUE(notify.calls.empty());
        Step();
        EXPECT_EQ(notify.calls, c.heard);
        place.UnInit();
    }
}

// Takes two views of each kind through events that come in the wrong state. The first has failed
// and must ignore both a load and another failure; the second has been shown and must ignore a
// load but accept a failure. Ignored events leave a warning whose wording differs between views,
// so the table holds each text letter for letter.
TEST_F(NetworkViewsTest, LoadsCountOnlyWhileRequestingAndFailuresUnlessFailedAlready)
{
    struct Case {
        const char* view;
        const char* loadText;
        const char* failureText;
    };
    const Case cases[] = {
        { "AdMobBannerView", "] 回调OnAdLoaded while state != ADTask_State.Requesting",
            "] 回调OnAdFailedToLoad while state == ADTask_State.E_FAIL" },
        { "AdMobInterstitalView", "] HandleOnAdLoaded while state != ADTask_State.Requesting",
            "] 回调OnAdFailedToLoad while state == ADTask_State.E_FAIL" },
        { "AdMobRewardView", "] HandleRewardBasedVideoLoaded while state != ADTask_State.Requesting",
            "] HandleRewardBasedVideoFailedToLoad while state == ADTask_State.E_FAIL" },
        { "FbBannerView", "] 回调AdViewDidLoad while state != ADTask_State.Requesting",
            "] 回调AdViewDidFailWithError while state == ADTask_State.E_FAIL" },
        { "FbInterstitalView", "] InterstitialAdDidLoad while state != ADTask_State.Requesting",
            "] 回调InterstitialAdDidFailWithError while state == ADTask_State.E_FAIL" },
        { "FbRewardView", "] RewardedVideoAdDidLoad while state != ADTask_State.Requesting",
            "] 回调RewardedVideoAdDidFailWithError while state == ADTask_State.E_FAIL" },
        { "BuAdBannerView", "] 回调OnAdLoaded while state != ADTask_State.Requesting",
            "] 回调OnAdFailedToLoad while state == ADTask_State.E_FAIL" },
        { "BuInterstitialView", "] HandleOnAdLoaded while state != ADTask_State.Requesting",
            "] 回调OnAdFailedToLoad while state == ADTask_State.E_FAIL" },
        { "BuRewardView", "] HandleRewardBasedVideoLoaded while state != ADTask_State.Requesting",
            "] HandleRewardBasedVideoFailedToLoad while state == ADTask_State.E_FAIL" },
        { "BuSplashView", "] HandleOnAdLoaded while state != ADTask_State.Requesting",
            "] 回调OnAdFailedToLoad while state == ADTask_State.E_FAIL" },
        { "HwAdBannerView", "] 回调OnAdLoaded while state != ADTask_State.Requesting",
            "] 回调OnAdFailedToLoad while state == ADTask_State.E_FAIL" },
        { "HwInterstitialView", "] HandleOnAdLoaded while state != ADTask_State.Requesting",
            "] 回调OnAdFailedToLoad while state == ADTask_State.E_FAIL" },
        { "HwRewardView", "] HandleRewardBasedVideoLoaded while state != ADTask_State.Requesting",
            "] HandleRewardBasedVideoFailedToLoad while state == ADTask_State.E_FAIL" },
        { "HwSplashView", "] HandleOnAdLoaded while state != ADTask_State.Requesting",
            "] 回调OnAdFailedToLoad while state == ADTask_State.E_FAIL" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        const auto& kind = Kind(c.view);
        const bool facebook = kind.platform == ADPlatform::FaceBook;
        // Stops right after the slot number, because the texts in the table begin with the closing
        // bracket. Joined, they read for example "[ADSDK_android] warning....HwRewardView[0]
        // HandleRewardBasedVideoLoaded while ...".
        const std::string warning = std::string("[ADSDK_android] warning....") + c.view + "[0";

        // The view keeps the error its network's rules give, then fails.
        _plugins->SetScript(kind.network, { .fillRate = 0, .errorReason = "Internal Error: no fill", .errorCode = 3 });
        auto& failed = MakeProbe(kind);
        failed.StartRequest();
        Deliver();
        EXPECT_EQ(failed.GetState(), ADTask_State::E_FAIL);
        // The same reason and code are sorted differently: Facebook views make ServerError of
        // "Internal Error: no fill" with code 3, the other views NotFill.
        EXPECT_EQ(failed.GetLastError(), facebook ? ErrorCode::ServerError : ErrorCode::NotFill);
        EXPECT_TRUE(log.Contains("[0] HandleOnAdLoadFailed : Internal Error: no fill"));

        // A failed view takes neither a load nor a second failure.
        log.Clear();
        const std::string failedId = NewestInstance(kind.network);
        _plugins->Raise(failedId, "onAdLoaded");
        // The reason and code differ from the first failure, and the error is compared again below
        // to show that the first one is kept.
        _plugins->Raise(failedId, "onAdFailedToLoad", { "late", 4 });
        Deliver();
        EXPECT_EQ(failed.GetState(), ADTask_State::E_FAIL);
        EXPECT_EQ(failed.GetLastError(), facebook ? ErrorCode::ServerError : ErrorCode::NotFill);
        EXPECT_TRUE(log.Contains(warning + c.loadText + "\n"));
        EXPECT_TRUE(log.Contains(warning + c.failureText + "\n"));
        EXPECT_EQ(Reports(c.view, "HandleOnAdLoaded"), 0);
        failed.Destroy();

        // A loaded or shown view takes no load, but a failure turns it E_FAIL.
        _plugins->SetScript(kind.network, {});
        // Replaces the probe, so the failed view must not be used from here on. The script was
        // reset just above, since with a fill rate of 0 this view could not load.
        auto& loaded = MakeProbe(kind);
        probe->setUseView(0, true); // as a task marks the view it requests: its close does not destroy it
        loaded.StartRequest();
        Deliver();
        ASSERT_EQ(loaded.GetState(), ADTask_State::S_OK);
        loaded.ShowView();
        Deliver();
        // The first half logged the same load warning. Without this clear, the check below would
        // pass on that old line.
        log.Clear();
        const std::string loadedId = NewestInstance(kind.network);
        _plugins->Raise(loadedId, "onAdLoaded");
        Deliver();
        EXPECT_EQ(loaded.GetState(), ADTask_State::Dirty);
        EXPECT_TRUE(log.Contains(warning + c.loadText + "\n"));
        // Unlike the failed view, this one takes the failure: the state goes from Dirty to E_FAIL,
        // and "Network Error" with code 2 becomes NetWorkError for all the views in the table.
        _plugins->Raise(loadedId, "onAdFailedToLoad", { "Network Error", 2 });
        Deliver();
        EXPECT_EQ(loaded.GetState(), ADTask_State::E_FAIL);
        EXPECT_EQ(loaded.GetLastError(), ErrorCode::NetWorkError);
        loaded.Destroy();
    }
}

// Destroys a view while its load is queued, then raises more events at the same instance. The
// state must stay Requesting, as it was at the moment of Destroy, which proves that neither the
// queued nor the later events got through.
TEST_F(NetworkViewsTest, ADestroyedViewHearsNothingMore)
{
    for (const auto& kind : AllViews()) {
        SCOPED_TRACE(kind.name);
        if (kind.platform == ADPlatform::Vireo)
            VireoAdsAD::VireoAdsBridge::Initialize("app", false);
        auto& view = MakeProbe(kind);
        view.StartRequest();
        ASSERT_TRUE(_plugins->WaitIdle()); // the load is queued for the next frame
        // Taken before Destroy, because the id is the only way to keep raising events at this
        // instance afterwards.
        const std::string id = NewestInstance(kind.network);
        view.Destroy();
        Step();
        EXPECT_EQ(view.GetState(), ADTask_State::Requesting) << "the queued load was dropped";
        _plugins->Raise(id, "onAdLoaded");
        _plugins->Raise(id, "onAdClosed");
        Deliver();
        EXPECT_EQ(view.GetState(), ADTask_State::Requesting);
        EXPECT_EQ(Reports(kind.name, "HandleOnAdClosed"), 0);
        // Destroying these views leaves their ad object alive in the plugin, so for them silence
        // must come from the view's side alone. For the other kinds the plugin's object is
        // destroyed too.
        const bool keepsItsAd = kind.platform == ADPlatform::Vireo || std::string(kind.name) == "AdMobRewardView";
        EXPECT_EQ(_plugins->Find(id)->destroyed, !keepsItsAd);

        // Later calls of the core change the view alone.
        EXPECT_EQ(PluginCalls([&] {
            view.StartRequest();
            view.ShowView();
            view.HideView();
            view.Destroy();
        }),
            Calls {});
        EXPECT_EQ(view.GetState(), ADTask_State::Dirty);
    }
}

// Makes no check on results: it passes if the frame can run the queued reports after their view
// has gone.
TEST_F(NetworkViewsTest, AViewMayGoWhileItsEventsWait)
{
    // The task lets go of the view while the plugin's reports are still queued for it.
    for (const auto& kind : AllViews()) {
        SCOPED_TRACE(kind.name);
        // Made directly and not through MakeProbe, whose task would hold the view as well. Here
        // the reset below gives up the only reference the test has.
        auto view = kind.make("unit");
        view->StartRequest();
        const std::string id = NewestInstance(kind.network);
        for (const char* event : { "onAdLoaded", "onAdClick", "onAdClosed", "onAdReward" })
            _plugins->Raise(id, event);
        // All four reports must be waiting before the view goes; otherwise some might be queued
        // only after it and the case would not be met.
        ASSERT_TRUE(_plugins->WaitIdle());
        view->Destroy();
        view.reset();
        Step();
    }
}

// PluginCalls lists the operations in the order they were sent, so a test device added after the
// load would fail as surely as a missing one.
TEST_F(NetworkViewsTest, AdMobAddsItsTestDeviceBeforeEachLoad)
{
    struct Case {
        std::string testDevice;
        Calls sent;
    };
    const Case cases[] = { { "device-1", { "AddTestDevice", "loadAd" } }, { "", { "loadAd" } } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.testDevice);
        auto interstitial = std::make_shared<AdMobInterstitalView>("unit", c.testDevice);
        auto reward = std::make_shared<AdMobRewardView>("unit", c.testDevice);
        EXPECT_EQ(PluginCalls([&] { interstitial->StartRequest(); }), c.sent);
        EXPECT_EQ(PluginCalls([&] { reward->StartRequest(); }), c.sent);
        // Lets the plugin finish both loads before their views are destroyed, so no load runs on
        // into the next case.
        ASSERT_TRUE(_plugins->WaitIdle());
        interstitial->Destroy();
        reward->Destroy();
    }
}

// FbBannerView is not in the list because it reports each of its clicks. The probe has no game
// listener, so the reports are counted from the task's log lines.
TEST_F(NetworkViewsTest, BannersOnlyReportTheirFirstClick)
{
    for (const char* name : { "AdMobBannerView", "BuAdBannerView", "HwAdBannerView" }) {
        SCOPED_TRACE(name);
        const auto& kind = Kind(name);
        auto& banner = MakeProbe(kind);
        banner.StartRequest();
        Deliver();
        const std::string id = NewestInstance(kind.network);
        for (int i = 0; i < 3; ++i)
            _plugins->Raise(id, "onAdClick");
        Deliver();
        EXPECT_EQ(Reports(name, "HandleOnAdClicked"), 1);
        banner.Destroy();
        log.Clear();
    }
}

// The first leave counts as the banner's one click. The second leave and the real click add no
// other, so three events give one click and two leaves.
TEST_F(NetworkViewsTest, BuAdAndHuaweiBannersCountLeavingAsTheirClick)
{
    for (const char* name : { "BuAdBannerView", "HwAdBannerView" }) {
        SCOPED_TRACE(name);
        const auto& kind = Kind(name);
        auto& banner = MakeProbe(kind);
        banner.StartRequest();
        Deliver();
        const std::string id = NewestInstance(kind.network);
        _plugins->Raise(id, "onAdLeftApplication");
        _plugins->Raise(id, "onAdLeftApplication");
        _plugins->Raise(id, "onAdClick");
        Deliver();
        EXPECT_EQ(Reports(name, "HandleOnAdClicked"), 1);
        EXPECT_EQ(Reports(name, "HandleOnAdLeavingApplication"), 2);
        banner.Destroy();
        log.Clear();
    }
}

// A dislike ends the banner on both sides: the plugin's object is destroyed and the view logs its
// own Destroy. The game hears neither a close nor a failure.
TEST_F(NetworkViewsTest, ADislikedBannerDestroysItselfWithoutTellingItsTask)
{
    for (const char* name : { "BuAdBannerView", "HwAdBannerView" }) {
        SCOPED_TRACE(name);
        const auto& kind = Kind(name);
        auto& place = MakePlacement(kind);
        place.StartRequest();
        Deliver();
        place.ShowAD();
        // Removes the load and show reports, so the empty list checked below speaks for the
        // dislike alone.
        notify.calls.clear();
        const std::string id = NewestInstance(kind.network);
        _plugins->Raise(id, "onAdClickDislike");
        Deliver();
        EXPECT_TRUE(_plugins->Find(id)->destroyed);
        EXPECT_TRUE(notify.calls.empty());
        EXPECT_TRUE(log.Contains(std::string(name) + "[0] Destroy!"));
        EXPECT_EQ(PluginCalls([&] {
            // Hiding comes first on purpose: the showing flag checked below must then have been
            // set by the ShowView that follows, and cannot be left over from the earlier ShowAD.
            View()->HideView();
            View()->ShowView();
        }),
            Calls {});
        EXPECT_TRUE(View()->GetIsShowing()) << "only the base fields change";
        place.UnInit();
    }
}

// A visible banner is hidden on pause and shown again on resume. One that the core hid or its
// network closed gets no call at either point, so a resume cannot bring it back. Each case runs
// for all four banner views, except the network's close, which two of them do not hear.
TEST_F(NetworkViewsTest, BannersHideWhileThePausedAppIsAwayUnlessTheCoreHidThem)
{
    struct Case {
        const char* what;
        bool hiddenByCore;
        bool closedByNetwork; // only the BuAd and Huawei banners hear a close
        Calls paused;
        Calls resumed;
    };
    const Case cases[] = {
        { "shown", false, false, { "hide" }, { "show" } },
        { "hidden by the core", true, false, {}, {} },
        { "closed by its network", false, true, {}, {} },
    };
    for (const char* name : { "AdMobBannerView", "FbBannerView", "BuAdBannerView", "HwAdBannerView" }) {
        for (const auto& c : cases) {
            const auto& kind = Kind(name);
            const bool hearsClose = kind.platform == ADPlatform::BUAD || kind.platform == ADPlatform::Huawei;
            if (c.closedByNetwork && !hearsClose)
                continue;
            SCOPED_TRACE(std::string(name) + ", " + c.what);
            auto& banner = MakeProbe(kind);
            // Marks the view as used so that the network's close leaves it in place. The pause and
            // resume below have to meet a living banner.
            probe->setUseView(0, true);
            banner.StartRequest();
            Deliver();
            EXPECT_EQ(PluginCalls([&] { banner.ShowView(); }), Calls { "show" });
            if (c.hiddenByCore) {
                EXPECT_EQ(PluginCalls([&] { banner.HideView(); }), Calls { "hide" });
            }
            if (c.closedByNetwork) {
                _plugins->Raise(NewestInstance(kind.network), "onAdClosed");
                Deliver();
                // Makes sure the close really arrived; otherwise the empty lists below would be
                // compared for a banner still on screen.
                ASSERT_EQ(Reports(name, "HandleOnAdClosed"), 1);
            }
            EXPECT_EQ(PluginCalls([&] { GetEngine().SetApplicationPaused(true); }), c.paused);
            EXPECT_EQ(PluginCalls([&] { GetEngine().SetApplicationPaused(false); }), c.resumed);
            // A second resume without a pause between must send nothing, so the banner is not
            // shown twice.
            EXPECT_EQ(PluginCalls([&] { GetEngine().SetApplicationPaused(false); }), Calls {}) << "resumed once";
            banner.Destroy();
            Step(); // the pause object goes at the end of the frame
            // The object that listens for pauses belongs to the banner's life. Were it left
            // behind, later cases would find it and react to pauses for a banner already
            // destroyed.
            EXPECT_EQ(GetEngine().FindGameObject("ADSDK_GameObj"), nullptr);
            log.Clear();
        }
    }
}

// After a resume these views check whether their ad is still there and, if not, report the close
// themselves. Nothing has closed at 0.4 s; at 0.4 + 0.2 = 0.6 s the half second has passed and one
// close is reported.
TEST_F(NetworkViewsTest, AFacebookAdThatWentWhileTheAppWasAwayClosesHalfASecondAfterTheResume)
{
    for (const char* name : { "FbInterstitalView", "FbRewardView" }) {
        SCOPED_TRACE(name);
        // The plugin has no ad: it answers not valid, and never closes by itself.
        _plugins->SetScript("facebook", { .fillRate = 0 });
        auto& view = MakeProbe(Kind(name));
        probe->setUseView(0, true);
        view.ShowView();
        // Paused and resumed with no time between, since the wait is counted from the resume and
        // not from the length of the absence.
        GetEngine().SetApplicationPaused(true);
        GetEngine().SetApplicationPaused(false);
        StepSeconds(0.4f);
        EXPECT_EQ(Reports(name, "HandleOnAdClosed"), 0);
        StepSeconds(0.2f);
        EXPECT_EQ(Reports(name, "HandleOnAdClosed"), 1);

        // Shown again, and the plugin's own close comes before the resume check: one close.
        probe->setUseView(0, true);
        view.ShowView();
        GetEngine().SetApplicationPaused(true);
        GetEngine().SetApplicationPaused(false);
        _plugins->Raise(NewestInstance("facebook"), "onAdClosed");
        Deliver();
        StepSeconds(1);
        // The log was not cleared, so this is one close from the first show and one from this. The
        // full second stepped above lies well past the resume check; had it closed the view again,
        // the count would be 3.
        EXPECT_EQ(Reports(name, "HandleOnAdClosed"), 2);
        view.Destroy();
        log.Clear();
    }
}

// Vireo loads by itself as soon as it has started, and again after each close; its views hear
// the load only when it comes after their request, so the core asks them whether an ad is ready.
class VireoViewsTest : public ViewsFixture {
protected:
    // Takes the named view through a placement that requests before the network has started, then
    // through a probe that requests after it. The first hears the load as an event, the second
    // depends on being asked for its state.
    void TheRoadOf(const char* name)
    {
        auto& place = MakePlacement(Kind(name));
        place.StartRequest();
        Deliver();
        EXPECT_TRUE(notify.calls.empty()) << "not started: no ad, and no failure either";
        EXPECT_EQ(View()->GetState(), ADTask_State::Requesting);
        // Starting only now makes the load come after the view's request, which is the one order
        // in which the view reports it.
        VireoAdsAD::VireoAdsBridge::Initialize("app", false);
        ASSERT_TRUE(_plugins->WaitIdle());
        EXPECT_TRUE(notify.calls.empty());
        Step();
        EXPECT_EQ(notify.calls, (Calls { "OnAdGroupLoad:unit", "OnAdLoad:unit" }));
        notify.calls.clear();
        place.ShowAD();
        Deliver();
        const Calls shown = std::string(name) == "VireoRewardView"
            ? Calls { "OnAdShow:unit", "OnRewarded:unit:", "OnAdClosed:unit" }
            : Calls { "OnAdShow:unit", "OnAdClosed:unit" };
        EXPECT_EQ(notify.calls, shown);
        place.UnInit();

        // Started now, the network has an ad ready whenever asked, also for a view that was shown.
        auto& view = MakeProbe(Kind(name));
        view.StartRequest();
        ASSERT_TRUE(_plugins->WaitIdle());
        view.ShowView();
        // The show closes and the network loads its next ad on the plugin's thread.
        ASSERT_TRUE(_plugins->WaitIdle());
        log.Clear();
        // No frame has run since this view requested, and it has been shown already, so S_OK
        // cannot come from a delivered event. It reflects the next ad that the network loaded
        // after the close.
        EXPECT_EQ(view.GetState(), ADTask_State::S_OK);
        _plugins->Raise(NewestInstance("vireoads"), "onAdLoaded");
        Deliver();
        // The view is ready without having waited for this event, so the raised load counts as
        // late and makes no report.
        EXPECT_EQ(Reports(name, "HandleOnAdLoaded"), 0);
        EXPECT_FALSE(log.Contains("warning....")) << "Vireo drops a late load silently";
        view.Destroy();
    }
};

TEST_F(VireoViewsTest, TheInterstitialIsReadyWheneverItsNetworkHasAnAd) { TheRoadOf("VireoInterstitialView"); }

TEST_F(VireoViewsTest, TheRewardedVideoIsReadyWheneverItsNetworkHasAnAd) { TheRoadOf("VireoRewardView"); }

}
