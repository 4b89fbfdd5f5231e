/*
 * Checks the path an iOS ad event takes from a native text message to the callbacks of one ad
 * object, and also tablet detection, the logging load listener and the synchronous HTTP client. On
 * the event path a message goes to a receiver component on an engine object, and the instance id
 * before the colon selects the ad object registered with the manager. A listener therefore has to
 * be set before its message arrives and taken off before its ad object dies. The HTTP tests talk
 * to a content server process that their fixture starts for each test.
 */
#include "ads/core/ADSDKSetting.h"
#include "ads/networks/ClientSyncHttp.h"
#include "ads/networks/DeviceHelper.h"
#include "ads/networks/EventManager_iOS.h"
#include "ads/networks/IOSEvents.h"
#include "ads/networks/SimpleADLoadConfig.h"
#include "engine/core/Debug.h"
#include "engine/core/Screen.h"
#include "tests/ads/networks/NetworkFixture.h"
#include "tests/support/ContentServerProcess.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

using namespace ADSDK;

// Every event of one ad object as "<event>" lines.
struct WiredAd {
    // The callbacks capture this, so a WiredAd must stay where it was built and outlive the last
    // event sent to its ad object.
    explicit WiredAd(PluginAdEvent& ad)
    {
        ad.onAdLoaded = [this] { events.push_back("loaded"); };
        ad.onAdLoadFailed = [this](const std::string& text, int code) {
            events.push_back("failed:" + std::to_string(code) + ":" + text);
        };
        ad.onAdClosed = [this] { events.push_back("closed"); };
        ad.onAdClick = [this] { events.push_back("click"); };
        ad.onAdShow = [this] { events.push_back("show"); };
        ad.onAdClickDislike = [this] { events.push_back("dislike"); };
        // The cast gives null for a plain ad object, which then has no reward callback to wire.
        if (auto* reward = dynamic_cast<PluginRewardAdEvent*>(&ad))
            reward->onAdReward = [this] { events.push_back("reward"); };
    }
    std::vector<std::string> events;
};

class IOSEventPathTest : public NetworkFixture {
protected:
    IOSEventPathTest() { ADSDKSetting::SetReleaseMode(false); }
    // Runs before the base fixture's destructor, so the receiver is given up while the engine
    // still exists.
    ~IOSEventPathTest() override { manager.DestroyEventHandle(); }

    // Asks the manager for the receiver, then looks its object up by name. The name is the one the
    // receiver gives its own object, so the lookup depends on that renaming having happened
    // already.
    IOSEventCallback& Receiver()
    {
        manager.CreateEventHandle<AdmobAD::AdmobIOSEvent>(ADPlatform::AdMob);
        return *GetEngine().FindGameObject("AdmobIOSEvent")->GetComponent<AdmobAD::AdmobIOSEvent>();
    }

    EventManager_iOS manager;
    engine::LogCapture log;
};

TEST_F(IOSEventPathTest, NativeMessagesReachTheAdObjectOfTheirInstance)
{
    struct Case {
        const char* message;
        std::vector<std::string> plain; // what a plain ad object hears
        std::vector<std::string> reward; // what a rewarded video hears
    };
    // A failure message is cut at its hyphens into event, code and text. "OnAdLoadFailed-3-no ad"
    // gives code 3 and "no ad"; a code that is no number, such as "x", gives 0; of "cut-here" only
    // "cut" is kept, because the text ends at the next hyphen. With both parts absent the code is
    // 0 and the text empty.
    const Case cases[] = {
        { "OnAdLoad", { "loaded" }, { "loaded" } },
        { "OnAdLoadFailed-3-no ad", { "failed:3:no ad" }, { "failed:3:no ad" } },
        { "OnAdLoadFailed", { "failed:0:" }, { "failed:0:" } },
        { "OnAdLoadFailed-x-cut-here", { "failed:0:cut" }, { "failed:0:cut" } },
        { "OnAdClosed", { "closed" }, { "closed" } }, { "OnAdClicked", { "click" }, { "click" } },
        { "OnAdShow", { "show" }, { "show" } }, { "OnAdClickDislike", { "dislike" }, { "dislike" } },
        { "OnAdReward", {}, { "reward" } }, { "OnAdLoaded", {}, {} }, // not an event of this path
    };
    auto& receiver = Receiver();
    // Both ids come from the same ad unit, so only the generated part can keep the two listeners
    // apart.
    const std::string plainId = EventManager_iOS::CreateInstanceIdFromAdUnitId("unit");
    const std::string rewardId = EventManager_iOS::CreateInstanceIdFromAdUnitId("unit");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        PluginAdEvent plain;
        PluginRewardAdEvent reward;
        WiredAd plainSeen(plain), rewardSeen(reward);
        manager.SetAdListener(plainId, &plain);
        manager.SetAdListener(rewardId, &reward);
        receiver.onEventReceived(plainId + ":" + c.message);
        receiver.onEventReceived(rewardId + ":" + c.message);
        EXPECT_EQ(plainSeen.events, c.plain);
        EXPECT_EQ(rewardSeen.events, c.reward);
        // Both ad objects die at the end of this pass, so the manager must let go of them first.
        manager.SetAdListener(plainId, nullptr);
        manager.SetAdListener(rewardId, nullptr);
    }
    // The logged ad unit id is worked out from the instance id; the message itself carries no
    // separate field for it.
    EXPECT_TRUE(log.Contains("onEventReceived: OnAdLoad, instanceId = " + plainId + ", adUnitId = unit"));
}

