/*
 * Starts the SDK through GameAdManager::Init with the real manager and follows it from
 * configuration loading to the first ad requests. The local configuration fails, the packaged one
 * is used, and the server's failure arrives later and must change nothing. The task creators
 * registered by the fixture turn configured units into fakes whose requests and shows land in
 * viewLog, where the tests count them. Stopping the SDK, removing ads and the analytics sink are
 * covered on the same setup.
 */
#include "ads/core/ADTaskFactory.h"
#include "ads/placements/AdAnalyze.h"
#include "ads/placements/BannerAdUtil.h"
#include "ads/placements/RewardPlacement.h"
#include "engine/core/Application.h"
#include "foundation/AppSetting.h"
#include "tests/ads/placements/PlacementFixture.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

using namespace placements_test;

// The SDK started as the game starts it: the real manager behind the facade, units of the
// packaged configurations made as FakeTasks, a server that cannot be reached.
class GameAdStartTest : public PlacementFixture {
protected:
    GameAdStartTest()
    {
        IADManagerServices::Set(ADManagerImpl::Instance());
        engine::Application::SetIdentifier("com.example.colour");
        settings = std::make_shared<Base::AppSetting::AppSetting>();
        // One assignment sets both addresses, so a debug and a release start alike end in a failed
        // server load.
        settings->urlIdConfig = settings->urlIdConfigDebug = "http://127.0.0.1:1/adconfig";
        Base::AppSetting::AppSetting::SetInstance(settings);
        // The creators are held by the factory, outside the fixture, and use its viewLog. The
        // destructor must replace them before the fixture is gone.
        for (auto platform : { ADPlatform::AdMob, ADPlatform::FaceBook })
            ADTaskFactory::SetTaskCreator(platform, [this, platform](ADGroup* parent, ADType, const std::string& id) {
                return std::unique_ptr<ADTask>(std::make_unique<FakeTask>(parent, platform, id, viewLog));
            });
    }
    ~GameAdStartTest() override
    {
        ADTaskFactory::SetTaskCreator(ADPlatform::AdMob, nullptr);
        ADTaskFactory::SetTaskCreator(ADPlatform::FaceBook, nullptr);
        Base::AppSetting::AppSetting::SetInstance(nullptr);
    }

    // The id must name a placement of the loaded configuration, so Init has to come first.
    static ADGroupSet& Placement(const std::string& id)
    {
        auto* placement = dynamic_cast<ADGroupSet*>(GameAdManager::GetGroupSet(id));
        EXPECT_NE(placement, nullptr) << id;
        return *placement;
    }
    // Whether the lines stand in the log in this order.
    bool InOrder(std::initializer_list<const char*> lines) const
    {
        auto text = log.Text();
        size_t at = 0;
        for (const char* line : lines) {
            // Each search begins where the last match was found, so a line that occurs only before
            // it counts as missing.
            at = text.find(line, at);
            if (at == std::string::npos) {
                ADD_FAILURE() << "missing or out of order: " << line;
                return false;
            }
        }
        return true;
    }

    std::shared_ptr<Base::AppSetting::AppSetting> settings;
};

TEST_F(GameAdStartTest, StartingLoadsThePackagedConfigurationAndMakesTheFirstRequests)
{
    int inited = 0;
    GameAdManager::onAdInited = [&] { ++inited; };
    // Passing true picks the packaged debug configuration, and with it the unit ids ending in
    // -debug.
    GameAdManager::Init(true, 100, "0");

    EXPECT_TRUE(InOrder({ "[Vireo-AdConfig] OnBeginLoadLocalConfig", "[Vireo-AdConfig] OnLoadLocalConfigFailed",
        "[Vireo-AdConfig] OnBeginLoadDefaultConfig", "[Vireo-AdConfig] OnLoadDefaultConfigSuccess: {", "packaged_debug",
        "[Vireo-AdConfig] OnLoadDefaultConfigFinish", "[Vireo-AdConfig] OnBeginLoadServerConfig" }));
    EXPECT_EQ(inited, 1);
    EXPECT_TRUE(GameAdManager::isAdInited);
    for (const char* unit : { "colour-reward-debug", "colour-banner-debug", "colour-interstitial-debug" })
        EXPECT_EQ(Requests(unit), 1) << unit;
    // The SDK's events and its user property reach the game's analytics.
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const std::string& e) {
        return e.starts_with("user_info|") && e.find("user_channel=0") != std::string::npos;
    }));
    EXPECT_TRUE(Sent("configName|packaged_debug"));

    // The unreachable server changes nothing and makes no further requests.
    ASSERT_TRUE(StepUntil([&] { return log.Contains("[Vireo-AdConfig] OnLoadServerConfigFailed"); }));
    // Counted only after the wait above, because the server's failure comes after Init has
    // returned. Checked earlier, the count would prove nothing about that failure.
    EXPECT_EQ(Requests("colour-reward-debug"), 1);
    EXPECT_EQ(inited, 1);
}

