/*
 * Checks the exact Java calls that the ad objects and network bridges send. AllKinds describes
 * each ad class as an AdKind, a row of data and type-erased functions, so one test can make every
 * object, run its operations and compare the recorded calls. An object first creates its Java
 * instance through the network's facade class; later operations go through "Invoke" with the Java
 * class and the instance id. The other tests cover instance ids, readiness questions and the start
 * calls of the networks.
 */
#include "ads/networks/AdmobAds.h"
#include "ads/networks/BuAdsAds.h"
#include "ads/networks/FacebookAds.h"
#include "ads/networks/HwAdsAds.h"
#include "ads/networks/VireoAdsAds.h"
#include "engine/core/Debug.h"
#include "tests/ads/networks/NetworkFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace ADSDK;

// The order counts: operation lists are compared as vectors, so the sends of each kind must follow
// it. Destroy comes last, so the loop over the operations ends with it.
enum class Op { LoadAD, Show, Hide, Destroy };

// One kind of ad object: how to make it, run its operations, and what each sends to "Invoke"
// (nullptr: the operation exists and sends nothing; absent: the object has no such operation).
struct AdKind {
    const char* name;
    // Full name of the network's Java facade, which all calls of its ad objects go through.
    std::string facade;
    const char* javaClass;
    // The Java interface that the listener proxy must implement.
    std::string listener;
    std::function<std::unique_ptr<PluginAdEvent>(const std::string& unitId)> make;
    std::function<std::vector<Op>()> operations;
    // The object must come from make of the same kind, because it is cast back to that class
    // without a check.
    std::function<void(PluginAdEvent&, Op)> run;
    std::function<std::string(PluginAdEvent&)> instanceId;
    std::vector<std::pair<Op, const char*>> sends;
};

// Builds the row for one ad class. The lambdas capture nothing: the class is fixed by the template
// argument, so rows of different classes fit the same function types.
template <typename Ad>
AdKind Kind(const char* name, const char* network, const char* javaClass, std::vector<std::pair<Op, const char*>> sends)
{
    AdKind kind { name, std::string("com.vek.") + network + "_plugin.AndroidBridge", javaClass, {}, nullptr, nullptr,
        nullptr, nullptr, std::move(sends) };
    // The listener follows from the C++ base class, so a reward ad that loses its reward base
    // shows up as a wrong proxy in the creation call.
    kind.listener = std::is_base_of_v<PluginRewardAdEvent, Ad> ? "com.vek.base_plugin.adcommon.IRewardAdListener"
                                                               : "com.vek.base_plugin.adcommon.IAdListener";
    kind.make = [](const std::string& unitId) { return std::make_unique<Ad>(unitId); };
    kind.operations = [] {
        // The compiler decides which operations the class has. Adding a Hide to a class, for
        // example, changes this list, and the test fails until the row in AllKinds lists it too.
        std::vector<Op> ops;
        if constexpr (requires(Ad ad) { ad.LoadAD(); })
            ops.push_back(Op::LoadAD);
        if constexpr (requires(Ad ad) { ad.Show(); })
            ops.push_back(Op::Show);
        if constexpr (requires(Ad ad) { ad.Hide(); })
            ops.push_back(Op::Hide);
        if constexpr (requires(Ad ad) { ad.Destroy(); })
            ops.push_back(Op::Destroy);
        return ops;
    };
    kind.run = [](PluginAdEvent& events, Op op) {
        auto& ad = static_cast<Ad&>(events);
        switch (op) {
        case Op::LoadAD:
            // Every case is compiled for every class, so the check keeps calls to absent methods
            // out. Running an absent operation does nothing.
            if constexpr (requires { ad.LoadAD(); })
                ad.LoadAD();
            break;
        case Op::Show:
            if constexpr (requires { ad.Show(); })
                ad.Show();
            break;
        case Op::Hide:
            if constexpr (requires { ad.Hide(); })
                ad.Hide();
            break;
        case Op::Destroy:
            if constexpr (requires { ad.Destroy(); })
                ad.Destroy();
            break;
        }
    };
    kind.instanceId = [](PluginAdEvent& events) { return static_cast<Ad&>(events).GetWrapper().instanceUUID; };
    return kind;
}

