/*
 * Checks the ad objects beneath the views: which callback each plugin event reaches, on which
 * thread, and what happens when the callback or the object is gone. WireAll connects an ad
 * object's callbacks to an EventLog, the tests load, show or raise events by instance id, and
 * WaitIdle must come before the log is read, because events are written from the plugin's thread.
 * No frames are stepped, since at this level nothing is queued for the main thread.
 */
#include "ads/networks/AdmobAds.h"
#include "ads/networks/BuAdsAds.h"
#include "ads/networks/FacebookAds.h"
#include "ads/networks/VireoAdsAds.h"
#include "engine/core/Debug.h"
#include "tests/ads/networks/NetworkFixture.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

namespace {

using namespace ADSDK;

// What the callbacks saw, and on which thread; the plugin thread writes while the test reads.
class EventLog {
public:
    // The returned callback keeps a plain pointer to this log, so no event may arrive once the log
    // is gone. The tests wait for the plugin to be idle before they end.
    std::function<void()> Note(std::string event)
    {
        return [this, event] { Add(event); };
    }
    void Add(std::string event)
    {
        // One lock covers both pushes, so an event and its thread keep the same index and a reader
        // cannot see one without the other.
        std::lock_guard lock(_mutex);
        _events.push_back(std::move(event));
        _threads.push_back(std::this_thread::get_id());
    }
    // Returns a copy, which stays valid while the plugin's thread goes on adding.
    std::vector<std::string> Events() const
    {
        std::lock_guard lock(_mutex);
        return _events;
    }
    // Also true for an empty log, so it proves something only next to a check that events did
    // arrive.
    bool AllOffThread(std::thread::id main) const
    {
        std::lock_guard lock(_mutex);
        return std::none_of(_threads.begin(), _threads.end(), [main](auto id) { return id == main; });
    }

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _events;
    std::vector<std::thread::id> _threads;
};

// A failure is noted with its details, for example "failed:timeout:2" for reason "timeout" and
// code 2, so one string comparison covers all three parts.
void WireAll(PluginAdEvent& ad, EventLog& log)
{
    ad.onAdLoaded = log.Note("loaded");
    ad.onAdLoadFailed
        = [&log](const std::string& reason, int code) { log.Add("failed:" + reason + ":" + std::to_string(code)); };
    ad.onAdShow = log.Note("show");
    ad.onAdClosed = log.Note("closed");
    ad.onAdClick = log.Note("click");
    ad.onAdClickDislike = log.Note("dislike");
    ad.onAdLeavingApplication = log.Note("leaving");
    // Reward callbacks exist only on reward ad objects. For the others the cast gives null and the
    // rest of the wiring stands.
    if (auto* reward = dynamic_cast<PluginRewardAdEvent*>(&ad)) {
        reward->onAdReward = log.Note("reward");
        reward->onAdNotReward = log.Note("notReward");
    }
}

class PluginEventsTest : public NetworkFixture {
protected:
    std::thread::id _main = std::this_thread::get_id();
};

TEST_F(PluginEventsTest, ARewardedVideoHearsItsWholeRoadOnThePluginThread)
{
    AdmobAD::AdmobRewardVideo ad("reward-unit");
    EventLog log;
    WireAll(ad, log);
    ad.LoadAD();
    // The load has to finish before Show, because showing an ad object with nothing loaded opens
    // nothing.
    ASSERT_TRUE(_plugins->WaitIdle());
    ad.Show();
    ASSERT_TRUE(_plugins->WaitIdle());
    EXPECT_EQ(log.Events(), (std::vector<std::string> { "loaded", "show", "reward", "closed" }));
    EXPECT_TRUE(log.AllOffThread(_main)) << "events arrive on the plugin's thread; moving them is the views' job";
}

TEST_F(PluginEventsTest, EachJavaCallbackRaisesItsOwnEvent)
{
    struct Case {
        const char* method;
        engine::JavaArgs args;
        const char* event;
    };
    const Case cases[] = {
        { "onAdLoaded", {}, "loaded" },
        { "onAdFailedToLoad", { "timeout", 2 }, "failed:timeout:2" },
        { "onAdOpened", {}, "show" },
        { "onAdClosed", {}, "closed" },
        { "onAdClick", {}, "click" },
        { "onAdClickDislike", {}, "dislike" },
        { "onAdLeftApplication", {}, "leaving" },
        { "onAdReward", {}, "reward" },
        { "onAdNotReward", {}, "notReward" },
    };
    // A reward object is used because a plain one could not receive the last two events of the
    // table.
    FacebookAD::FacebookRewardVideo ad("unit");
    EventLog log;
    WireAll(ad, log);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        _plugins->Raise(ad.GetWrapper().instanceUUID, c.method, c.args);
        ASSERT_TRUE(_plugins->WaitIdle());
        ASSERT_FALSE(log.Events().empty());
        EXPECT_EQ(log.Events().back(), c.event);
    }
    // Nine callbacks must leave nine entries. The loop looks only at the newest entry, so this is
    // what catches an event noted twice.
    EXPECT_EQ(log.Events().size(), std::size(cases));
}

