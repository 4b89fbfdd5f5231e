/*
 * Runs the A/B test manager against a content server in a separate process and checks the
 * interstitial interval, the app configuration and the cache file that result. The manager tests
 * keep one order: write a cache file if the case needs one, call Serve, call StartManager, then
 * compare. The interval is read from StatusInfo, which is shared run-time state. A last test looks
 * at the player's bucket alone, with no server.
 */
#include "services/AbTestManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/AppSetting.h"
#include "services/PlayerHelper.h"
#include "services/StatusInfo.h"
#include "tests/services/ContentReplyFixture.h"
#include "tests/support/ContentServerProcess.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestFiles.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <thread>

using content_reply_fixture::kKeys;
using nlohmann::json;
using testing_support::ContentServerProcess;
using testing_support::TempFolder;

using testing_support::ReadFile;
using testing_support::WriteFile;

class AbTestManagerTest : public testing_support::EngineFixture {
protected:
    AbTestManagerTest()
    {
        // The player entity is kept in static state, so one drawn by an earlier test has to be
        // forgotten first.
        ABTest::Helper::PlayerHelper::ResetForTests();
        WriteFile(_root.Path() / "catalogue.json", "{}");
    }
    ~AbTestManagerTest() override { Base::AppSetting::AppSetting::SetInstance(nullptr); }

    // Serves `config` as the A/B configuration (none when empty) and points the settings at it.
    void Serve(const std::string& config)
    {
        if (!config.empty())
            WriteFile(_root.Path() / "abtest.json", config);
        // Started after the configuration is written, so the file is in the folder from the
        // server's first request on.
        _server = std::make_unique<ContentServerProcess>(
            _root.Path(), testing_support::WriteServerSettings(_settingsFolder.Path(), kKeys));
        auto setting = std::make_shared<Base::AppSetting::AppSetting>();
        // With no configuration the address names a path that is not served, so the fetch fails
        // instead of bringing an empty reply.
        setting->quellBiUrl = _server->BaseUrl() + (config.empty() ? "missing" : "abtest");
        setting->quellBiAppIdAndroid = "colour android";
        // Taken from the same key table the server is started with; with differing keys the
        // manager could not read the reply.
        setting->quellBiSecretAndroid = kKeys["quellBiSecretAndroid"];
        Base::AppSetting::AppSetting::SetInstance(setting);
    }