std::vector<AdKind> AllKinds()
{
    using enum Op;
    std::vector<AdKind> kinds;
    auto add = [&](AdKind kind) { kinds.push_back(std::move(kind)); };
    const std::pair<Op, const char*> load { LoadAD, "loadAd" }, show { Show, "show" }, hide { Hide, "hide" },
        destroy { Destroy, "destroy" };
    add(Kind<AdmobAD::AdmobBanner>(
        "AdmobBanner", "admob", "com.vek.admob_plugin.Banner", { load, show, hide, destroy }));
    add(Kind<AdmobAD::AdmobInterstitial>(
        "AdmobInterstitial", "admob", "com.vek.admob_plugin.Interstitial", { load, show, destroy }));
    // This is the one AdMob object without Destroy, so its row ends with show.
    add(Kind<AdmobAD::AdmobRewardVideo>(
        "AdmobRewardVideo", "admob", "com.vek.admob_plugin.RewardVideo", { load, show }));
    add(Kind<FacebookAD::FacebookBanner>(
        "FacebookBanner", "facebook", "com.vek.facebook_plugin.Banner", { load, show, hide, destroy }));
    add(Kind<FacebookAD::FacebookInterstitial>(
        "FacebookInterstitial", "facebook", "com.vek.facebook_plugin.Interstitial", { load, show, destroy }));
    add(Kind<FacebookAD::FacebookRewardVideo>(
        "FacebookRewardVideo", "facebook", "com.vek.facebook_plugin.RewardVideo", { load, show, destroy }));
    // LoadAD and Destroy exist on the Vireo objects but send nothing; only show reaches Java.
    add(Kind<VireoAdsAD::VireoAdsInterstitial>("VireoAdsInterstitial", "vireoads",
        "com.vek.vireoads_plugin.Interstitial", { { LoadAD, nullptr }, show, { Destroy, nullptr } }));
    add(Kind<VireoAdsAD::VireoAdsRewardVideo>("VireoAdsRewardVideo", "vireoads", "com.vek.vireoads_plugin.RewardVideo",
        { { LoadAD, nullptr }, show, { Destroy, nullptr } }));
    add(Kind<AdPlatform::BuAd::BuAdBanner>(
        "BuAdBanner", "buad", "com.vek.buad_plugin.Banner", { load, show, hide, destroy }));
    // Show on this splash sends "loadAd", the same method as LoadAD.
    add(Kind<AdPlatform::BuAd::BuAdSplash>(
        "BuAdSplash", "buad", "com.vek.buad_plugin.Splash", { load, { Show, "loadAd" }, destroy }));
    add(Kind<AdPlatform::BuAd::BuAdsInterstitial>(
        "BuAdsInterstitial", "buad", "com.vek.buad_plugin.Interstitial", { load, show, destroy }));
    add(Kind<AdPlatform::BuAd::BuAdsRewardVideo>(
        "BuAdsRewardVideo", "buad", "com.vek.buad_plugin.RewardVideo", { load, show, destroy }));
    add(Kind<AdPlatform::HwAd::HwAdBanner>(
        "HwAdBanner", "hw", "com.vek.hw_plugin.Banner", { load, show, hide, destroy }));
    // Unlike the BuAd splash, Show sends nothing here.
    add(Kind<AdPlatform::HwAd::HwAdsplash>(
        "HwAdsplash", "hw", "com.vek.hw_plugin.Splash", { load, { Show, nullptr }, destroy }));
    add(Kind<AdPlatform::HwAd::HwAdsInterstitial>(
        "HwAdsInterstitial", "hw", "com.vek.hw_plugin.Interstitial", { load, show, destroy }));
    add(Kind<AdPlatform::HwAd::HwAdsRewardVideo>(
        "HwAdsRewardVideo", "hw", "com.vek.hw_plugin.RewardVideo", { load, show, destroy }));
    return kinds;
}

class BridgeCallsTest : public NetworkFixture { };

TEST_F(BridgeCallsTest, EveryAdObjectMakesItsJavaInstanceAndSendsItsOperations)
{
    for (const auto& kind : AllKinds()) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<PluginAdEvent> ad;
        // Creation is recorded on its own, so its calls do not mix with those of the operations.
        auto created = Record([&] { ad = kind.make("unit-7"); });
        const std::string id = kind.instanceId(*ad);
        const std::string prefix = kind.facade + ".";
        // The id is part of each expected Invoke below, so an empty one would make those
        // comparisons worthless.
        ASSERT_FALSE(id.empty());
        // A bridge made now first reads the activity; an earlier ad object of the network made it already.
        if (created.size() == 2) {
            EXPECT_EQ(created.front(), "org.engine.player.PlayerActivity.currentActivity");
        }
        // Creating the instance is the last call whether or not the activity was read first, hence
        // back().
        EXPECT_EQ(created.back(),
            prefix + "CreateInstance(" + kActivity + ", \"" + kind.javaClass + "\", \"unit-7\", proxy<" + kind.listener
                + ">)");

        std::vector<Op> expectedOps;
        for (const auto& [op, method] : kind.sends)
            expectedOps.push_back(op);
        EXPECT_EQ(kind.operations(), expectedOps) << "the ad object offers exactly its operations";
        for (const auto& [op, method] : kind.sends) {
            // The operations run one after another on the same object, and each has its own
            // recording.
            auto sent = Record([&] { kind.run(*ad, op); });
            std::vector<std::string> expected;
            // With a null method the expected list stays empty, so the test also fails if an
            // operation that should be silent sends something.
            if (method)
                expected.push_back(prefix + "Invoke(" + kActivity + ", \"" + kind.javaClass + "\", \"" + id + "\", \""
                    + method + "\")");
            EXPECT_EQ(sent, expected) << "operation " << static_cast<int>(op);
        }
    }
}

