/*
 * Checks that the Android helper turns C++ calls into the right Java calls and converts the
 * answers back. The fixture resets the process-wide Java runtime, registers helper classes with
 * known answers and points the assets path at a temporary folder. Tests pass their calls to
 * Record, which returns the Java calls as texts, and then compare those texts and the converted
 * results. Runtime and release mode outlive a single test, so the fixture puts both back when it
 * is destroyed.
 */
#include "ads/core/ADSDKLog.h"
#include "ads/core/ADSDKSetting.h"
#include "ads/core/ADSDK_Android_Helper.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/java/JavaRuntime.h"
#include "host/AdSdkHelpers.h"
#include "host/SystemStandIns.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using ADSDK::ADSDK_Android_Helper;
using engine::JavaRuntime;

class AndroidHelperTest : public testing_support::EngineFixture {
protected:
    AndroidHelperTest()
    {
        JavaRuntime::Get().Reset();
        host::RegisterSystemStandIns();
        // The tests expect these answers back: country "de", API level 29 and the two device ids.
        // The level comes back as the text "29".
        host::RegisterAdSdkHelpers({ "de", 29, "admob-device", "fb-device" });
        // The folder is a member, so it already exists when the constructor body asks for its
        // path.
        engine::Application::SetStreamingAssetsPath(_assets.Path());
        ADSDK::ADSDKSetting::SetReleaseMode(false);
    }
    ~AndroidHelperTest() override
    {
        ADSDK::ADSDKSetting::SetReleaseMode(false);
        JavaRuntime::Get().Reset();
    }

    std::vector<std::string> Record(const std::function<void()>& calls)
    {
        // Handles cached by an earlier test are fine: only the calls they lead to are asserted.
        ADSDK_Android_Helper::GetContext();
        // Recording starts only after GetContext has run, so the calls that fetch the context stay
        // out of the result. Stopping and clearing at the end lets a test use Record several times
        // without seeing older calls.
        JavaRuntime::Get().StartRecording();
        calls();
        auto texts = JavaRuntime::Get().GetRecordedCallTexts();
        JavaRuntime::Get().StopRecording();
        JavaRuntime::Get().ClearRecording();
        return texts;
    }

    testing_support::TempFolder _assets;
};

TEST_F(AndroidHelperTest, AsksThePlatformWithTheFixedCalls)
{
    std::string country, adMob, facebook;
    std::optional<std::string> level;
    int height = 0;
    auto calls = Record([&] {
        country = ADSDK_Android_Helper::GetSimCountry();
        level = ADSDK_Android_Helper::GetPhoneVersion();
        adMob = ADSDK_Android_Helper::GetAdMobTestDeviceID();
        facebook = ADSDK_Android_Helper::GetFacebookTestDeviceID();
        height = ADSDK_Android_Helper::GetRealSceenHeightPix();
        ADSDK_Android_Helper::EnableAndroidLog();
        ADSDK_Android_Helper::SetRequestedOrientation_Portrait();
    });
    // The vectors are compared item by item, so the order has to match the lambda above. A dot
    // before the method marks a static call and "#" a call on an object.
    const std::vector<std::string> expected = {
        "com.vek.base_plugin.adcommon.PluginUtils.getSimCountry(org.engine.player.PlayerApplication)",
        "com.vek.base_plugin.adcommon.BaseBridge.getApiVersion()",
        "com.example.zem.vireo_android_helper.Utils.getAdMobTestDeviceID(org.engine.player.PlayerApplication)",
        "com.example.zem.vireo_android_helper.Utils.getFacebookTestDeviceID(org.engine.player.PlayerApplication)",
        "com.example.zem.vireo_android_helper.Utils.getRealSceenHeightPix(org.engine.player.PlayerActivity$Activity)",
        "com.vek.base_plugin.adcommon.ADSDKLog.SetIsShowLog(true)",
        "org.engine.player.PlayerActivity$Activity#setRequestedOrientation(1)",
    };
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(country, "de");
    EXPECT_EQ(level, "29");
    EXPECT_EQ(adMob, "admob-device");
    EXPECT_EQ(facebook, "fb-device");
    EXPECT_EQ(height, 1920);
    EXPECT_TRUE(host::IsAdPluginLogShown());
}

TEST_F(AndroidHelperTest, ReadsPackagedTextsAndReportsAbsence)
{
    std::ofstream(_assets.Path() / "ad_config.json") << "{\"version\": 3}";
    auto calls = Record([] {
        EXPECT_EQ(ADSDK_Android_Helper::GetFromAssets_Android("ad_config.json"), "{\"version\": 3}");
        // A missing file gives nullopt, not an empty text. The count of two below shows that Java
        // was asked for this file too.
        EXPECT_EQ(ADSDK_Android_Helper::GetFromAssets_Android("missing.json"), std::nullopt);
    });
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0],
        "com.example.zem.vireo_android_helper.Utils.getFromAssets(org.engine.player.PlayerApplication, "
        "\"ad_config.json\")");
}

TEST_F(AndroidHelperTest, AFailedApiLevelQueryReachesTheCaller)
{
    // With the class gone the Java call fails, and the caller sees nullopt instead of a made-up
    // level. The next test's constructor registers the helpers again.
    JavaRuntime::Get().Unregister(ADSDK_Android_Helper::kBaseBridgeClass);
    engine::LogCapture capture;
    EXPECT_EQ(ADSDK_Android_Helper::GetPhoneVersion(), std::nullopt);
}

TEST_F(AndroidHelperTest, LogLinesReachThePlatformOnlyOutsideReleaseMode)
{
    engine::LogCapture capture;
    auto debugCalls = Record([] { ADSDK::ADSDKLog::Log("request ca-app-1"); });
    EXPECT_EQ(debugCalls,
        std::vector<std::string> {
            "com.example.zem.vireo_android_helper.Utils.Log(\"[ADSDK_android] request ca-app-1\")" });
    EXPECT_TRUE(capture.Contains("[ADSDK_android] request ca-app-1"));

    // The destructor switches release mode off again, even when an expectation here fails.
    ADSDK::ADSDKSetting::SetReleaseMode(true);
    EXPECT_TRUE(Record([] { ADSDK::ADSDKLog::Log("quiet"); }).empty()) << "release mode makes no Java call";
}

TEST_F(AndroidHelperTest, StoredABChoiceReadsWithItsDefaults)
{
    // The defaults have to be read before the save, which replaces the placement name.
    EXPECT_EQ(ADSDK::ADSDKSetting::GetABVersionPlacementName(), "placements");
    EXPECT_EQ(ADSDK::ADSDKSetting::GetABVersion(), 0);
    EXPECT_EQ(ADSDK::ADSDKSetting::GetABVersionUpdateTime(), "");
    ADSDK::ADSDKSetting::SaveABVerionPlacementName("placements_b");
    EXPECT_EQ(ADSDK::ADSDKSetting::GetABVersionPlacementName(), "placements_b");
}

}
