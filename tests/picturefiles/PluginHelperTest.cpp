#include "picturefiles/PluginHelper.h"
#include "picturefiles/ColorAndroidHelper.h"
#include "picturefiles/ColorIOSHelper.h"
#include "engine/core/Debug.h"
#include "engine/java/JavaClass.h"

#include <gtest/gtest.h>

using namespace Logic::ColorLib::Plugins;
using engine::JavaArgs;
using engine::JavaResult;
using engine::JavaRuntime;
using engine::JavaValue;

namespace {

class PluginHelperTest : public ::testing::Test {
protected:
    PluginHelperTest()
    {
        auto& runtime = JavaRuntime::Get();
        runtime.Reset();
        runtime.Register(engine::kJavaPlayerClass)
            .Field(engine::kJavaCurrentActivityField, engine::JavaObject::Make("org.example.GameActivity"));
        auto answer = [](JavaValue value) { return [value](const JavaArgs&) -> JavaResult { return value; }; };
        runtime.Register("com.vek.marlin.util.FillColorHelper")
            .Static("getBitmapPixelsPdf", answer(std::vector<std::int32_t> { 1, 2 }))
            .Static("getBitmapPixelsF", answer(std::vector<std::int32_t> { 3 }))
            .Static("savePdfToPng", answer(_saves))
            .Static("saveThumbImage", answer(_saves))
            .Static("vibration", answer(JavaValue {}));
        runtime.Register("com.vek.marlin.util.ImageUtil").Static("saveToGallery", answer(true));
        runtime.Register("com.kestrel.util.UMengUtils")
            .Static("EventWithLabel", answer(JavaValue {}))
            .Static("EventWithAttributes", answer(JavaValue {}));
        runtime.StartRecording();
        PluginHelper::Instance().Init();
    }
    ~PluginHelperTest() override { JavaRuntime::Get().Reset(); }

    bool _saves = true;
};

}

TEST_F(PluginHelperTest, EveryOperationMakesExactlyItsJavaCall)
{
    auto& helper = PluginHelper::Instance();
    EXPECT_EQ(helper.GetBitmapPixels(true, "/p/origin.pdf", 2048, 2048), (std::vector<std::int32_t> { 1, 2 }));
    EXPECT_EQ(helper.GetBitmapPixels(false, "/p/region", 1024, 1024), (std::vector<std::int32_t> { 3 }));
    EXPECT_TRUE(helper.SaveImageToGallery("/p/temp.png", "1042.png"));
    EXPECT_TRUE(helper.SavePdfToPng("/p/origin", "/p/origin.png", 1024, 1024));
    EXPECT_TRUE(helper.SaveThumbImage("/p/origin.png", "/p/edit.png", "/p/thumb.png", 750, 1334));
    helper.FreePixels();
    helper.Vibration();
    helper.EventWithLabel("open", "home");
    helper.EventWithAttributes("finish", { { "id", "1042" }, { "time", "12" } });
    helper.EventWithAttributes("empty", {});

    EXPECT_EQ(JavaRuntime::Get().GetRecordedCallTexts(),
        (std::vector<std::string> {
            "com.vek.marlin.util.FillColorHelper.getBitmapPixelsPdf(\"/p/origin.pdf\", 2048, 2048)",
            "com.vek.marlin.util.FillColorHelper.getBitmapPixelsF(\"/p/region\", 1024, 1024)",
            "com.vek.marlin.util.ImageUtil.saveToGallery(\"/p/temp.png\", \"1042.png\")",
            "com.vek.marlin.util.FillColorHelper.savePdfToPng(\"/p/origin\", \"/p/origin.png\", 1024, 1024)",
            "com.vek.marlin.util.FillColorHelper.saveThumbImage(\"/p/origin.png\", \"/p/edit.png\", \"/p/thumb.png\", "
            "750, 1334)",
            "com.vek.marlin.util.FillColorHelper.vibration()",
            "org.engine.player.PlayerActivity.currentActivity",
            "com.kestrel.util.UMengUtils.EventWithLabel(org.example.GameActivity, \"open\", \"home\")",
            "new java.util.HashMap()",
            "java.util.HashMap#put(\"id\", \"1042\")",
            "java.util.HashMap#put(\"time\", \"12\")",
            "com.kestrel.util.UMengUtils.EventWithAttributes(org.example.GameActivity, \"finish\", "
            "java.util.HashMap{\"id\"=\"1042\", \"time\"=\"12\"})",
            "new java.util.HashMap()",
            "com.kestrel.util.UMengUtils.EventWithAttributes(org.example.GameActivity, \"empty\", "
            "java.util.HashMap{})",
        }));
}