TEST_F(GameAdStartTest, AReleaseBuildStartsFromTheReleaseConfiguration)
{
    GameAdManager::Init(false, 100, "0");
    EXPECT_TRUE(InOrder({ "[Vireo-AdConfig] OnLoadDefaultConfigSuccess: {", "packaged_release" }));
    EXPECT_EQ(Requests("colour-reward-release"), 1);
}

TEST_F(GameAdStartTest, StoppingTheSdkLeavesEveryPlacementUnknown)
{
    GameAdManager::Init(true, 100, "0");
    // Shows that the placement was there before, so the null below comes from UnInit.
    ASSERT_NE(GameAdManager::GetGroupSet("reward"), nullptr);
    GameAdManager::UnInit();
    for (const char* id : { "reward", "banner", "interstitial" }) {
        SCOPED_TRACE(id);
        EXPECT_EQ(GameAdManager::GetGroupSet(id), nullptr);
        EXPECT_FALSE(GameAdManager::IsCanShowAD(id));
        EXPECT_FALSE(std::make_shared<RewardPlacement>(id)->ShowAD());
    }
}

TEST_F(GameAdStartTest, RemovingAdsTakesTheBannerDownAndKeepsItDown)
{
    GameAdManager::Init(true, 100, "0");
    auto& banner = Placement("banner");
    Task(banner, "colour-banner-debug").Requested()->HandleOnAdLoaded("ok");
    BannerAdUtil::ShowBannerAd();
    ASSERT_EQ(viewLog.back(), "colour-banner-debug[0].ShowView");

    ADInfo::Instance().SetIsRemoveAds(true);
    // Setting the flag destroys the shown banner by itself, before any helper is called. That
    // Destroy is still the last entry after the next ShowBannerAd means no new view was shown.
    EXPECT_EQ(viewLog.back(), "colour-banner-debug[0].Destroy");
    BannerAdUtil::ShowBannerAd();
    EXPECT_EQ(viewLog.back(), "colour-banner-debug[0].Destroy");

    // A later configuration load asks for no banner or interstitial.
    viewLog.clear();
    GameAdManager::InitFinished();
    EXPECT_EQ(Requests("colour-banner-debug") + Requests("colour-interstitial-debug"), 0);
}

TEST_F(GameAdStartTest, TheAnalyticsSinkSendsOnlyNamedEventsWithParameters)
{
    AdAnalyze sink;
    sink.SendEvent("", { { "a", "1" } });
    sink.SendEvent("empty", {});
    sink.SendEvent("adsdk_show", { { "placement", "reward" }, { "platform", "admob" } });
    sink.TrackEvent("adsdk_click", { { "placement", "banner" } });
    sink.SetUserProperty("", "x");
    sink.SetUserProperty("configName", "cfg-7");
    sink.SetUserProperty("segment", "");
    // Four of the seven calls arrive: an event needs a name and at least one parameter, while a
    // user property needs only a name, so segment is sent with an empty value.
    EXPECT_EQ(events,
        std::vector<std::string>({ "adsdk_show|placement=reward,platform=admob", "adsdk_click|placement=banner",
            "configName|cfg-7", "segment|" }));
}

}
