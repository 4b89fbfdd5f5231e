/*
 * Checks the helper classes that the ad SDK calls through Java: device facts, packaged texts and
 * screen orientation. Each test starts from a reset JavaRuntime with the system classes registered
 * first and the helpers after them, then calls a class by its Java name and looks at the result or
 * at the engine state it changed.
 */
#include "host/AdSdkHelpers.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Screen.h"
#include "engine/java/JavaClass.h"
#include "engine/java/JavaRuntime.h"
#include "host/SystemStandIns.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

class AdSdkHelpersTest : public testing_support::EngineFixture {
protected:
    AdSdkHelpersTest()
    {
        engine::JavaRuntime::Get().Reset();
        host::RegisterSystemStandIns();
        host::RegisterAdSdkHelpers();
    }
    ~AdSdkHelpersTest() override { engine::JavaRuntime::Get().Reset(); }

    // Fetched through the activity, as Android code does, so it needs the system classes
    // registered by the constructor.
    engine::JavaObjectRef Context()
    {
        return engine::GetJavaCurrentActivity()->Call<engine::JavaObjectRef>("getApplicationContext");
    }
};

TEST_F(AdSdkHelpersTest, ADesktopHasNoSimAndNoApiLevel)
{
    EXPECT_EQ(engine::JavaClass("com.vek.base_plugin.adcommon.PluginUtils")
                  .CallStatic<std::string>("getSimCountry", Context()),
        "");
    EXPECT_EQ(engine::JavaClass("com.vek.base_plugin.adcommon.BaseBridge").CallStatic<int>("getApiVersion"), 0);
    EXPECT_FALSE(engine::JavaClass("com.vek.base.util.DeviceUtils").CallStatic<bool>("isHuaweiDevice"));
    host::AdSdkHelperSettings huawei;
    huawei.huaweiDevice = true;
    // Registering again with other settings replaces the earlier answer without a reset of the
    // runtime.
    host::RegisterAdSdkHelpers(huawei);
    EXPECT_TRUE(engine::JavaClass("com.vek.base.util.DeviceUtils").CallStatic<bool>("isHuaweiDevice"));
}

TEST_F(AdSdkHelpersTest, PackagedTextsStayInsideTheAssets)
{
    testing_support::TempFolder assets;
    engine::Application::SetStreamingAssetsPath(assets.Path() / "packaged");
    std::filesystem::create_directories(assets.Path() / "packaged");
    std::ofstream(assets.Path() / "secret.txt") << "outside";
    engine::JavaClass utils("com.example.zem.vireo_android_helper.Utils");
    engine::LogCapture capture;
    // The path leads to a file that does exist, one folder above the assets, so the refusal cannot
    // come from a missing file.
    auto result = utils.InvokeStatic("getFromAssets", { Context(), "../secret.txt" });
    EXPECT_FALSE(result.has_value()) << "refused, as a Java exception";
    EXPECT_TRUE(capture.Contains("outside the packaged assets"));
    auto wrong = utils.InvokeStatic("getFromAssets", { "no context" });
    EXPECT_FALSE(wrong.has_value());
}

TEST_F(AdSdkHelpersTest, PortraitRequestTurnsTheScreen)
{
    engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
    // 1 is Android's constant for portrait; starting from landscape proves that the request made
    // the change.
    engine::GetJavaCurrentActivity()->Call("setRequestedOrientation", 1);
    EXPECT_EQ(engine::Screen::GetOrientation(), engine::ScreenOrientation::Portrait);
}

}
