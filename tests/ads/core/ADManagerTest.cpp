/*
 * Drives the ad manager from start-up to shutdown and checks what it reports to a recording
 * listener and a recording analytics sink. A start tries the cached configuration, then the
 * packaged default when there is no cache file, and then asks the server. With local priority, an
 * accepted reply goes to the cache for the next run; without it, the reply takes effect at once.
 * Settings, task creators, the random source and the app version are process-wide, so the fixture
 * installs them before a test and puts them back afterwards. Most server replies are handed to the
 * manager already decrypted, while a few tests fetch over HTTP.
 */
#include "ads/core/ABVersion.h"
#include "ads/core/ADManagerImpl.h"
#include "ads/core/ADRandom.h"
#include "ads/core/ADTaskFactory.h"
#include "ads/core/IADLoadConfig.h"
#include "ads/core/IAdAnalyze.h"
#include "engine/core/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/AppSetting.h"
#include "foundation/Loom.h"
#include "foundation/Rijndael128AesCryptUtil.h"
#include "services/ADVersionSetting.h"
#include "services/StatusInfo.h"
#include "tests/ads/core/AdTestDoubles.h"
#include "tests/ads/core/ScriptedDraws.h"
#include "tests/support/LocalServer.h"
#include "tests/support/ContentServerProcess.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>
#include <thread>

#include <nlohmann/json.hpp>

#include <filesystem>

namespace {

using namespace ad_test;
using nlohmann::json;
using nlohmann::ordered_json;

// Serves as both the second and third argument of Encrypt below, and goes into the settings of the
// manager and of the content server alike. The two sides must agree, or the manager could not
// decrypt what the server sends.
constexpr const char* kConfigKey = "k3y-for-tests-16";

// The game's listener: one line per call.
class RecordingLoadConfig : public IADLoadConfig {
public:
    void OnBeginLoadDefaultConfig() override { calls.push_back("OnBeginLoadDefaultConfig"); }
    void OnLoadDefaultConfigSuccess(const std::string&) override { calls.push_back("OnLoadDefaultConfigSuccess"); }
    void OnLoadDefaultConfigFailed() override { calls.push_back("OnLoadDefaultConfigFailed"); }
    void OnLoadDefaultConfigFinish() override { calls.push_back("OnLoadDefaultConfigFinish"); }
    void OnBeginLoadLocalConfig() override { calls.push_back("OnBeginLoadLocalConfig"); }
    void OnLoadLocalConfigSuccess(const std::string&) override { calls.push_back("OnLoadLocalConfigSuccess"); }
    void OnLoadLocalConfigFailed() override { calls.push_back("OnLoadLocalConfigFailed"); }
    void OnLoadLocalConfigFinish() override { calls.push_back("OnLoadLocalConfigFinish"); }
    void OnBeginLoadServerConfig(const std::string& url) override
    {
        // The URL is kept apart from the call name because server ports differ between runs, while
        // the expected call lists are fixed text.
        calls.push_back("OnBeginLoadServerConfig");
        serverUrl = url;
    }
    void OnLoadServerConfigSuccess(const std::string&) override { calls.push_back("OnLoadServerConfigSuccess"); }
    void OnLoadServerConfigFailed() override { calls.push_back("OnLoadServerConfigFailed"); }
    void OnLoadServerConfigFinishWithoutNew() override { calls.push_back("OnLoadServerConfigFinishWithoutNew"); }
    void OnLoadServerConfigFinish() override { calls.push_back("OnLoadServerConfigFinish"); }
    void OnInitSendEventSimpleSize(bool sampled, const std::string& description) override
    {
        // The outcome is part of the recorded name, so one comparison of the list checks both the
        // place of the call in the sequence and the sampling result.
        calls.push_back(std::string("OnInitSendEventSimpleSize:") + (sampled ? "yes" : "no"));
        sampleDescription = description;
    }

    std::vector<std::string> calls;
    std::string serverUrl;
    std::string sampleDescription;
};

// The game's analytics sink.
class RecordingAnalyze : public IAdAnalyze {
public:
    struct Event {
        std::string name;
        std::map<std::string, std::string> fields;
    };
    void SendEvent(const std::string& name, const std::map<std::string, std::string>& fields) override
    {
        events.push_back({ name, fields });
    }
    void SetUserProperty(const std::string& name, const std::string& value) override { properties[name] = value; }
    // Returns copies in sending order. Callers may therefore index the fields with operator[],
    // which inserts missing keys, without changing the record, and their copy survives a later
    // events.clear().
    std::vector<Event> Named(const std::string& name) const
    {
        std::vector<Event> found;
        for (const auto& e : events)
            if (e.name == name)
                found.push_back(e);
        return found;
    }