    // Starts the manager and lets its one fetch finish.
    AbTestManager& StartManager()
    {
        auto* manager = engine::GameObject::Create("AbTest")->AddComponent<AbTestManager>();
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        // The server is another process, so the wait runs in real time, for 3 seconds at most.
        // Running out of time is not reported here; it shows in the checks of the calling test.
        while (std::chrono::steady_clock::now() < deadline && _server->Requests().empty()) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // A request seen by the server does not mean its reply has been handled. These 20 frames,
        // about 100 ms, give the manager time to take it in.
        for (int i = 0; i < 20; ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return *manager;
    }

    std::filesystem::path CacheFile() const { return DataPath() / "abtest_cache_config"; }
    int Interval() { return StatusInfo::Instance().InterstitialTime; }

    TempFolder _root;
    TempFolder _settingsFolder;
    std::unique_ptr<ContentServerProcess> _server;
};

TEST_F(AbTestManagerTest, AFirstRunWithoutAConfigurationKeepsTheDefaults)
{
    Serve("");
    auto& manager = StartManager();
    EXPECT_EQ(Interval(), 200);
    // With no configuration the caller's own fallback, 7, comes back unchanged.
    EXPECT_EQ(manager.GetAnTest("interstitial_duration", 7), 7);
    EXPECT_EQ(manager.GetAppConfig(), "");
    EXPECT_FALSE(std::filesystem::exists(CacheFile()));
}

TEST_F(AbTestManagerTest, TakesAndCachesANewConfiguration)
{
    const std::string config = R"({"md5":"m1","appconfig":{"a":1},"ab_test":{"interstitial_duration":"150.9"}})";
    Serve(config);
    auto& manager = StartManager();
    // The interval was sent as the string "150.9": text is accepted as a number and its fraction
    // is cut off.
    EXPECT_EQ(Interval(), 150);
    EXPECT_EQ(manager.GetAppConfig(), R"({"a":1})");
    // Both sides are parsed before comparing, so spacing and key order in the cache file do not
    // matter.
    EXPECT_EQ(json::parse(ReadFile(CacheFile())), json::parse(config)) << "the plaintext is cached";

    json request = _server->Requests().at(0);
    EXPECT_EQ(request["target"], "/abtest?appid=colour%20android");
    // The player's bucket goes out in this header, and the same number has to be in the
    // preferences; the default of -1 below cannot pass for a bucket.
    EXPECT_EQ(request["headers"]["x-tag"], std::to_string(manager.GetGroupId()));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ABTEST_PLAYER_ID", -1), manager.GetGroupId());
}

TEST_F(AbTestManagerTest, DropsAFetchedConfigurationWithTheCachedTag)
{
    const std::string cached = R"({"md5":"m1","ab_test":{"interstitial_duration":120}})";
    // Cached and served configurations share the tag m1 but differ in the interval, so a result of
    // 120 shows that the tag decides and not the content.
    WriteFile(CacheFile(), cached);
    Serve(R"({"md5":"m1","ab_test":{"interstitial_duration":150}})");
    StartManager();
    EXPECT_EQ(Interval(), 120);
    EXPECT_EQ(ReadFile(CacheFile()), cached) << "the cache file is not rewritten";
}

TEST_F(AbTestManagerTest, ReplacesATaglessCachedConfiguration)
{
    WriteFile(CacheFile(), R"({"ab_test":{"interstitial_duration":120}})");
    Serve(R"({"ab_test":{"interstitial_duration":150}})");
    StartManager();
    EXPECT_EQ(Interval(), 150) << "two missing tags are not the same version";
}

TEST_F(AbTestManagerTest, ANonNumberKeepsTheInterval)
{
    // Neither source gives a usable number: the cache is not JSON and the served value is a word.
    // The interval stays at its default of 200.
    WriteFile(CacheFile(), "not json at all");
    Serve(R"({"md5":"m2","ab_test":{"interstitial_duration":"soon"}})");
    StartManager();
    EXPECT_EQ(Interval(), 200);
}

// The interval from the server, and the interval the game then keeps.
class AbTestIntervalRangeTest : public AbTestManagerTest,
                                public testing::WithParamInterface<std::pair<const char*, int>> { };

TEST_P(AbTestIntervalRangeTest, AnIntervalOutsideTheRangeIsBroughtIntoIt)
{
    auto [value, expected] = GetParam();
    // The value is pasted in without quotes, so it reaches the manager as a JSON number and not as
    // text.
    Serve(std::string(R"({"md5":"m9","ab_test":{"interstitial_duration":)") + value + "}}");
    StartManager();
    EXPECT_EQ(Interval(), expected);
    StatusInfo::Instance().InterstitialTime = 200; // the run-time flag outlives the test
}

// A negative interval becomes 0. 2147483648 is one above the largest int and is held at that
// maximum; -2147483649 is one below the smallest and becomes 0. 1e300 fits no integer type, so the
// limit has to be applied before the conversion to int, which would otherwise be undefined.
INSTANTIATE_TEST_SUITE_P(Values, AbTestIntervalRangeTest,
    testing::Values(std::pair { "-30", 0 }, std::pair { "2147483648", std::numeric_limits<int>::max() },
        std::pair { "-2147483649", 0 }, std::pair { "1e300", std::numeric_limits<int>::max() }));

TEST(PlayerHelperTest, DrawsTheBucketOnceAndKeepsIt)
{
    TempFolder data;
    engine::Application::SetPersistentDataPath(data.Path());
    ABTest::Helper::PlayerHelper::ResetForTests();
    int first = ABTest::Helper::PlayerHelper::GetEntity().Id;
    EXPECT_GE(first, 1);
    EXPECT_LE(first, 100);
    // Forgets the entity in memory but not the stored preferences, so an equal number afterwards
    // comes from storage.
    ABTest::Helper::PlayerHelper::ResetForTests();
    EXPECT_EQ(ABTest::Helper::PlayerHelper::GetEntity().Id, first) << "read back from the preferences";
    // The data folder is deleted at the end of the test, so the entity read from it must not stay
    // behind in memory.
    ABTest::Helper::PlayerHelper::ResetForTests();
}