TEST_F(PluginEventsTest, APlainAdObjectHasNoRewardCallbacks)
{
    AdmobAD::AdmobInterstitial ad("unit");
    EventLog log;
    WireAll(ad, log);
    // Starts capturing before the event is raised, as the complaint about the missing method is
    // logged while the plugin handles it.
    engine::LogCapture capture;
    _plugins->Raise(ad.GetWrapper().instanceUUID, "onAdReward");
    ASSERT_TRUE(_plugins->WaitIdle());
    EXPECT_TRUE(log.Events().empty());
    EXPECT_TRUE(capture.Contains("onAdReward")) << "the plain listener does not implement it";
}

TEST_F(PluginEventsTest, UnsetClearedAndLateEventsAreDropped)
{
    EventLog log;
    auto ad = std::make_unique<AdmobAD::AdmobBanner>("unit");
    // Copied out because events are still raised under this id after the ad object has been
    // destroyed.
    const std::string id = ad->GetWrapper().instanceUUID;
    _plugins->Raise(id, "onAdLoaded"); // nothing wired yet
    ad->onAdClick = log.Note("click");
    _plugins->Raise(id, "onAdClick");
    ASSERT_TRUE(_plugins->WaitIdle());
    ad->onAdClick = nullptr; // a view clears its callbacks before it destroys its ad object
    _plugins->Raise(id, "onAdClick");
    ASSERT_TRUE(_plugins->WaitIdle());
    EXPECT_EQ(log.Events(), std::vector<std::string> { "click" });

    // The plugin keeps the listener; a report after the ad object is gone must not reach it.
    ad->onAdClick = log.Note("late click");
    // The callback is still set at this point, unlike in the step before, so only the object's
    // destruction can keep the late click out.
    ad.reset();
    _plugins->Raise(id, "onAdClick");
    ASSERT_TRUE(_plugins->WaitIdle());
    EXPECT_EQ(log.Events(), std::vector<std::string> { "click" });
}

// Queues 50 clicks and destroys the object at once, 20 times over, to vary the moment at which the
// two threads meet. How many clicks get through depends on timing, so none are counted.
TEST_F(PluginEventsTest, AnAdObjectMayGoWhileItsPluginReports)
{
    // The plugin thread keeps raising while the main thread destroys the ad object.
    for (int round = 0; round < 20; ++round) {
        // Declared before the ad object and kept until the plugin is idle, so a click that still
        // gets through finds a living log.
        EventLog log;
        auto ad = std::make_unique<FacebookAD::FacebookBanner>("unit");
        ad->onAdClick = log.Note("click");
        for (int i = 0; i < 50; ++i)
            _plugins->Raise(ad->GetWrapper().instanceUUID, "onAdClick");
        ad.reset();
        ASSERT_TRUE(_plugins->WaitIdle());
    }
}

TEST_F(PluginEventsTest, NoFillReportsTheNetworksReasonAndCode)
{
    _plugins->SetScript("buad", { .fillRate = 0, .errorReason = "no ad", .errorCode = 20001 });
    AdPlatform::BuAd::BuAdsInterstitial ad("unit");
    EventLog log;
    WireAll(ad, log);
    ad.LoadAD();
    ad.Show(); // nothing loaded: nothing opens
    ASSERT_TRUE(_plugins->WaitIdle());
    // The single entry shows both that the reason and code arrive unchanged and that the Show sent
    // after the failed load caused neither a show nor a close.
    EXPECT_EQ(log.Events(), std::vector<std::string> { "failed:no ad:20001" });
}

// LoadAD alone leads to no event; the load follows from Initialize. The callbacks are wired before
// that start, so the object hears it.
TEST_F(PluginEventsTest, VireoLoadsOnItsOwnOnceStarted)
{
    VireoAdsAD::VireoAdsInterstitial ad("unit");
    EventLog log;
    WireAll(ad, log);
    ad.LoadAD();
    ASSERT_TRUE(_plugins->WaitIdle());
    EXPECT_TRUE(log.Events().empty()) << "the ad object sends no load";
    VireoAdsAD::VireoAdsBridge::Initialize("app", false);
    ASSERT_TRUE(_plugins->WaitIdle());
    EXPECT_EQ(log.Events(), std::vector<std::string> { "loaded" });
    EXPECT_TRUE(ad.IsReady());
}

}