// Invoke addresses an instance by its id and not by the ad unit, so two banners of one unit need
// different ids to be controlled separately.
TEST_F(BridgeCallsTest, TwoAdObjectsOfOneUnitAreTwoJavaInstances)
{
    AdmobAD::AdmobBanner first("unit-1");
    AdmobAD::AdmobBanner second("unit-1");
    EXPECT_NE(first.GetWrapper().instanceUUID, second.GetWrapper().instanceUUID);
}

TEST_F(BridgeCallsTest, ReadinessAsksThePluginAndConvertsItsAnswer)
{
    FacebookAD::FacebookInterstitial facebook("fb-unit");
    // Starts as true, so the false below must come from IsValid.
    bool before = true;
    auto asked = Record([&] { before = facebook.IsValid(); });
    const std::string id = facebook.GetWrapper().instanceUUID;
    EXPECT_FALSE(before);
    // Invoke hands back a Java object, and a second call, toBool, converts it to a boolean.
    EXPECT_EQ(asked,
        (std::vector<std::string> {
            std::string("com.vek.facebook_plugin.AndroidBridge.Invoke(") + kActivity
                + ", \"com.vek.facebook_plugin.Interstitial\", \"" + id + "\", \"isValid\")",
            "com.vek.facebook_plugin.AndroidBridge.toBool(false)",
        }));
    facebook.LoadAD();
    // Loading finishes in the background, so the test waits before it asks again.
    ASSERT_TRUE(_plugins->WaitIdle());
    EXPECT_TRUE(facebook.IsValid());

    VireoAdsAD::VireoAdsRewardVideo vireo("vireo-unit");
    // Vireo uses the method name "isReady" where Facebook uses "isValid". Only the question is
    // checked here, not the answer.
    auto vireoAsked = Record([&] { vireo.IsReady(); });
    ASSERT_EQ(vireoAsked.size(), 2u);
    EXPECT_NE(vireoAsked[0].find("\"isReady\")"), std::string::npos);
}

TEST_F(BridgeCallsTest, AFailedReadinessCallIsNotReady)
{
    FacebookAD::FacebookRewardVideo facebook("fb-unit");
    // The class is removed after the ad object was made, because creation needs it as well. Only
    // the readiness call is meant to fail.
    engine::JavaRuntime::Get().Unregister("com.vek.facebook_plugin.AndroidBridge");
    engine::LogCapture capture;
    EXPECT_FALSE(facebook.IsValid());
}

TEST_F(BridgeCallsTest, NetworksStartWithTheirOwnCalls)
{
    const std::string activity = kActivity;
    // The first start and the interstitial come before the recording, so it holds only what the
    // calls in the lambda send.
    AdmobAD::AdmobBridge::InitialApp("ca-app-pub-1");
    AdmobAD::AdmobInterstitial interstitial("unit");
    const std::string id = interstitial.GetWrapper().instanceUUID;
    engine::LogCapture capture;
    auto calls = Record([&] {
        AdmobAD::AdmobBridge::InitialApp("ca-app-pub-1");
        interstitial.AddTestDevice("device-a");
        AdmobAD::AdmobBridge::AddTestDevice(id, "device-b");
        FacebookAD::FacebookBridge::AddTestDevice("device-c");
        VireoAdsAD::VireoAdsBridge::Initialize("vireo-app", true);
        AdPlatform::BuAd::BuAdsBridge::Initialize("bu-app", "Colour", false);
        AdPlatform::BuAd::HwAdsBridge::Initialize("hw-app", "Colour", false);
    });
    // Leave out the activity reads of bridges made by this test.
    std::erase_if(calls, [](const std::string& call) { return call.ends_with(".currentActivity"); });
    // Seven calls give five lines: the AdMob, BuAds and HwAds starts send nothing to Java, and the
    // Vireo start sends two. The object's AddTestDevice and the static one with its id lead to the
    // same Java method.
    const std::vector<std::string> expected = {
        "com.vek.admob_plugin.AndroidBridge.AddTestDevice(" + activity + ", \"" + id + "\", \"device-a\")",
        "com.vek.admob_plugin.AndroidBridge.AddTestDevice(" + activity + ", \"" + id + "\", \"device-b\")",
        "com.vek.facebook_plugin.AndroidBridge.addTestDevice(" + activity + ", \"device-c\")",
        "com.vek.vireoads_plugin.AndroidBridge.Initialize(" + activity + ", \"vireo-app\", true)",
        "com.example.zem.vireo_android_helper.ConsentPatch.setConsent(" + activity + ")",
    };
    EXPECT_EQ(calls, expected);
    Step(2); // the logger writes a frame later when it is not on the main thread; here it is
    auto text = capture.Text();
    auto start = text.find("Vireo CCPA start");
    ASSERT_NE(start, std::string::npos);
    // The search begins at the start line, so the end line has to come after it.
    EXPECT_NE(text.find("Vireo CCPA end", start), std::string::npos);
}

}