    std::vector<Event> events;
    std::map<std::string, std::string> properties;
};

// An engine with the manager's collaborators: settings pointing at `serverUrl`, FakeTask creators
// for AdMob and Facebook, scripted draws.
class ADManagerTest : public AdFixture {
protected:
    ADManagerTest()
    {
        engine::Application::SetVersion("2.3.1");
        settings = std::make_shared<Base::AppSetting::AppSetting>();
        settings->decryptAesIdConfig = kConfigKey;
        // Both URLs lead nowhere, so a fetch fails unless a test sets its own URL before Start.
        // The debug URL is included because one test switches debug on.
        settings->urlIdConfig = settings->urlIdConfigDebug = "http://127.0.0.1:1/adconfig";
        Base::AppSetting::AppSetting::SetInstance(settings);
        // The creators capture this fixture and write to its viewLog, so they must be removed
        // before the fixture goes away.
        for (auto platform : { ADPlatform::AdMob, ADPlatform::FaceBook })
            ADTaskFactory::SetTaskCreator(platform, [this, platform](ADGroup* parent, ADType, const std::string& id) {
                return std::unique_ptr<ADTask>(std::make_unique<FakeTask>(parent, platform, id, viewLog));
            });
    }
    ~ADManagerTest() override
    {
        // The manager's object goes first, while the settings and task creators it may still use
        // are in place. The lookup can find nothing, since some tests call static functions alone.
        if (auto* object = GetEngine().FindGameObject("ADSDK"))
            engine::Object::DestroyImmediate(object);
        ADTaskFactory::SetTaskCreator(ADPlatform::AdMob, nullptr);
        ADTaskFactory::SetTaskCreator(ADPlatform::FaceBook, nullptr);
        ADRandom::SetSource(nullptr);
        Base::AppSetting::AppSetting::SetInstance(nullptr);
        engine::Application::SetVersion("1.0.0");
    }

    ADManagerImpl& Manager() { return *ADManagerImpl::Instance(); }

    // Init as the game calls it, with local priority as given.
    void Start(bool localPriority = true, const std::string& defaultName = "ad_android_release.json")
    {
        Manager().Init("com.example.colour", "2.3.1", "", "android", defaultName, "100", "0", analyze, listener, true,
            true, localPriority, true);
    }

    // Starts against an unreachable server and waits for that fetch to fail, so a test can hand
    // the manager server replies itself.
    void StartOffline(bool localPriority = true)
    {
        Start(localPriority);
        // The wait ends on the event that the failed fetch sends. Clearing the records before it
        // would let that late failure land among the calls a test wants to check.
        ASSERT_TRUE(StepUntil([&] { return !analyze->Named("config_update_status").empty(); }));
        listener->calls.clear();
        analyze->events.clear();
    }

    // A server reply as decrypted: the envelope around `data`.
    static std::string Reply(const json& data, int status = 1, const std::string& msg = "success")
    {
        // The seven zero bytes follow the JSON text, as padding does after block decryption.
        // Replies built here thus also require the manager to read past trailing zeros.
        return json { { "status", status }, { "msg", msg }, { "data", data } }.dump() + std::string(7, '\0');
    }
    static json ServerData(const std::string& md5, json config)
    {
        return { { "md5", md5 }, { "json", std::move(config) } };
    }
    static json OnePlacement(const std::string& id, int version = 4)
    {
        // The brace depth matters to nlohmann::json: a list of string-keyed pairs becomes an
        // object, and one more pair of braces around it makes a one-element array.
        // OnePlacement("p") gives configName "cfg-p", configVersion 4 and one placement "p"
        // holding one AdMob unit "p-unit".
        return { { "configVersion", version }, { "configName", "cfg-" + id },
            { "placements",
                { { { "placementId", id }, { "adType", "interstitial" },
                    { "optionAdUnits", { { { "adUnitPlatform", "admob" }, { "adUnitId", id + "-unit" } } } } } } } };
    }

    std::vector<std::string> PlacementIds()
    {
        std::vector<std::string> ids;
        Manager().GetAllADGroupSets(ids);
        return ids;
    }
    // The name ends in the app version set by the constructor, with underscores for dots: "2.3.1"
    // becomes "2_3_1".
    std::filesystem::path CacheFile() const { return DataPath() / "config_release_2_3_1"; }

