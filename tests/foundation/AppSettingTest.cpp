/*
 * Checks how the JSON-backed settings singletons load, fall back to defaults and report errors.
 * The fixture points the engine's data path at a temporary folder whose resources.json maps the
 * two settings names to files; a test writes the files it needs and then asks for the singleton,
 * which reads them at that moment. The loaded instance is static and kept, so it has to be dropped
 * with SetInstance(nullptr) between tests, and inside a test before a rewritten file can be seen.
 * The last two tests work without the fixture, on the packaged content and on constant strings.
 */
#include "foundation/AppSetting.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "foundation/Const.h"
#include "foundation/ScreenSetting.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <fstream>

using Base::AppSetting::AppSetting;
using BaseFramework::Setting::ScreenSetting;

namespace {

// Settings read from a temporary resources folder; the packaged ones come back afterwards.
class AppSettingTest : public ::testing::Test {
protected:
    // The old data path is saved in the initialiser list, before the body replaces it.
    AppSettingTest()
        : _previousDataPath(engine::Application::GetDataPath())
    {
        engine::Application::SetDataPath(_folder.Path());
        std::filesystem::create_directories(_folder.Path() / "settings");
        Write("resources.json", R"({"AppSetting/AppSetting": "settings/AppSetting.json",
                                   "ScreenSetting/ScreenSetting": "settings/ScreenSetting.json"})");
        // An instance left by an earlier test would hide the files written here, so both are
        // dropped.
        AppSetting::SetInstance(nullptr);
        ScreenSetting::SetInstance(nullptr);
    }
    ~AppSettingTest() override
    {
        // Runs before _folder is destroyed, so the engine no longer points at the folder when it
        // goes.
        engine::Application::SetDataPath(_previousDataPath);
        AppSetting::SetInstance(nullptr);
        ScreenSetting::SetInstance(nullptr);
    }

    // The folder of `relative` must exist already, since a stream doesn't create directories. The
    // temporary stream closes at the end of the statement, so a load right after it sees the whole
    // text. An existing file is replaced.
    void Write(const std::string& relative, const std::string& text)
    {
        std::ofstream(_folder.Path() / relative, std::ios::binary) << text;
    }

    testing_support::TempFolder _folder;
    std::filesystem::path _previousDataPath;
};

}

TEST_F(AppSettingTest, ReadsTheFileAndKeepsDefaultsForMissingMembers)
{
    Write("settings/AppSetting.json", R"({"debug": true, "urlHomeList": "api/home/list", "urlDaily": null})");
    const auto& setting = AppSetting::instance();
    EXPECT_EQ(AppSetting::GetLoadError(), std::nullopt);
    EXPECT_TRUE(setting.debug);
    EXPECT_EQ(setting.urlHomeList, "api/home/list");
    // A JSON null leaves the member at its empty default and isn't a type error.
    EXPECT_EQ(setting.urlDaily, "");
    EXPECT_EQ(setting.targetFrameRate, -1);
    EXPECT_TRUE(setting.realNetTime);
    EXPECT_EQ(setting.androidVersion, "2.0.6");
    EXPECT_EQ(&AppSetting::instance(), &setting) << "loaded once and kept";
}

