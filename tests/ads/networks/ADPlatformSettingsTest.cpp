/*
 * Checks how ad networks are started from the "platformCfg" part of a configuration. A test loads
 * a configuration with Configure, starts networks through the manager services with Start, and
 * then compares the Java calls, the results and the log text. Some started flags are static and
 * outlive both the manager's configuration and a test, so the fixture clears them first. The order
 * matters: settings are built when the configuration is read, and starting uses what they hold.
 */
#include "ads/networks/ADPlatformSettings.h"
#include "ads/core/ADManagerImpl.h"
#include "ads/core/ADSDKSetting.h"
#include "engine/core/Debug.h"
#include "tests/ads/networks/NetworkFixture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using namespace ADSDK;
using nlohmann::json;

class ADPlatformSettingsTest : public NetworkFixture {
protected:
    ADPlatformSettingsTest()
    {
        RegisterADPlatformSettings();
        ADSDKSetting::SetReleaseMode(false);
        // These flags are static. Left over from an earlier test, they would make a start succeed
        // without doing anything.
        ADPlatfromSetting_Vireo::mInit = false;
        ADPlatformSetting_BuAd::mInit = false;
        ADPlatformSetting_HwAd::mInit = false;
    }
    ~ADPlatformSettingsTest() override
    {
        // The object exists only if the test brought the SDK up, hence the check. It is destroyed
        // at once so that the next test does not find it.
        if (auto* object = GetEngine().FindGameObject("ADSDK"))
            engine::Object::DestroyImmediate(object);
        // Takes back what RegisterADPlatformSettings did in the constructor, one network at a
        // time.
        for (auto platform :
            { ADPlatform::AdMob, ADPlatform::FaceBook, ADPlatform::Vireo, ADPlatform::BUAD, ADPlatform::Huawei })
            ADPlatformSettingCreator::SetMaker(platform, nullptr);
        ADSDKSetting::SetReleaseMode(false);
    }

    // A configuration with these networks and no placement.
    void Configure(const json& platformCfg)
    {
        // The manager is a singleton, so the old configuration is dropped before the new one is
        // read. This lets one test configure several times.
        auto& manager = *ADManagerImpl::Instance();
        manager.UnInit();
        // The inner pair starts with a text, so the JSON library builds an object with the one key
        // "platformCfg" and not an array.
        manager.InitFromConfigString(json { { "platformCfg", platformCfg } }.dump(), nullptr);
    }
    // The network starts as the tasks ask for them, with the Java calls they made.
    std::vector<std::string> Start(const std::vector<ADPlatform>& platforms, std::vector<bool>& results)
    {
        // Results are appended in the order of the platforms. A caller that uses the same vector
        // twice has to clear it in between.
        auto calls = Record([&] {
            for (auto platform : platforms)
                results.push_back(IADManagerServices::Get().InitPlatformSetting(platform));
        });
        // The SDK's own log lines go through the platform too; they are checked as log text.
        std::erase_if(calls, [](const std::string& call) {
            // Whether the activity is read depends on which bridges already exist, so those calls
            // are left out to keep the result independent of earlier tests.
            return call.ends_with(".currentActivity")
                || call.starts_with("com.example.zem.vireo_android_helper.Utils.Log(");
        });
        return calls;
    }

    // Captures from construction on, so the text also holds lines logged while a configuration is
    // read.
    engine::LogCapture log;
};

TEST_F(ADPlatformSettingsTest, EachNetworkStartsOnceWithWhatTheConfigurationGives)
{
    // The rows cover testMode as a boolean and as a text, a network without an app id, and a
    // platform name that is not known.
    Configure(json::parse(R"([
        {"platform":"admob","appID":"ca-app-1","deviceID":"dev-a"},
        {"platform":"facebook","appID":"fb-app","deviceID":"dev-f"},
        {"platform":"vireoads","appID":"vireo-key","testMode":true},
        {"platform":"buad","appID":"bu-key","testMode":"true"},
        {"platform":"huawei"},
        {"platform":"elsewhere","appID":"x"}])"));
    auto* admob = ADManagerImpl::Instance()->GetPlatformSetting(ADPlatform::AdMob, false);
    ASSERT_NE(admob, nullptr);
    EXPECT_EQ(admob->GetTestDeviceID(), "dev-a");

    // Each of the five networks is listed twice, so the second round shows that a repeated start
    // succeeds without new Java calls. Other has no start of its own and still reports success.
    const std::vector<ADPlatform> all { ADPlatform::AdMob, ADPlatform::FaceBook, ADPlatform::Vireo, ADPlatform::BUAD,
        ADPlatform::Huawei, ADPlatform::AdMob, ADPlatform::FaceBook, ADPlatform::Vireo, ADPlatform::BUAD,
        ADPlatform::Huawei, ADPlatform::Other };
    std::vector<bool> results;
    auto calls = Start(all, results);
    const std::string activity = kActivity;
    // Eleven starts lead to three Java calls: one for Facebook and two for Vireo, which sets the
    // consent after initializing. AdMob, BuAd and Huawei make none, so flags and log lines are
    // checked for them instead.
    EXPECT_EQ(calls,
        (std::vector<std::string> { "com.vek.facebook_plugin.AndroidBridge.addTestDevice(" + activity + ", \"dev-f\")",
            "com.vek.vireoads_plugin.AndroidBridge.Initialize(" + activity + ", \"vireo-key\", true)",
            "com.example.zem.vireo_android_helper.ConsentPatch.setConsent(" + activity + ")" }));
    EXPECT_EQ(results, std::vector<bool>(all.size(), true));
    EXPECT_TRUE(ADPlatformSetting_BuAd::mInit);
    EXPECT_TRUE(ADPlatformSetting_HwAd::mInit);
    Step(2);
    EXPECT_NE(log.Text().find("Admob Initialize: ca-app-1"), std::string::npos);
    EXPECT_NE(log.Text().find("facebook AddTestDevice: dev-f"), std::string::npos);

    // A new configuration makes new AdMob and Facebook settings, which start again; Vireo and
    // BuAd started for the whole process.
    Configure(json::parse(R"([{"platform":"facebook","deviceID":"dev-g"},{"platform":"vireoads","appID":"v2"}])"));
    results.clear();
    calls = Start({ ADPlatform::FaceBook, ADPlatform::Vireo, ADPlatform::BUAD }, results);
    // Vireo makes no call although its app id is now "v2", because its flag is still set. Facebook
    // announces the new device "dev-g".
    EXPECT_EQ(calls,
        std::vector<std::string> {
            "com.vek.facebook_plugin.AndroidBridge.addTestDevice(" + activity + ", \"dev-g\")" });
}