    // The same object is installed as the global settings instance, so a test that changes a field
    // here changes what the manager reads on its next start.
    std::shared_ptr<Base::AppSetting::AppSetting> settings;
    std::shared_ptr<RecordingLoadConfig> listener = std::make_shared<RecordingLoadConfig>();
    std::shared_ptr<RecordingAnalyze> analyze = std::make_shared<RecordingAnalyze>();
};

TEST_F(ADManagerTest, TheManagerLivesOnItsOwnObjectAndServesTheTasks)
{
    auto* manager = ADManager::GetInstance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager, ADManager::GetInstance());
    EXPECT_EQ(manager->GetGameObject(), GetEngine().FindGameObject("ADSDK"));
    EXPECT_NE(manager->devicePlugins, nullptr);
    // The cast turns the manager's pointer into one to its services base before the comparison, so
    // equality means that the tasks are served by this very object and not by a second one.
    EXPECT_EQ(&IADManagerServices::Get(), static_cast<IADManagerServices*>(&Manager()));
    EXPECT_EQ(IADManagerServices::Get().GetMsgFromMsg(ErrorCode::Loading), "huawei 正在请求中，不能重复请求");
    EXPECT_TRUE(IADManagerServices::Get().InitPlatformSetting(ADPlatform::AdMob)); // no settings class here
}

TEST_F(ADManagerTest, AFirstRunUsesThePackagedDefaultAndKeepsTheServersConfigurationForTheNextRun)
{
    testing_support::TempFolder root, settingsFolder;
    testing_support::WriteFile(root.Path() / "catalogue.json", "{}");
    std::filesystem::copy_file(
        testing_support::SourceDir() / "content/server/adconfig.json", root.Path() / "adconfig.json");
    // Parsed from the copy the server hands out, so the expected md5 and configuration follow the
    // content file when it is edited.
    auto served = json::parse(testing_support::ReadFile(root.Path() / "adconfig.json"));
    testing_support::ContentServerProcess server(root.Path(),
        testing_support::WriteServerSettings(settingsFolder.Path(),
            { { "decryptAesIdConfig", kConfigKey }, { "decryptAes", "content-key-0016" }, { "decryptZip", "zip" },
                { "quellBiSecretAndroid", "abtest-key-00016" } }));
    ASSERT_TRUE(server.IsRunning());
    // Must be set before Start, which begins the fetch itself: the listener has already been given
    // the URL when Start returns.
    settings->urlIdConfig = server.BaseUrl() + "adconfig";

    Start();
    // No frame has run yet, so these seven calls are made inside Start. Without a cache file the
    // local load fails and the default is loaded, and the server request begins after the default
    // is in use.
    EXPECT_EQ(listener->calls,
        (std::vector<std::string> { "OnBeginLoadLocalConfig", "OnLoadLocalConfigFailed", "OnBeginLoadDefaultConfig",
            "OnInitSendEventSimpleSize:yes", "OnLoadDefaultConfigSuccess", "OnLoadDefaultConfigFinish",
            "OnBeginLoadServerConfig" }));
    EXPECT_EQ(PlacementIds(), (std::vector<std::string> { "reward", "interstitial", "banner" }));
    EXPECT_NE(Manager().GetGroupByID("banner"), nullptr);
    EXPECT_EQ(Manager().GetGroupByID("Banner"), nullptr);
    EXPECT_EQ(listener->serverUrl, settings->urlIdConfig);

    ASSERT_TRUE(StepUntil([&] { return !analyze->Named("config_update_status").empty(); }));
    EXPECT_EQ(listener->calls.size(), 7u); // a new configuration waits for the next run
    EXPECT_EQ(
        analyze->Named("config_update_status")[0].fields, (std::map<std::string, std::string> { { "success", "" } }));
    // The cache holds the inner "json" value as plain JSON, without the md5 and the envelope
    // around it. The md5 and the version are stored separately, and the next run needs them to
    // recognise an unchanged reply.
    EXPECT_EQ(json::parse(testing_support::ReadFile(CacheFile())), served["json"]);
    EXPECT_EQ(ADVersionSetting::GetConfigMd5(), served["md5"]);
    EXPECT_EQ(ADVersionSetting::GetVersion(), 1);
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    for (const auto& [name, value] : std::map<std::string, std::string> { { "app", "com.example.colour" },
             { "version", "2.3.1" }, { "versionNum", "0" }, { "apiVersion", "1" }, { "platform", "android" } })
        EXPECT_EQ(requests[0]["headers"].value(name, "<none>"), value) << name;

    auto init = analyze->Named("adsdk_init");
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0].fields,
        (std::map<std::string, std::string> { { "sdk_version", "2_4_beta" }, { "sampled", "yes" },
            { "config_online", "no" }, { "LoadStrategy", "load_first" }, { "configName", "packaged_release" },
            { "config_version", "0" } }));
    EXPECT_EQ(analyze->properties["configName"], "packaged_release");

    // The next run reads the cached copy; the server has nothing newer.
    engine::Object::DestroyImmediate(GetEngine().FindGameObject("ADSDK"));
    // Destroying the object makes the next Instance() build a fresh manager, while the cache file
    // and the stored md5 and version remain, which is what a restart of the game looks like. The
    // records are emptied so that index 0 below means the second run.
    listener->calls.clear();
    analyze->events.clear();
    Start();
    EXPECT_EQ(listener->calls,
        (std::vector<std::string> { "OnBeginLoadLocalConfig", "OnInitSendEventSimpleSize:yes",
            "OnLoadLocalConfigSuccess", "OnLoadLocalConfigFinish", "OnBeginLoadServerConfig" }));
    EXPECT_EQ(analyze->Named("adsdk_init")[0].fields["configName"], "server_1");
    EXPECT_EQ(analyze->Named("adsdk_init")[0].fields["config_version"], "1");
    ASSERT_TRUE(StepUntil([&] { return !analyze->Named("config_update_status").empty(); }));
    // The server still hands out the same file, so its md5 equals the one stored by the first run
    // and nothing is written or applied.
    EXPECT_EQ(listener->calls.back(), "OnLoadServerConfigFinishWithoutNew");
    EXPECT_EQ(
        analyze->Named("config_update_status")[0].fields, (std::map<std::string, std::string> { { "no_update", "" } }));
}