TEST_F(AppSettingTest, SecretsComeFromTheLocalFileAndAreNeverLogged)
{
    // Both files set the same two members, so the values below show that the local file is laid
    // over the main one.
    Write("settings/AppSetting.json", R"({"decryptAes": "", "urlHttpBase": "http://committed/"})");
    Write("settings/AppSetting.local.json", R"({"decryptAes": "local-key-0001ab", "urlHttpBase": "http://local/"})");
    engine::LogCapture log;
    EXPECT_EQ(AppSetting::instance().decryptAes, "local-key-0001ab");
    EXPECT_EQ(AppSetting::instance().urlHttpBase, "http://local/");

    // A malformed value next to a secret: the error names the member, not the values.
    AppSetting::SetInstance(nullptr);
    Write("settings/AppSetting.local.json", R"({"decryptAes": "local-key-0001ab", "debug": "yes"})");
    // "yes" is a string where a bool is expected, which makes the load fail. The capture has been
    // open since before the first load, so the last check covers the good load and the failed one.
    auto error = AppSetting::GetLoadError();
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("\"debug\""), std::string::npos) << *error;
    EXPECT_FALSE(log.Contains("local-key-0001ab"));
}

TEST_F(AppSettingTest, AMissingOrMalformedResourceIsAClearErrorWithDefaultsStandingIn)
{
    // One way for the main file to be unusable; `expected` is a piece of text that both the
    // returned error and the log must contain.
    struct Case {
        const char* name;
        const char* text; // null: no file
        const char* expected;
    };
    const Case cases[] = {
        { "missing", nullptr, "\"AppSetting/AppSetting\" is missing" },
        { "not JSON", "{debug: true", "is not a JSON object" },
        { "an array", "[1, 2]", "is not a JSON object" },
        { "wrong type", R"({"targetFrameRate": "60"})", "\"targetFrameRate\" has the wrong type" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the file of the previous case. For the first case there is none, and remove then
        // just returns false.
        std::filesystem::remove(_folder.Path() / "settings/AppSetting.json");
        if (c.text)
            Write("settings/AppSetting.json", c.text);
        AppSetting::SetInstance(nullptr);
        // A new capture for each case, so a message from an earlier one can't satisfy the check.
        engine::LogCapture log;
        EXPECT_EQ(AppSetting::FindSetting(), nullptr);
        auto error = AppSetting::GetLoadError();
        ASSERT_TRUE(error);
        EXPECT_NE(error->find(c.expected), std::string::npos) << *error;
        EXPECT_TRUE(log.Contains(c.expected)) << log.Text();
        // FindSetting gave null, yet instance() still hands out an object with defaults. In the
        // "wrong type" case the string "60" isn't converted, so the value stays -1.
        EXPECT_EQ(AppSetting::instance().targetFrameRate, -1);
    }
}

TEST_F(AppSettingTest, PageSizeAndAdUnitsFollowTheDebugSwitch)
{
    auto setting = std::make_shared<AppSetting>();
    setting->adRewardUnitId = "reward-release";
    setting->adRewardUnitIdDebug = "reward-debug";
    AppSetting::SetInstance(setting);
    EXPECT_EQ(Const::Value::PageSize(), 20);
    EXPECT_EQ(Const::AD::AD_REWARD_UNIT_ID(), "reward-release");

    // The test still shares the installed object, so this changes the live setting. The results
    // must follow at once, with the page size going from 20 to 10, which fails if either value is
    // cached.
    setting->debug = true;
    EXPECT_EQ(Const::Value::PageSize(), 10);
    EXPECT_EQ(Const::AD::AD_REWARD_UNIT_ID(), "reward-debug");
}

TEST_F(AppSettingTest, ScreenSettingsHaveTheirOwnResource)
{
    // No ScreenSetting.json has been written yet, so this is the default and the load error is
    // set.
    EXPECT_EQ(ScreenSetting::instance().idealScreenSizeMin, 720);
    EXPECT_TRUE(ScreenSetting::GetLoadError());

    // Drops the instance made without a file; the next call then reads the one written below.
    ScreenSetting::SetInstance(nullptr);
    Write("settings/ScreenSetting.json", R"({"idealScreenSizeMax": 1920, "defaultMatch": 1})");
    EXPECT_EQ(ScreenSetting::instance().idealScreenSizeMax, 1920);
    EXPECT_EQ(ScreenSetting::instance().idealScreenSizeMin, 720);
    EXPECT_EQ(ScreenSetting::instance().defaultMatch, 1);
}

TEST(PackagedSettingsTest, TheShippedSettingsLoad)
{
    auto previous = engine::Application::GetDataPath();
    engine::Application::SetDataPath(testing_support::SourceDir() / "content");
    std::string error;
    // FindSetting is used because instance() would cover a failed load with defaults.
    auto setting = AppSetting::FindSetting(&error);
    ASSERT_TRUE(setting) << error;
    EXPECT_FALSE(setting->urlHomeList.empty());
    EXPECT_TRUE(ScreenSetting::FindSetting());
    engine::Application::SetDataPath(previous);
}

// The literal text is compared, so tidying a spelling in the constants fails here. The two
// KEY_COUNTRY constants hold different strings, "county" and "country", and can't stand in for
// each other.
TEST(ConstTest, NamesPeersDependOnAreSpeltAsTheyExpect)
{
    EXPECT_STREQ(Const::Analytics::UserLife::KEY_COUNTRY, "county");
    EXPECT_STREQ(Const::Analytics::Userproerty::KEY_COUNTRY, "country");
    EXPECT_STREQ(Const::PrefsKey::MY_WORK_CONTEND, "MyWorkContent");
    EXPECT_STREQ(Const::PrefsKey::RateDay, "RateUsDay");
    EXPECT_STREQ(Const::AssetBundle::Path::HONOR_CONFIG, "data/config/honor");
}
