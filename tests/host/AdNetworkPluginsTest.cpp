/*
 * Sends load, show, hide and destroy calls to ad network plugins through their Java bridge classes
 * and checks which callbacks reach a listener. Calls go out by class and method name, the plugin
 * answers on the proxy it was created with, and the tests wait for the plugins to fall idle before
 * taking the recorded callbacks. A second fixture gives the plugins an overlay as their screen, so
 * that a full-screen ad stays open until its close button is pressed and its pixels can be read.
 * The Java runtime is shared by the whole process, so the fixture resets it before registering
 * anything and again on the way out.
 */
#include "host/AdNetworkPlugins.h"
#include "host/AdNetworkPluginsOverlay.h"

#include "engine/core/Debug.h"
#include "engine/core/Screen.h"
#include "engine/gfx/Image.h"
#include "engine/render/Renderer.h"
#include "engine/java/JavaClass.h"
#include "engine/java/JavaObject.h"
#include "engine/java/JavaRuntime.h"
#include "host/SystemStandIns.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <mutex>

namespace {

using engine::JavaArgs;
using engine::JavaResult;
using engine::JavaValue;

// A listener that lists the calls the plugin made on it.
class ListeningProxy : public engine::JavaProxy {
public:
    explicit ListeningProxy(std::string interfaceName)
        : engine::JavaProxy(std::move(interfaceName))
    {
        // The lambda keeps a copy of the pointer, which stays valid after the loop because it
        // points at a string literal.
        for (const char* method :
            { "onAdLoaded", "onAdFailedToLoad", "onAdOpened", "onAdClosed", "onAdReward", "onAdNotReward" })
            Bind(method, [this, method](const JavaArgs& args) -> JavaResult {
                std::string line = method;
                // A call is recorded as its name followed by each argument's ToString, so a text
                // argument appears in quotes, as in onAdFailedToLoad "No fill" 3.
                for (const auto& arg : args)
                    line += " " + arg.ToString();
                // Callbacks and TakeCalls share this lock, so the list can be filled on one thread
                // and taken on another.
                std::lock_guard lock(_mutex);
                _calls.push_back(line);
                return JavaValue();
            });
    }
    std::vector<std::string> TakeCalls()
    {
        std::lock_guard lock(_mutex);
        // Taking also empties the list, so a later take returns only the callbacks made since this
        // one.
        return std::exchange(_calls, {});
    }

private:
    std::mutex _mutex;
    std::vector<std::string> _calls;
};

class AdNetworkPluginsTest : public testing_support::EngineFixture {
protected:
    AdNetworkPluginsTest()
    {
        // The reset precedes both registrations, so they enter a runtime cleared of what an
        // earlier test registered.
        engine::JavaRuntime::Get().Reset();
        host::RegisterSystemStandIns();
        _plugins = host::RegisterAdNetworkPlugins();
    }
    ~AdNetworkPluginsTest() override
    {
        // The fixture gives up its hold on the plugins only after the runtime has been reset.
        engine::JavaRuntime::Get().Reset();
        _plugins.reset();
    }

    std::string Create(const std::string& network, const std::string& adClass, std::shared_ptr<ListeningProxy> proxy)
    {
        // The returned text is the instance id that Invoke and Find take later. The cast hands the
        // proxy over as its base type, the type a Java argument is built from.
        return Facade(network).CallStatic<std::string>("CreateInstance", engine::GetJavaCurrentActivity(),
            "com.vek." + network + "_plugin." + adClass, "unit", std::static_pointer_cast<engine::JavaProxy>(proxy));
    }
    void Send(const std::string& network, const std::string& adClass, const std::string& id, const char* method)
    {
        Facade(network).CallStatic(
            "Invoke", engine::GetJavaCurrentActivity(), "com.vek." + network + "_plugin." + adClass, id, method);
        // Waiting here means the callbacks are already recorded when Send returns. A failed ASSERT
        // leaves only this helper, and the calling test carries on.
        ASSERT_TRUE(_plugins->WaitIdle());
    }
    static engine::JavaClass Facade(const std::string& network)
    {
        return engine::JavaClass("com.vek." + network + "_plugin.AndroidBridge");
    }