TEST_F(ADManagerTest, TheCachedCopyIsSkippedInDebugBuildsAndAfterAnUpgrade)
{
    testing_support::WriteFile(CacheFile(), OnePlacement("cached").dump());
    struct Case {
        const char* name;
        std::function<void()> setUp;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        { "cached", [] {}, { "cached" } },
        { "debug", [this] { settings->debug = true; }, { "reward", "interstitial", "banner" } },
        { "upgraded", [] { StatusInfo::Instance().DisableLocalAdConfig = true; },
            { "reward", "interstitial", "banner" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both switches are put back before a case sets its own. Otherwise debug, left on by the
        // second case, would hide whether DisableLocalAdConfig alone makes the third one skip the
        // cache.
        settings->debug = false;
        StatusInfo::Instance().DisableLocalAdConfig = false;
        c.setUp();
        // The same manager is started again, so the expected ids also show that a new load
        // replaces the earlier placements instead of adding to them.
        Start();
        EXPECT_EQ(PlacementIds(), c.ids);
    }
}

TEST_F(ADManagerTest, ABrokenCacheOrAMissingDefaultLeavesNoPlacements)
{
    // The text breaks off inside the array. A cache file that exists but does not parse does not
    // lead to the packaged default: the expected calls go straight from the local failure to the
    // server, and no placements are left. A cache file that is absent, as in the second half, does
    // lead to the default.
    testing_support::WriteFile(CacheFile(), "{\"placements\": [");
    Start();
    EXPECT_EQ(listener->calls,
        (std::vector<std::string> { "OnBeginLoadLocalConfig", "OnLoadLocalConfigFailed", "OnBeginLoadServerConfig" }));
    EXPECT_TRUE(PlacementIds().empty());

    std::filesystem::remove(CacheFile());
    listener->calls.clear();
    Start(true, "ad_android_missing.json");
    EXPECT_EQ(listener->calls,
        (std::vector<std::string> { "OnBeginLoadLocalConfig", "OnLoadLocalConfigFailed", "OnBeginLoadDefaultConfig",
            "OnLoadDefaultConfigFailed", "OnBeginLoadServerConfig" }));
}

TEST_F(ADManagerTest, ServerRepliesWithNothingNewKeepTheConfigurationInUse)
{
    StartOffline();
    // Replies judged to bring nothing new end with this single call. Those turned down at a later
    // check end with the pair below, so the list tells which way a reply went.
    const std::vector<std::string> withoutNew { "OnLoadServerConfigFinishWithoutNew" };
    const std::vector<std::string> commonEnd { "OnLoadServerConfigFinishWithoutNew", "OnLoadServerConfigFinish" };
    const std::map<std::string, std::string> noUpdate { { "no_update", "" } };
    struct Case {
        const char* name;
        std::string storedMd5;
        std::string appVersion;
        std::string reply;
        std::vector<std::string> calls;
        std::map<std::string, std::string> event; // empty: none
    };
    auto config = OnePlacement("fresh");
    auto needs = [&](const char* version) {
        auto c = config;
        c["minSupportVersion"] = version;
        return c;
    };
    // The first row differs in letter case alone, so md5 values are compared without regard to
    // case. In the second row a missing md5 equals an empty stored one, which counts as unchanged.
    // Versions compare part by part as numbers: 1.2.9 is older than 1.2.10 because 9 < 10,
    // although a text comparison would order them the other way. A configVersion of 0 is turned
    // down but still reports no_update, unlike the neighbouring rows, which send no event.
    const Case cases[] = {
        { "same md5", "ABC123", "2.3.1", Reply(ServerData("abc123", config)), withoutNew, noUpdate },
        { "no md5 and none stored", "", "2.3.1", Reply(json { { "json", config } }), withoutNew, noUpdate },
        { "no data", "", "2.3.1", Reply(nullptr), withoutNew, noUpdate },
        { "unknown app", "", "2.3.1", Reply(ServerData("m1", config), 400, "invalid data: no app"), commonEnd,
            { { "fail", "bundle_not_found" } } },
        { "status 0", "", "2.3.1", Reply(ServerData("m1", config), 0), commonEnd, {} },
        { "no json", "", "2.3.1", Reply(json { { "md5", "m1" } }), commonEnd, {} },
        { "json not an object", "", "2.3.1", Reply(json { { "md5", "m1" }, { "json", "x" } }), commonEnd, {} },
        { "app too old", "", "1.2.9", Reply(ServerData("m1", needs("1.2.10"))), commonEnd, {} },
        { "version zero", "", "2.3.1", Reply(ServerData("m1", OnePlacement("zero", 0))), commonEnd, noUpdate },
        { "not json", "", "2.3.1", "<html>", { "OnLoadServerConfigFailed", "OnLoadServerConfigFinish" }, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The stored md5 and the app version are set afresh per case, since both decide the
        // outcome and would otherwise carry over from the case before.
        ADVersionSetting::SetConfigMd5(c.storedMd5);
        engine::Application::SetVersion(c.appVersion);
        listener->calls.clear();
        analyze->events.clear();
        Manager().OnGetOnlineData(true, c.reply);
        EXPECT_EQ(listener->calls, c.calls);
        auto events = analyze->Named("config_update_status");
        EXPECT_EQ(events.size(), c.event.empty() ? 0u : 1u);
        if (!events.empty()) {
            EXPECT_EQ(events[0].fields, c.event);
        }
        // A reply that is turned down must leave no trace. Had its md5 been stored, the same reply
        // would later pass for one already in use.
        EXPECT_FALSE(std::filesystem::exists(CacheFile()));
        EXPECT_EQ(ADVersionSetting::GetConfigMd5(), c.storedMd5);
    }
}

TEST_F(ADManagerTest, ANewServerConfigurationIsCachedWithItsMd5AndVersion)
{
    StartOffline();
    const std::pair<const char*, json> accepted[] = {
        { "equal version",
            [] {
                auto c = OnePlacement("a");
                c["minSupportVersion"] = "2.3.1.0";
                return c;
            }() },
        { "status as text", OnePlacement("b", 7) },
    };
    for (const auto& [name, config] : accepted) {
        SCOPED_TRACE(name);
        listener->calls.clear();
        analyze->events.clear();
        // Wrapping the literal in std::string compares the characters; two const char pointers
        // would be compared by address.
        std::string reply = name == std::string("status as text")
            ? json { { "status", "1" }, { "data", ServerData(std::string("md5-") + name, config) } }.dump()
            : Reply(ServerData(std::string("md5-") + name, config));
        Manager().OnGetOnlineData(true, reply);
        // With local priority an accepted reply makes no listener call at all. The signs of
        // acceptance are the event, the stored md5 and version, and the cache file.
        EXPECT_TRUE(listener->calls.empty());
        EXPECT_EQ(analyze->Named("config_update_status").size(), 1u);
        EXPECT_EQ(ADVersionSetting::GetConfigMd5(), std::string("md5-") + name);
        EXPECT_EQ(ADVersionSetting::GetVersion(), config["configVersion"].get<int>());
        EXPECT_EQ(json::parse(testing_support::ReadFile(CacheFile())), config);
    }
    EXPECT_EQ(PlacementIds(), (std::vector<std::string> { "reward", "interstitial", "banner" })); // until the next run
}

TEST_F(ADManagerTest, ACacheThatCannotBeWrittenIsNotRecordedAsAccepted)
{
    StartOffline();
    // A directory stands where the cache file belongs, so no file can be opened there. The entry
    // inside it also keeps a plain remove from clearing the way.
    std::filesystem::create_directories(CacheFile() / "in-the-way");
    ADVersionSetting::SetConfigMd5("old");
    Manager().OnGetOnlineData(true, Reply(ServerData("new", OnePlacement("x"))));
    // The md5 may change only after the cache has been written. With "new" stored and no file
    // behind it, the next identical reply would count as unchanged and the configuration would not
    // be fetched into the cache again.
    EXPECT_EQ(ADVersionSetting::GetConfigMd5(), "old");
    EXPECT_TRUE(analyze->Named("config_update_status").empty());
    EXPECT_EQ(listener->calls,
        (std::vector<std::string> { "OnLoadServerConfigFinishWithoutNew", "OnLoadServerConfigFinish" }));
}

TEST_F(ADManagerTest, WithoutLocalPriorityTheServerConfigurationIsAppliedAtOnce)
{
    StartOffline(false);
    EXPECT_EQ(PlacementIds().size(), 3u); // the failed fetch fell back to the default
    Manager().OnGetOnlineData(true, Reply(ServerData("m-now", OnePlacement("now"))));
    EXPECT_EQ(PlacementIds(), std::vector<std::string> { "now" });
    EXPECT_TRUE(ADManagerImpl::IsConfigOnline());
    // The default that was loaded after the failed fetch may have reported its own start, so the
    // last event is the one that belongs to the server's configuration.
    auto init = analyze->Named("adsdk_init");
    ASSERT_FALSE(init.empty());
    EXPECT_EQ(init.back().fields["config_online"], "yes");
    EXPECT_EQ(init.back().fields["LoadStrategy"], "remote_first");
    EXPECT_EQ(listener->calls.back(), "OnLoadServerConfigFinish");
}

TEST_F(ADManagerTest, FailedFetchesReportWhy)
{
    net_test::LocalServer<> server;
    server.Server().Get("/busy", [](const httplib::Request&, httplib::Response& response) { response.status = 500; });
    server.Server().Get("/slow", [](const httplib::Request&, httplib::Response& response) { response.status = 408; });
    server.Server().Get("/garbled", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"data":"not base64!"})", "application/json");
    });
    server.Start();
    // A null reason means that no event is expected. Status 408 is reported as a timeout and 500
    // as a network error, while the garbled body arrives with a good status and fails later, at
    // decoding, which reaches the listener but not the analytics.
    const std::tuple<const char*, const char*, std::vector<std::string>> cases[] = {
        { "/busy", "NetworkError", { "OnLoadServerConfigFailed" } },
        { "/slow", "timeout", { "OnLoadServerConfigFailed" } },
        { "/garbled", nullptr, { "OnLoadServerConfigFailed" } },
    };
    for (const auto& [path, reason, calls] : cases) {
        SCOPED_TRACE(path);
        settings->urlIdConfig = server.Url(path);
        Start();
        // Start has already recorded its own load calls, whereas the result of the fetch is
        // delivered while frames are stepped. Clearing between the two leaves just the result.
        listener->calls.clear();
        analyze->events.clear();
        ASSERT_TRUE(StepUntil([&] { return !listener->calls.empty(); }));
        EXPECT_EQ(listener->calls, calls);
        auto events = analyze->Named("config_update_status");
        if (reason) {
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0].fields, (std::map<std::string, std::string> { { "fail", reason } }));
        } else {
            EXPECT_TRUE(events.empty());
        }
        EXPECT_EQ(PlacementIds().size(), 3u); // the default stays in use
    }
}