TEST_F(PluginHelperTest, FailedSavesAreLoggedAndAMissingHelperGivesEmptyResults)
{
    _saves = false;
    JavaRuntime::Get()
        .Register("com.vek.marlin.util.FillColorHelper")
        .Static("savePdfToPng", [](const JavaArgs&) -> JavaResult { return false; })
        .Static("saveThumbImage", [](const JavaArgs&) -> JavaResult { return false; });
    JavaRuntime::Get().Unregister("com.vek.marlin.util.ImageUtil");
    PluginHelper::Instance().Init();
    auto& helper = PluginHelper::Instance();

    engine::LogCapture log;
    EXPECT_FALSE(helper.SavePdfToPng("/p/origin", "/p/origin.png", 1024, 1024));
    EXPECT_FALSE(helper.SaveThumbImage("/p/origin.png", "/p/edit.png", "/p/thumb.png", 1024, 1024));
    EXPECT_TRUE(log.Contains("savePdfToPng failed for /p/origin.png"));
    EXPECT_TRUE(log.Contains("saveThumbImage failed for /p/thumb.png"));
    EXPECT_FALSE(helper.SaveImageToGallery("/p/temp.png", "1042.png"));
    EXPECT_TRUE(log.Contains("com.vek.marlin.util.ImageUtil is not available"));
}

TEST(ColorIOSHelperTest, IsEmptyAndItsJsonHelperKeepsItsQuirks)
{
    IOS::ColorIOSHelper helper;
    EXPECT_EQ(helper.GetBitmapPixels(true, "x", 4, 4), (std::vector<std::int32_t> { 0 }));
    EXPECT_TRUE(helper.SaveThumbImage("a", "b", "c", 1, 1));
    EXPECT_EQ(IOS::ColorIOSHelper::DictionaryToJson({ { "a", "1" }, { "b", "2" } }), "{\"a\":\"1\",\"b\":\"2\"}");
    EXPECT_EQ(IOS::ColorIOSHelper::DictionaryToJson({}), "}");
}

TEST_F(PluginHelperTest, AUseBeforeInitIsReportedAndServedThroughTheBridge)
{
    auto& helper = PluginHelper::Instance();
    helper.SetHelper(nullptr);
    engine::LogCapture log;
    EXPECT_EQ(helper.GetBitmapPixels(false, "/p/region", 4, 4), (std::vector<std::int32_t> { 3 }));
    EXPECT_TRUE(log.Contains("used before Init")) << log.Text();
}

#include <atomic>
#include <thread>

namespace {

// The picture's images decode on several workers at once, all through one helper.
TEST_F(PluginHelperTest, OneHelperServesDecodesAndEventsFromManyThreads)
{
    Android::ColorAndroidHelper helper;
    std::vector<std::thread> workers;
    std::atomic<int> decoded {0};
    for (int i = 0; i < 8; ++i)
        workers.emplace_back([&helper, &decoded, i] {
            for (int n = 0; n < 20; ++n) {
                if (helper.GetBitmapPixels(i % 2 == 0, "picture", 1, 1).size() > 0)
                    ++decoded;
                helper.EventWithLabel("open", "picture");
            }
        });
    for (auto& worker : workers)
        worker.join();
    EXPECT_EQ(decoded.load(), 160);
}

// A worker still decoding a closed picture may be inside the helper when start-up (or the
// next test) installs a new one: its call finishes on the helper it began with.
TEST_F(PluginHelperTest, ACallUnderWayKeepsItsHelperWhenANewOneIsInstalled)
{
    std::atomic<bool> entered = false, release = false;
    JavaRuntime::Get()
        .Register("com.vek.marlin.util.FillColorHelper")
        .Static("savePdfToPng", [&](const JavaArgs&) -> JavaResult {
            entered = true;
            while (!release)
                std::this_thread::yield();
            return JavaValue(false);
        });
    engine::LogCapture log;
    bool saved = true;
    std::thread worker([&] { saved = PluginHelper::Instance().SavePdfToPng("/p/origin.pdf", "/p/origin.png", 4, 4); });
    while (!entered)
        std::this_thread::yield();
    PluginHelper::Instance().Init();
    release = true;
    worker.join();
    EXPECT_FALSE(saved);
    EXPECT_TRUE(log.Contains("savePdfToPng failed for /p/origin.png")) << log.Text();
}

}