    std::shared_ptr<host::AdNetworkPlugins> _plugins;
};

TEST_F(AdNetworkPluginsTest, FillRateSpreadsFillsEvenlyOverTheLoads)
{
    // A rate of 0.5 gives a fixed alternation, a failure and then a fill, so four loads can be
    // compared with an exact list. The script's reason and code come back as the failure's two
    // arguments.
    _plugins->SetScript("admob", { .fillRate = 0.5, .errorReason = "No fill", .errorCode = 3 });
    auto proxy = std::make_shared<ListeningProxy>("listener");
    auto id = Create("admob", "Interstitial", proxy);
    std::vector<std::string> answers;
    for (int i = 0; i < 4; ++i) {
        Send("admob", "Interstitial", id, "loadAd");
        auto calls = proxy->TakeCalls();
        ASSERT_EQ(calls.size(), 1u);
        answers.push_back(calls[0]);
    }
    EXPECT_EQ(answers,
        (std::vector<std::string> {
            "onAdFailedToLoad \"No fill\" 3", "onAdLoaded", "onAdFailedToLoad \"No fill\" 3", "onAdLoaded" }));
}

TEST_F(AdNetworkPluginsTest, ARewardedVideoThatIsNotWatchedToItsEndEarnsNothing)
{
    _plugins->SetScript("hw", { .rewards = false });
    auto proxy = std::make_shared<ListeningProxy>("listener");
    auto id = Create("hw", "RewardVideo", proxy);
    Send("hw", "RewardVideo", id, "loadAd");
    Send("hw", "RewardVideo", id, "show");
    // No screen is attached in this fixture, so show runs through to onAdClosed without a press.
    // The reward verdict comes before the close.
    EXPECT_EQ(
        proxy->TakeCalls(), (std::vector<std::string> { "onAdLoaded", "onAdOpened", "onAdNotReward", "onAdClosed" }));
    EXPECT_FALSE(_plugins->Find(id)->loaded) << "a shown video is used up";
}

TEST_F(AdNetworkPluginsTest, LatencyHoldsTheAnswerBack)
{
    _plugins->SetScript("facebook", { .latencySeconds = 3 });
    auto proxy = std::make_shared<ListeningProxy>("listener");
    auto id = Create("facebook", "Banner", proxy);
    // Invoke is called directly because Send would wait for idle, and the answer would have
    // arrived before the check that nothing has come yet.
    Facade("facebook")
        .CallStatic("Invoke", engine::GetJavaCurrentActivity(), "com.vek.facebook_plugin.Banner", id, "loadAd");
    EXPECT_TRUE(proxy->TakeCalls().empty()) << "nothing answers at once";
    // Idle includes answers held back by the latency, so the load's answer must be there once this
    // returns.
    ASSERT_TRUE(_plugins->WaitIdle());
    EXPECT_EQ(proxy->TakeCalls(), std::vector<std::string> { "onAdLoaded" });
}

TEST_F(AdNetworkPluginsTest, RefusesCallsAPluginWouldThrowOn)
{
    auto proxy = std::make_shared<ListeningProxy>("listener");
    auto id = Create("buad", "Banner", proxy);
    engine::LogCapture capture;
    auto activity = engine::GetJavaCurrentActivity();
    struct Case {
        const char* what;
        JavaResult result;
    };
    // The calls run while this array is being initialised, so the log capture has to exist before
    // it. The loop below only looks at the stored results.
    const Case cases[] = {
        { "another network's class",
            Facade("buad").InvokeStatic("CreateInstance",
                { activity, "com.vek.admob_plugin.Banner", "unit",
                    JavaValue(std::static_pointer_cast<engine::JavaProxy>(proxy)) }) },
        { "an unknown instance",
            Facade("buad").InvokeStatic("Invoke", { activity, "com.vek.buad_plugin.Banner", "buad-999", "show" }) },
        { "an unknown method",
            Facade("buad").InvokeStatic("Invoke", { activity, "com.vek.buad_plugin.Banner", id, "explode" }) },
        { "a missing activity", Facade("buad").InvokeStatic("Invoke", { "com.vek.buad_plugin.Banner", id, "show" }) },
        { "toBool of a text", Facade("buad").InvokeStatic("toBool", { "yes" }) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.result.has_value());
    }
    EXPECT_TRUE(capture.Contains("has no method explode"));
}


// The plugins shown in a window: the overlay stands for the network's own ad screens.
class AdNetworkPluginsOverlayTest : public AdNetworkPluginsTest {
protected:
    AdNetworkPluginsOverlayTest()
    {
        // The size is fixed before the overlay is made; the tests rely on it for the strip width
        // of 540 and the centre press at 270, 480.
        engine::Screen::SetSize(540, 960);
        overlay = std::make_shared<host::AdNetworkPluginsOverlay>(host::AdNetworkPluginsOverlay::Timing { 1, 2 });
        _plugins->SetScreen(overlay);
    }
    // This runs before the base destructor, so the overlay is detached while the plugins are still
    // registered.
    ~AdNetworkPluginsOverlayTest() override { _plugins->SetScreen(nullptr); }