TEST_F(ADManagerTest, OnlyATextEnvelopeThatDecryptsGivesText)
{
    auto sealed = *Base::Util::Crypt::Rijndael128AesCryptUtil::Encrypt(R"({"status":1})", kConfigKey, kConfigKey);
    // The sealed text is 12 characters long. Comparing the first 12 ignores whatever padding
    // follows them after decryption.
    EXPECT_EQ(ADManagerImpl::Decrypt(json { { "data", sealed } }.dump()).substr(0, 12), R"({"status":1})");
    for (const char* body : { "", "[]", "\"data\"", R"({"msg":"x"})", R"({"data":"abc"})", R"({"data":5})" }) {
        SCOPED_TRACE(body);
        EXPECT_EQ(ADManagerImpl::Decrypt(body), "");
    }
    // The same sealed data decrypts above, so the refusal comes from the extra number: the
    // envelope is read as a map of text to text, and one member of another type spoils the whole.
    EXPECT_EQ(ADManagerImpl::Decrypt(json { { "data", sealed }, { "n", 1 } }.dump()), "");
}

TEST_F(ADManagerTest, TheConfigurationMayStandAtFourPlacesInTheText)
{
    // The rows show the order of precedence. A root "ads_config" wins even when "placements"
    // stands beside it, then comes the root itself, then "ads_config" inside "data", and last
    // "data" as it is. The final row shows that the search goes one "data" deep: the inner one is
    // returned unopened.
    const std::pair<const char*, const char*> cases[] = {
        { R"({"placements":[1]})", R"({"placements":[1]})" },
        { R"({"ads_config":{"a":1},"placements":[1]})", R"({"a":1})" },
        { R"({"data":{"ads_config":{"b":2}}})", R"({"b":2})" },
        { R"({"data":{"c":3}})", R"({"c":3})" },
        { R"({"data":{"data":{"ads_config":4}}})", R"({"data":{"ads_config":4}})" },
    };
    for (const auto& [text, target] : cases) {
        SCOPED_TRACE(text);
        auto root = ordered_json::parse(text);
        EXPECT_EQ(ADManagerImpl::FindTarget(root, true), ordered_json::parse(target));
    }
}

