/*
 * Drives the ad network plugins through their Java bridge classes and checks which callbacks reach
 * the listener. The fixture registers the system classes and the plugins in the process-wide
 * JavaRuntime. Create makes an ad tied to a listener and returns its id, Send invokes a method on
 * that id and waits until the plugins are idle, and TakeCalls then hands over what the listener
 * heard. A script set for a network before the load decides whether, when and how its ads answer.
 */
#include "host/AdNetworkPlugins.h"

#include "engine/core/Debug.h"
#include "engine/java/JavaClass.h"
#include "engine/java/JavaObject.h"
#include "engine/java/JavaRuntime.h"
#include "host/SystemStandIns.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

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
        // The handlers keep the bare `method` pointer, which stays valid after the loop because it
        // points at a string literal.
        for (const char* method :
            { "onAdLoaded", "onAdFailedToLoad", "onAdOpened", "onAdClosed", "onAdReward", "onAdNotReward" })
            Bind(method, [this, method](const JavaArgs& args) -> JavaResult {
                // Each call becomes one line, arguments after the name: a failure with the text No
                // fill and code 3 reads onAdFailedToLoad "No fill" 3, the text in quotes and the
                // number without.
                std::string line = method;
                for (const auto& arg : args)
                    line += " " + arg.ToString();
                // The list is locked on both sides, so a callback may arrive on another thread
                // than the one that reads it.
                std::lock_guard lock(_mutex);
                _calls.push_back(line);
                return JavaValue();
            });
    }
    std::vector<std::string> TakeCalls()
    {
        std::lock_guard lock(_mutex);
        // Taking the list empties it, so a test that reads after each step sees just the calls
        // made since the last read.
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
        // The runtime is shared by the whole process, so classes left by an earlier test go before
        // these are registered.
        engine::JavaRuntime::Get().Reset();
        host::RegisterSystemStandIns();
        _plugins = host::RegisterAdNetworkPlugins();
    }
    ~AdNetworkPluginsTest() override
    {
        // The registered classes go before the fixture lets go of the plugins they were registered
        // for.
        engine::JavaRuntime::Get().Reset();
        _plugins.reset();
    }

    std::string Create(const std::string& network, const std::string& adClass, std::shared_ptr<ListeningProxy> proxy)
    {
        return Facade(network).CallStatic<std::string>("CreateInstance", engine::GetJavaCurrentActivity(),
            "com.vek." + network + "_plugin." + adClass, "unit", std::static_pointer_cast<engine::JavaProxy>(proxy));
    }
    void Send(const std::string& network, const std::string& adClass, const std::string& id, const char* method)
    {
        Facade(network).CallStatic(
            "Invoke", engine::GetJavaCurrentActivity(), "com.vek." + network + "_plugin." + adClass, id, method);
        // A failed ASSERT here leaves this helper, not the test that called it, so the test goes
        // on with its own checks.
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
    // A rate of 0.5 is expected as a fixed pattern, not as chance: loads 1 and 3 fail with the
    // scripted reason and code, loads 2 and 4 fill.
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
    // The unearned reward is reported between opening and closing, so a listener knows the outcome
    // by the time the ad closes.
    EXPECT_EQ(
        proxy->TakeCalls(), (std::vector<std::string> { "onAdLoaded", "onAdOpened", "onAdNotReward", "onAdClosed" }));
    EXPECT_FALSE(_plugins->Find(id)->loaded) << "a shown video is used up";
}

TEST_F(AdNetworkPluginsTest, LatencyHoldsTheAnswerBack)
{
    _plugins->SetScript("facebook", { .latencySeconds = 3 });
    auto proxy = std::make_shared<ListeningProxy>("listener");
    auto id = Create("facebook", "Banner", proxy);
    // Invoked directly, because Send would wait for the answer and hide the delay this test looks
    // for.
    Facade("facebook")
        .CallStatic("Invoke", engine::GetJavaCurrentActivity(), "com.vek.facebook_plugin.Banner", id, "loadAd");
    EXPECT_TRUE(proxy->TakeCalls().empty()) << "nothing answers at once";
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
    // The calls run while this array is being filled, so the log capture has to exist before it.
    // The missing activity case passes three arguments instead of four, which moves each of the
    // others one place forward.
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
        // A refused call gives an empty result, which stands for the exception Java would throw.
        EXPECT_FALSE(c.result.has_value());
    }
    EXPECT_TRUE(capture.Contains("has no method explode"));
}

}