TEST_F(IOSEventPathTest, MalformedMessagesAndUnknownInstancesReachNobody)
{
    auto& receiver = Receiver();
    PluginAdEvent ad;
    WiredAd seen(ad);
    const std::string id = EventManager_iOS::CreateInstanceIdFromAdUnitId("unit");
    manager.SetAdListener(id, &ad);
    // The first message has no colon at all, the second has one with no event after it. Both are
    // logged whole and dropped.
    for (const std::string& message : { std::string("OnAdLoad"), id + ":" }) {
        SCOPED_TRACE(message);
        receiver.onEventReceived(message);
        EXPECT_TRUE(log.Contains("recevie unexcept msg : " + message));
    }
    // Well formed, but no listener was set for this instance id.
    receiver.onEventReceived("other--0:OnAdLoad");
    // A null listener unregisters the instance, so even its own valid message finds no ad object
    // afterwards.
    manager.SetAdListener(id, nullptr);
    receiver.onEventReceived(id + ":OnAdLoad");
    EXPECT_TRUE(seen.events.empty());
    EXPECT_EQ(manager.GetAdEvent(id), nullptr);
}

TEST_F(IOSEventPathTest, TheReceiverIsMadeOnceAndGoesWithItsManager)
{
    auto& receiver = Receiver();
    EXPECT_EQ(&Receiver(), &receiver) << "a second request keeps the first receiver";
    EXPECT_TRUE(log.Contains("IOSEventCallback: AdmobIOSEvent Awake!"));
    EXPECT_TRUE(log.Contains("eventInstance SetEventManagerAdmobIOSEvent"));
    EXPECT_EQ(GetEngine().FindGameObject("admobIOSWrapper"), nullptr) << "the receiver renames its object";
    manager.DestroyEventHandle();
    // The object is looked up only after a step, which leaves room for a removal that takes effect
    // with the frame.
    Step();
    EXPECT_EQ(GetEngine().FindGameObject("AdmobIOSEvent"), nullptr);
}

TEST(InstanceIdTest, CarriesItsAdUnitId)
{
    const std::string id = EventManager_iOS::CreateInstanceIdFromAdUnitId("ca-app-pub-1/2");
    // The generated part is 32 lowercase hexadecimal digits after a double hyphen; the single
    // hyphens and the slash of the ad unit id pass through unchanged.
    EXPECT_TRUE(std::regex_match(id, std::regex("ca-app-pub-1/2--[0-9a-f]{32}"))) << id;
    EXPECT_NE(EventManager_iOS::CreateInstanceIdFromAdUnitId("u"), EventManager_iOS::CreateInstanceIdFromAdUnitId("u"));
    struct Case {
        const char* id;
        const char* unit;
    };
    // The ad unit id ends at the first double hyphen, so "a--b--c" gives "a". Without a separator,
    // or with nothing before it, the result is empty.
    for (const Case& c : std::initializer_list<Case> { { "ca-app-pub-1/2--0123", "ca-app-pub-1/2" }, { "a--b--c", "a" },
             { "no-separator", "" }, { "--x", "" } }) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(EventManager_iOS::GetAdUnitIdFromInstanceId(c.id), c.unit);
    }
}

class DeviceHelperTest : public testing_support::EngineFixture { };

TEST_F(DeviceHelperTest, TabletsHaveSevenInchesAcross)
{
    struct Case {
        int width, height;
        float dpi;
        bool tablet;
    };
    // The size is the pixel diagonal divided by the density. 1536x2048 has a diagonal of 2560, and
    // 2560 / 264 is about 9.7; 420x560 has 700, and 700 / 100 is exactly 7, which still counts as
    // a tablet. A density of 0 gives no size and answers false.
    const Case cases[] = {
        { 1536, 2048, 264, true }, // 9.7 inches
        { 1080, 1920, 420, false }, // 5.2 inches
        { 420, 560, 100, true }, // exactly 7
        { 1536, 2048, 0, false }, // density unknown
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + "@" + std::to_string(c.dpi));
        engine::Screen::SetSize(c.width, c.height);
        engine::Screen::SetDpi(c.dpi);
        EXPECT_EQ(DeviceHelper::IsTabletDevice(), c.tablet);
    }
}