TEST_F(ADManagerTest, SamplingDecidesPerParseWhoSendsTheDetailEvents)
{
    Manager().InitFromConfigString(OnePlacement("p").dump(), analyze); // no listener: nothing breaks
    struct Case {
        const char* sampleSize; // null: no key
        int draw;
        bool sampled;
        const char* description;
    };
    // A user is sampled when the draw is below the size: 4999 < 5000 is in, 5000 is out, and a
    // size of 0 lets nobody in because even the lowest draw, 0, is not below it. The size may be a
    // number or a number as text, hence the quoted "5000". Without the key everybody is sampled.
    const Case cases[] = {
        { "0", 0, false, "不是被抽样用户，不发送采样统计事件，我的 / 采样：0 / 0" },
        { "10000", 9999, true, "被抽样用户，发送采样统计事件，我的 / 采样：9999 / 10000" },
        { "\"5000\"", 5000, false, "不是被抽样用户，不发送采样统计事件，我的 / 采样：5000 / 5000" },
        { "5000", 4999, true, "被抽样用户，发送采样统计事件，我的 / 采样：4999 / 5000" },
        { nullptr, 0, true, "no sample_size, just send" },
    };
    StartOffline();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        auto config = OnePlacement("p");
        if (c.sampleSize)
            config["sample_size"] = json::parse(c.sampleSize);
        ScriptDraws({ c.draw });
        Manager().UnInit();
        ASSERT_TRUE(Manager().InitFromConfigString(config.dump(), analyze));
        EXPECT_EQ(listener->sampleDescription, c.description);
        // Parsing may send events of its own, so they are dropped here and the count below covers
        // the sample event alone.
        analyze->events.clear();
        Manager().SendSampleEvent("adsdk_req", { { "placement", "p" } });
        EXPECT_EQ(analyze->events.size(), c.sampled ? 1u : 0u);
        if (c.sampleSize) {
            // The draw is written to the preferences under this key. The -1 fallback cannot be
            // mistaken for one of the scripted draws.
            EXPECT_EQ(engine::PlayerPrefs::GetInt("adMySimpleNumber", -1), c.draw);
        }
    }
}