    // A loaded ad of `adClass`, shown.
    std::string Shown(const std::string& adClass, std::shared_ptr<ListeningProxy> proxy)
    {
        auto id = Create("admob", adClass, proxy);
        Send("admob", adClass, id, "loadAd");
        Send("admob", adClass, id, "show");
        // One frame passes before the caller reads positions or pixels. The proxy then holds
        // onAdLoaded and onAdOpened unless the caller has taken them.
        Step();
        return id;
    }
    void PressClose()
    {
        auto close = overlay->CloseButtonScreenRect();
        // Without a button the ASSERT returns here, so the empty optional is never dereferenced.
        ASSERT_TRUE(close);
        overlay->Press(close->Center());
        ASSERT_TRUE(_plugins->WaitIdle());
    }
    // The colour of one pixel of what the screen shows now (y up).
    engine::Color32 Shows(engine::Vector2 point)
    {
        auto& renderer = GetEngine().GetService<engine::Renderer>();
        auto path = DataPath() / "shown.png";
        EXPECT_TRUE(renderer.CaptureScreenshot(path));
        std::ifstream in(path, std::ios::binary);
        auto image = engine::DecodePng(std::vector<uint8_t> { std::istreambuf_iterator<char>(in), {} });
        if (!image)
            return {};
        // Rows run bottom first, so y counted upwards indexes them directly: in an image 540 wide,
        // point 5, 480 is pixel 480 * 540 + 5 = 259205. The point must lie inside the image.
        return image->pixels[size_t(int(point.y)) * size_t(image->width) + size_t(int(point.x))];
    }

    std::shared_ptr<host::AdNetworkPluginsOverlay> overlay;
};

TEST_F(AdNetworkPluginsOverlayTest, AFullScreenAdStaysUntilThePlayerClosesItAndRewardsOnlyAfterItsCountdown)
{
    struct Case {
        const char* adClass;
        float watchedSeconds;
        std::vector<std::string> closing;
    };
    const Case cases[] = {
        { "RewardVideo", 2.1f, { "onAdReward", "onAdClosed" } },
        { "RewardVideo", 1.0f, { "onAdNotReward", "onAdClosed" } },
        { "Interstitial", 0.2f, { "onAdClosed" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.adClass) + " watched " + std::to_string(c.watchedSeconds));
        auto proxy = std::make_shared<ListeningProxy>("listener");
        Shown(c.adClass, proxy);
        // Seconds become frames at 60 a second: 1.0 gives 60 and 2.1 gives 125 after truncation,
        // besides the frame Shown stepped. The two rewarded cases thus fall on either side of the
        // point where the reward is earned.
        Step(int(c.watchedSeconds * 60));
        ASSERT_TRUE(_plugins->WaitIdle());
        EXPECT_EQ(proxy->TakeCalls(), (std::vector<std::string> { "onAdLoaded", "onAdOpened" }))
            << "no close while the player has not closed it";
        EXPECT_TRUE(overlay->TakesPointer());

        overlay->Press({ 270, 480 }); // the ad itself, not its close button
        ASSERT_TRUE(_plugins->WaitIdle());
        EXPECT_TRUE(proxy->TakeCalls().empty());

        PressClose();
        EXPECT_EQ(proxy->TakeCalls(), c.closing);
        EXPECT_FALSE(overlay->TakesPointer());
    }
}

TEST_F(AdNetworkPluginsOverlayTest, TheAdsAreDrawnAboveTheGame)
{
    auto proxy = std::make_shared<ListeningProxy>("listener");
    auto banner = Shown("Banner", proxy);
    auto strip = overlay->BannerScreenRect();
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->y, 0) << "without room kept by the game the banner runs along the bottom";
    EXPECT_EQ(strip->width, 540);
    EXPECT_EQ(Shows({ 5, strip->height / 2 }), engine::Color32(66, 133, 245, 255)) << "the network's colour";

    // The area is given as a function, and a frame is stepped before the banner's new place is
    // checked.
    overlay->SetBannerArea([] { return engine::Rect(0, 700, 540, 120); });
    Step();
    EXPECT_EQ(overlay->BannerScreenRect()->y, 700);

    Shown("RewardVideo", proxy);
    auto close = overlay->CloseButtonScreenRect();
    ASSERT_TRUE(close);
    // The button's edge is 0.5 of its width from the centre, so 0.4 is still inside it but away
    // from its middle.
    EXPECT_EQ(Shows(close->Center() + engine::Vector2 { close->width * 0.4f, 0 }), engine::Color32(235, 235, 235, 255));
    const auto backdrop = Shows({ 5, 480 });
    // A sum below 120 means the channels average under 40, which asks for a dark backdrop without
    // fixing its exact colour.
    EXPECT_LT(backdrop.r + backdrop.g + backdrop.b, 3 * 40) << "the full-screen ad hides the game";
    PressClose();

    for (const char* method : { "hide", "destroy" }) {
        SCOPED_TRACE(method);
        auto id = Shown("Banner", proxy);
        EXPECT_TRUE(overlay->IsBannerShown());
        Send("admob", "Banner", id, method);
        // The first banner was never hidden, yet none is shown once the newer one goes, so the
        // overlay does not fall back to an earlier banner.
        EXPECT_FALSE(overlay->IsBannerShown());
    }
    (void)banner;
}

}