class LoggingLoadConfig : public SimpleADLoadConfig {
public:
    void OnLoadServerConfigFinish() override { }
};

TEST_F(IOSEventPathTest, TheSimpleLoadListenerLogsEachStep)
{
    LoggingLoadConfig listener;
    listener.OnBeginLoadLocalConfig();
    listener.OnLoadServerConfigSuccess("{}");
    listener.OnInitSendEventSimpleSize(false, "no sample_size, just send");
    // Comparing the whole log fixes the order of the lines and rules out extra ones. The config
    // text "{}" is not logged, and the flag is written as "False".
    EXPECT_EQ(log.Text(),
        "[ADSDK_android] OnBeginLoadLocalConfig\n[ADSDK_android] OnLoadServerConfigSuccess\n"
        "[ADSDK_android] OnInitSendEventSimpleSize: False, no sample_size, just send\n");
}

class ClientSyncHttpTest : public testing_support::EngineFixture {
protected:
    ClientSyncHttpTest()
    {
        // The catalogue has to be in the root folder before the server process starts on it.
        testing_support::WriteFile(
            _root.Path() / "catalogue.json", R"({"categories": [], "pictures": [], "home": []})");
        _server = std::make_unique<testing_support::ContentServerProcess>(_root.Path(),
            testing_support::WriteServerSettings(_settings.Path(),
                { { "decryptAes", "0123456789abcdef" }, { "decryptZip", "zip" },
                    { "decryptAesIdConfig", "fedcba9876543210" }, { "quellBiSecretAndroid", "abcdefghijklmnop" } }));
    }

    // Members are destroyed in reverse order, so the server object goes first, while both folders
    // still exist.
    testing_support::TempFolder _root;
    testing_support::TempFolder _settings;
    std::unique_ptr<testing_support::ContentServerProcess> _server;
};

TEST_F(ClientSyncHttpTest, PostsJsonAndHandsBackTheTrimmedReply)
{
    ASSERT_TRUE(_server->IsRunning());
    std::vector<std::string> replies;
    // The exchange is over when the constructor returns: the reply and the success flag are read
    // straight after it, with no waiting.
    ClientSyncHttp client(
        _server->BaseUrl() + "track", std::string(R"({"e":"ü"})"),
        [&](const std::string& reply) { replies.push_back(reply); }, 5);
    EXPECT_TRUE(client.IsSucceeded());
    EXPECT_EQ(replies, std::vector<std::string> { R"({"status":1,"msg":"success"})" });
    // Taken before the GET calls below, so the list must hold exactly the one POST. The size is
    // asserted because the next lines index the first entry.
    const auto requests = _server->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["method"], "POST");
    EXPECT_EQ(requests[0]["headers"].value("Content-Type", ""), "application/json;charset=UTF-8");

    EXPECT_NE(ClientSyncHttp::HttpGet(_server->BaseUrl() + "api/category/list").find("data"), std::string::npos);
    // An error status comes back as an empty string, so a caller of HttpGet can't tell it from an
    // empty body.
    EXPECT_EQ(ClientSyncHttp::HttpGet(_server->BaseUrl() + "no/such/path"), "");
}

TEST_F(ClientSyncHttpTest, AFailedExchangeIsLoggedAndNotAnswered)
{
    // Port 1 on the loopback address is expected to have no listener, so the connection itself
    // fails.
    const std::string closed = "http://127.0.0.1:1/track";
    engine::LogCapture log;
    bool answered = false;
    ClientSyncHttp client(
        closed, std::nullopt, [&](const std::string&) { answered = true; }, 2);
    EXPECT_FALSE(client.IsSucceeded());
    EXPECT_FALSE(answered);
    EXPECT_TRUE(log.Contains("ClientSyncHttp " + closed));
    EXPECT_EQ(ClientSyncHttp::HttpGet(closed), "");

    // Here the server is reached and answers, but with an error status. The same flag is shared
    // with the first client and must still be false.
    ClientSyncHttp refused(
        _server->BaseUrl() + "no/such/path", std::string("{}"), [&](const std::string&) { answered = true; }, 2);
    EXPECT_FALSE(refused.IsSucceeded());
    EXPECT_FALSE(answered) << "an error status is a failure, not a reply";
}

}