TEST_F(ADManagerTest, EventsCarryTheConfigurationsNameAndVersionUnlessTheyHaveThem)
{
    ABVersion::SaveConfigName("cfg");
    ADVersionSetting::SetVersion(9);
    // The empty configuration serves to hand over the sink. It sends nothing itself, as the total
    // of two events below confirms.
    Manager().InitFromConfigString("{}", analyze);
    Manager().SendEvent("adsdk_click", { { "placement", "p" }, { "config_version", "own" } });
    ADManagerImpl::SendAnalyzeEvent("user_info", { { "user_nation", "de" } });
    ASSERT_EQ(analyze->events.size(), 2u);
    // SendEvent fills in configName but leaves the caller's own config_version alone, so "own"
    // wins over the stored 9. The static SendAnalyzeEvent passes its fields on unchanged.
    EXPECT_EQ(analyze->events[0].fields,
        (std::map<std::string, std::string> {
            { "placement", "p" }, { "config_version", "own" }, { "configName", "cfg" } }));
    EXPECT_EQ(analyze->events[1].fields, (std::map<std::string, std::string> { { "user_nation", "de" } }));
}

TEST_F(ADManagerTest, InstallDaysCountFromTheFirstRunAndOlderUsersHaveNone)
{
    Start();
    auto info = analyze->Named("user_info");
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0].fields,
        (std::map<std::string, std::string> {
            { "user_nation", "" }, { "user_live_days", "1" }, { "user_channel", "0" }, { "user_sys_version", "0" } }));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ADManagerImpl::KEY_USER_INSTALL_TIME), unixClock.Seconds());

    // The day number is the full 86400-second days since the first run, plus one: 86399 seconds
    // still give 0 + 1 = 1, and one second more gives 1 + 1 = 2. The count follows the time of the
    // first run, not calendar midnight.
    unixClock.Advance(86399);
    EXPECT_EQ(Manager().GetHasInstallDays(), 1);
    unixClock.Advance(1);
    EXPECT_EQ(Manager().GetHasInstallDays(), 2);
    Manager().UpdateUserLifestyle(); // kept, not set again
    EXPECT_EQ(Manager().GetHasInstallDays(), 2);

    // A stored configuration version without an install time marks a user from before install
    // times were kept. No time is made up for such a user, and the day count is -1.
    engine::PlayerPrefs::DeleteKey(ADManagerImpl::KEY_USER_INSTALL_TIME);
    ADVersionSetting::SetVersion(3);
    Manager().UpdateUserLifestyle();
    EXPECT_EQ(Manager().GetHasInstallDays(), -1);
}