TEST_F(ADPlatformSettingsTest, WithoutAnAppIdVireoAndBuAdFailUntilOneArrives)
{
    Configure(json::parse(R"([{"platform":"vireoads"},{"platform":"buad"}])"));
    std::vector<bool> results;
    // A start without an app id returns false before any Java call is made.
    EXPECT_TRUE(Start({ ADPlatform::Vireo, ADPlatform::BUAD }, results).empty());
    EXPECT_EQ(results, (std::vector<bool> { false, false }));
    Step(2);
    EXPECT_NE(log.Text().find("error: vireo init without sdk key!"), std::string::npos);
    EXPECT_NE(log.Text().find("error: BuAd init without sdk key!"), std::string::npos);

    // No flag is reset here: the failed start must have left Vireo unstarted, or the late key
    // would never be sent.
    Configure(json::parse(R"([{"platform":"vireoads","appID":"late-key"}])"));
    results.clear();
    auto calls = Start({ ADPlatform::Vireo }, results);
    EXPECT_EQ(results, std::vector<bool> { true });
    ASSERT_FALSE(calls.empty());
    // The configuration has no testMode, which is sent as false.
    EXPECT_EQ(calls[0],
        std::string("com.vek.vireoads_plugin.AndroidBridge.Initialize(") + kActivity + ", \"late-key\", false)");

    // The app id is remembered: a later configuration without one still starts the network.
    ADPlatfromSetting_Vireo::mInit = false;
    // The flag was cleared by hand because a started network would report success without a call,
    // and the remembered key would not show.
    Configure(json::parse(R"([{"platform":"vireoads"}])"));
    results.clear();
    calls = Start({ ADPlatform::Vireo }, results);
    EXPECT_EQ(results, std::vector<bool> { true });
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0],
        std::string("com.vek.vireoads_plugin.AndroidBridge.Initialize(") + kActivity + ", \"late-key\", false)");
}

TEST_F(ADPlatformSettingsTest, TestDevicesComeFromTheConfigurationOrThePlatformAndNeverInRelease)
{
    host::AdSdkHelperSettings helpers;
    helpers.adMobTestDeviceId = "admob-auto";
    helpers.facebookTestDeviceId = "fb-auto";
    // Replaces the fixture's helper answers, so that "auto" can be seen to fetch the id from the
    // platform.
    host::RegisterAdSdkHelpers(helpers);
    Configure(json::parse(R"([{"platform":"admob","deviceID":"auto"},{"platform":"facebook","deviceID":"auto"}])"));
    auto& manager = *ADManagerImpl::Instance();
    EXPECT_EQ(manager.GetPlatformSetting(ADPlatform::AdMob, false)->GetTestDeviceID(), "admob-auto");
    EXPECT_EQ(manager.GetPlatformSetting(ADPlatform::FaceBook, false)->GetTestDeviceID(), "fb-auto");

    // The Facebook setting already holds "fb-auto" from before the switch. Starting it in release
    // mode must still not send a test device.
    ADSDKSetting::SetReleaseMode(true);
    std::vector<bool> results;
    EXPECT_TRUE(Start({ ADPlatform::FaceBook }, results).empty());

    Configure(json::parse(R"([{"platform":"admob"}])"));
    // Without a deviceID in the configuration, release mode leaves the id empty.
    EXPECT_EQ(manager.GetPlatformSetting(ADPlatform::AdMob, false)->GetTestDeviceID(), "");
}

}