TEST_F(ADManagerTest, AnABTestPicksItsPlacementListAndRedrawsWhenItsVersionRises)
{
    auto list = [](const char* id) { return OnePlacement(id)["placements"]; };
    // The weights 1 and 3 split the draw: 0 falls to A, while 3 and 4 fall to B. The plain
    // "placements" list stands beside them so that a parse that ignored the test would show up as
    // "plain".
    ordered_json config = { { "ABVersion", 1 }, { "ABTest", { { "A", 1 }, { "B", 3 } } }, { "A", list("a") },
        { "B", list("b") }, { "placements", list("plain") } };
    auto parse = [&] {
        Manager().UnInit();
        Manager().InitFromConfigString(config.dump(), analyze);
        return PlacementIds();
    };

    ScriptDraws({ 3 });
    EXPECT_EQ(parse(), std::vector<std::string> { "b" });
    EXPECT_TRUE(log.Contains("[abTest]reset placement name = B"));
    // A draw of 0 would pick A, so getting "b" again proves that the stored choice was used while
    // ABVersion stayed at 1.
    ScriptDraws({ 0 });
    EXPECT_EQ(parse(), std::vector<std::string> { "b" }); // remembered, not drawn
    EXPECT_TRUE(log.Contains("[abTest]placement name = B"));

    config["ABVersion"] = 2;
    ScriptDraws({ 0 });
    EXPECT_EQ(parse(), std::vector<std::string> { "a" });
    EXPECT_EQ(ABVersion::GetCurrentUseABVersion(), 2);

    // A stored name that the test no longer lists cannot be used even though ABVersion is
    // unchanged. The choice is reset and drawn again, and 4 gives B.
    ABVersion::SaveABVerionPlacementName("gone");
    ScriptDraws({ 4 });
    EXPECT_EQ(parse(), std::vector<std::string> { "b" });
    EXPECT_TRUE(log.Contains("[abTest]无效的placement name, 重置abTest"));

    config["ABVersion"] = 0;
    config.erase("ABTest");
    EXPECT_EQ(parse(), std::vector<std::string> { "plain" });
}

TEST_F(ADManagerTest, UnInitDropsThePlacementsAndStopsOnlyTheTick)
{
    Manager().InitFromConfigString(
        json { { "placements", { OnePlacement("p")["placements"][0], OnePlacement("q")["placements"][0] } } }.dump(),
        analyze);
    std::vector<std::string> ids;
    Manager().GetAllTaskIDs(ADPlatform::None, ids);
    EXPECT_EQ(ids, (std::vector<std::string> { "p-unit", "q-unit" }));
    // Starting a request is what sets the tick going; loading the configuration is not relied on
    // for it.
    Manager().OnADGroupSetStartRequest(*Manager().GetADGroupSets()[0]);
    // Read through its object: Loom::Current() would start a stopped tick again.
    auto ticking = [&] {
        auto* object = GetEngine().FindGameObject("Loom_For_ADSDK");
        return object && object->GetComponent<Loom>() && object->GetComponent<Loom>()->IsInvoking("OnTimer");
    };
    ASSERT_TRUE(ticking());

    // A picture download's report, queued from its thread just before a configuration reload.
    bool downloadReported = false;
    // Joining the thread guarantees that the callback is queued before UnInit runs. The dispatcher
    // is shared, so UnInit may stop its own timer but must neither clear the queue nor destroy the
    // object; the single Step afterwards delivers the callback.
    std::thread([&] { Loom::QueueOnMainThread([&] { downloadReported = true; }); }).join();
    Manager().UnInit();
    Step();
    EXPECT_TRUE(PlacementIds().empty());
    EXPECT_TRUE(downloadReported) << "the reload dropped another subsystem's callback";
    ASSERT_NE(GetEngine().FindGameObject("Loom_For_ADSDK"), nullptr) << "the dispatcher stays";
    EXPECT_FALSE(ticking());

    // The next placement request starts the tick again on the same dispatcher.
    Manager().InitFromConfigString(json { { "placements", { OnePlacement("p")["placements"][0] } } }.dump(), analyze);
    Manager().OnADGroupSetStartRequest(*Manager().GetADGroupSets()[0]);
    EXPECT_TRUE(ticking());
    Manager().UnInit();
}

}
