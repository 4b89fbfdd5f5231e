/*
 * Runs the ad tasks of five networks through the SDK core, the task factory and the desktop
 * plugins, and checks where one network's rules differ from another's. The fixture registers the
 * networks' creators, builds waterfalls from them and owns the placements until it takes
 * everything down. Tests start a request, let Deliver hand over the plugin's events, then read
 * unit states, notifications, plugin calls or the log. Plugin scripts set how a network answers,
 * so they have to be in place before the request starts.
 */
#include "ads/core/ADManagerImpl.h"
#include "ads/core/ADTaskFactory.h"
#include "ads/networks/ADPlatformSettings.h"
#include "ads/networks/ADTaskCreators.h"
#include "ads/networks/AdMobTasks.h"
#include "ads/networks/BuAdTasks.h"
#include "ads/networks/FbTasks.h"
#include "ads/networks/HwAdTasks.h"
#include "ads/networks/VireoTasks.h"
#include "foundation/TypeExtension.h"
#include "tests/ads/networks/ViewsFixture.h"
#include "tests/ads/networks/WaterfallBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace ad_test;

const ADPlatform kNetworks[]
    = { ADPlatform::AdMob, ADPlatform::FaceBook, ADPlatform::Vireo, ADPlatform::BUAD, ADPlatform::Huawei };

// The SDK core on the manual clocks with the desktop plugins and the networks' task creators.
class NetworkTasksTest : public views_test::ViewsFixture {
protected:
    // The creators are registered with the factory for the whole process, not for this object,
    // which is why the destructor has to remove them.
    NetworkTasksTest() { RegisterADTaskCreators(); }
    ~NetworkTasksTest() override
    {
        // Placements are shut down before they are freed, and both happen while the creators and
        // the SDK object still exist.
        for (auto& placement : _placements)
            placement->UnInit();
        _placements.clear();
        for (auto network : kNetworks)
            ADTaskFactory::SetTaskCreator(network, nullptr);
        // The object is looked up first because it isn't there after each test. It is destroyed
        // immediately, so the next test can't find it.
        if (auto* object = GetEngine().FindGameObject("ADSDK"))
            engine::Object::DestroyImmediate(object);
        // Release mode is a process-wide setting, and the test device test ends with it switched
        // on.
        ADSDKSetting::SetReleaseMode(false);
    }

    // One group of units of these networks, best first, made by the networks' creators.
    ADGroupSet& Waterfall(ADType type, const std::vector<std::pair<ADPlatform, std::string>>& units)
    {
        std::vector<std::pair<std::string, nettask_test::UnitMaker>> makers;
        for (const auto& [network, id] : units)
            makers.emplace_back(id, [type, network](ADGroup* group, const std::string& unitId) {
                // Type and network are captured by value, since the maker outlives the loop
                // variables. The unit is made only when the waterfall is built.
                return ADTaskFactory::CreateADTaskInstance(group, type, network, unitId);
            });
        _placements.push_back(nettask_test::MakeWaterfall(type, makers, &notify));
        // The reference stays valid when further placements are added, because the vector holds
        // pointers and growing it doesn't move the placements.
        return *_placements.back();
    }
    static ADCacheTask& Unit(ADGroupSet& placement, const std::string& id)
    {
        // The cast is unchecked: the id must belong to a unit of this placement, and its task must
        // be an ADCacheTask.
        return *static_cast<ADCacheTask*>(placement._getADTaskByTaskID(id));
    }
    static int Count(const std::vector<std::string>& calls, const std::string& call)
    {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

    std::vector<std::unique_ptr<ADGroupSet>> _placements;
};

TEST_F(NetworkTasksTest, EachNetworkMakesItsTaskAndViewForTheFormatsItHas)
{
    struct Row {
        ADPlatform network;
        ADType type;
        const char* task; // nullptr: the network has no such format
        const char* view;
    };
    // One row for each pairing of the five networks with the four formats. A null task means that
    // the factory must return null for that pair.
    const Row rows[] = {
        { ADPlatform::AdMob, ADType::Banner, "BannerAdMobTask", "AdMobBannerView" },
        { ADPlatform::AdMob, ADType::Interstitial, "InterstitialAdMobTask", "AdMobInterstitalView" },
        { ADPlatform::AdMob, ADType::Reward, "RewardAdMobTask", "AdMobRewardView" },
        { ADPlatform::AdMob, ADType::Splash, nullptr, nullptr },
        { ADPlatform::FaceBook, ADType::Banner, "BannerFbTask", "FbBannerView" },
        { ADPlatform::FaceBook, ADType::Interstitial, "InterstitialFbTask", "FbInterstitalView" },
        { ADPlatform::FaceBook, ADType::Reward, "RewardFbTask", "FbRewardView" },
        { ADPlatform::FaceBook, ADType::Splash, nullptr, nullptr },
        { ADPlatform::Vireo, ADType::Banner, nullptr, nullptr },
        { ADPlatform::Vireo, ADType::Interstitial, "InterstitialVireoTask", "VireoInterstitialView" },
        { ADPlatform::Vireo, ADType::Reward, "RewardVireoTask", "VireoRewardView" },
        { ADPlatform::Vireo, ADType::Splash, nullptr, nullptr },
        { ADPlatform::BUAD, ADType::Banner, "BannerBuAdTask", "BuAdBannerView" },
        { ADPlatform::BUAD, ADType::Interstitial, "InterstitialBuAdTask", "BuInterstitialView" },
        { ADPlatform::BUAD, ADType::Reward, "RewardBuAdTask", "BuRewardView" },
        { ADPlatform::BUAD, ADType::Splash, "SplashBuAdTask", "BuSplashView" },
        { ADPlatform::Huawei, ADType::Banner, "BannerHwAdTask", "HwAdBannerView" },
        { ADPlatform::Huawei, ADType::Interstitial, "InterstitialHwAdTask", "HwInterstitialView" },
        { ADPlatform::Huawei, ADType::Reward, "RewardHwAdTask", "HwRewardView" },
        { ADPlatform::Huawei, ADType::Splash, "SplashHwAdTask", "HwSplashView" },
    };
    ADGroup group(nullptr, "g");
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(static_cast<int>(row.network)) + "/" + std::to_string(static_cast<int>(row.type)));
        auto task = ADTaskFactory::CreateADTaskInstance(&group, row.type, row.network, "unit-1");
        if (!row.task) {
            EXPECT_EQ(task, nullptr);
            continue;
        }
        ASSERT_NE(task, nullptr);
        // typeid on the dereferenced pointer gives the concrete class, so this fails if the
        // creator returns the wrong subclass.
        EXPECT_EQ(BaseFramework::TypeExtension::GetTypeName(typeid(*task)), row.task);
        EXPECT_EQ(task->GetADPlatform(), row.network);
        EXPECT_EQ(task->GetID(), "unit-1");
        EXPECT_EQ(task->GetADGroup(), &group);
        bool isNew = false;
        // A fresh task has no view yet, so this first call has to make one and say so through
        // isNew.
        auto* view = static_cast<ADCacheTask&>(*task).GetAvailableView(isNew);
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(isNew);
        EXPECT_EQ(view->GetName(), row.view);
        // The view's ad object is made for the task's unit.
        EXPECT_TRUE(_plugins->WaitIdle());
    }
    // None and the raw value 7 match no format of any network, and the factory must answer null
    // instead of falling back to some task.
    for (auto network : kNetworks)
        for (auto type : { ADType::None, static_cast<ADType>(7) })
            EXPECT_EQ(ADTaskFactory::CreateADTaskInstance(&group, type, network, "unit-1"), nullptr);
    // No creator is registered for this platform.
    EXPECT_EQ(ADTaskFactory::CreateADTaskInstance(&group, ADType::Banner, ADPlatform::Other, "unit-1"), nullptr);
}

TEST_F(NetworkTasksTest, HuaweiRefusesTheFirstRequestOfAllButItsSplash)
{
    for (auto type : { ADType::Banner, ADType::Interstitial, ADType::Reward, ADType::Splash }) {
        SCOPED_TRACE(static_cast<int>(type));
        // The second unit never fills, so a group whose Huawei unit was refused ends in a failure
        // that can be checked below.
        _plugins->SetScript("buad", { .fillRate = 0 });
        auto& placement = Waterfall(type, { { ADPlatform::Huawei, "hw" }, { ADPlatform::BUAD, "bu" } });
        auto& hw = Unit(placement, "hw");
        auto& bu = Unit(placement, "bu");
        log.Clear();
        placement.StartRequest();
        if (type == ADType::Splash) {
            EXPECT_EQ(hw.GetStateWithoutCheck(), ADTask_State::Requesting);
            // The splash request went out, so the next unit hasn't been touched.
            EXPECT_EQ(bu.GetStateWithoutCheck(), ADTask_State::None);
            continue;
        }
        // Refused before it reaches the network: the group moves on to the next unit.
        EXPECT_EQ(hw.GetStateWithoutCheck(), ADTask_State::E_FAIL);
        // No view was ever asked, which shows that the refusal came from the task and not from the
        // network.
        EXPECT_EQ(hw.getLastRequestView(), nullptr);
        EXPECT_TRUE(log.Contains("place/huawei/hw 请求被拦截了！！！"));
        EXPECT_EQ(bu.GetStateWithoutCheck(), ADTask_State::Requesting);
        Deliver();
        EXPECT_EQ(notify.calls.back(), "OnAdLoadFailed");

        // The task's second request goes ahead, and so does every later one.
        placement.StartRequest();
        EXPECT_EQ(hw.GetStateWithoutCheck(), ADTask_State::Requesting);
        EXPECT_NE(hw.getLastRequestView(), nullptr);
        // The refused request is counted too: one refused and one sent make 2.
        EXPECT_EQ(hw.GetTotalRequestCnt(), 2);
    }
}

TEST_F(NetworkTasksTest, AHuaweiSplashIsNotRetriedWhileOtherUnitsAre)
{
    _plugins->SetScript("hw", { .fillRate = 0, .errorReason = "network error" });
    _plugins->SetScript("buad", { .fillRate = 0, .errorReason = "network error" });
    // Both units are allowed one retry. BUAD uses it, giving 1 + 1 = 2 loads, while the Huawei
    // splash stays at 1.
    for (auto [network, loads] : { std::pair { ADPlatform::Huawei, 1 }, { ADPlatform::BUAD, 2 } }) {
        SCOPED_TRACE(static_cast<int>(network));
        auto& placement = Waterfall(ADType::Splash, { { network, "splash" } });
        auto& splash = Unit(placement, "splash");
        splash.SetMaxRetryCount(1);
        auto calls = PluginCalls([&] {
            placement.StartRequest();
            // Three rounds are more than the expected two loads need, so a retry too many would
            // show up in the count.
            for (int i = 0; i < 3; ++i)
                Deliver();
        });
        EXPECT_EQ(Count(calls, "loadAd"), loads);
        EXPECT_EQ(splash.GetStateWithoutCheck(), ADTask_State::E_FAIL);
    }
}

TEST_F(NetworkTasksTest, AVireoTaskLoadsWhenAskedWhileTheNetworkHasAnAd)
{
    auto& interstitial = Waterfall(ADType::Interstitial, { { ADPlatform::Vireo, "inter" } });
    auto& reward = Waterfall(ADType::Reward, { { ADPlatform::Vireo, "reward" } });
    // Both requests start before the network is initialised, so the units can only wait in
    // Requesting.
    interstitial.StartRequest();
    reward.StartRequest();
    ASSERT_TRUE(_plugins->WaitIdle());
    EXPECT_EQ(Unit(interstitial, "inter").GetState(), ADTask_State::Requesting);
    EXPECT_EQ(Unit(reward, "reward").GetState(), ADTask_State::Requesting);

    // Once started the network loads by itself; no frame runs, so no load event is delivered.
    _plugins->InitializeNetwork("vireoads");
    ASSERT_TRUE(_plugins->WaitIdle());
    EXPECT_TRUE(notify.calls.empty());
    // GetState is what notices the ad: it asks the network, marks the unit loaded and raises the
    // notifications. The order of the expected list follows the order of these two reads.
    EXPECT_EQ(Unit(interstitial, "inter").GetState(), ADTask_State::S_OK);
    EXPECT_EQ(Unit(reward, "reward").GetState(), ADTask_State::S_OK);
    const std::vector<std::string> loaded { "OnAdGroupLoad:inter", "OnAdLoad:inter", "OnAdGroupLoad:reward",
        "OnAdLoad:reward" };
    EXPECT_EQ(notify.calls, loaded);
    EXPECT_TRUE(interstitial.IsCanShowAD());
    EXPECT_TRUE(reward.IsCanShowAD());

    // The load events that follow find the views loaded already and change nothing.
    Deliver();
    // The late events must not announce the same ads a second time.
    EXPECT_EQ(notify.calls, loaded);
}

TEST_F(NetworkTasksTest, ALoadedAdMobRewardIsLetGoWhenALaterUnitOfItsGroupLoaded)
{
    auto& placement = Waterfall(ADType::Reward, { { ADPlatform::AdMob, "first" }, { ADPlatform::AdMob, "second" } });
    auto& first = Unit(placement, "first");
    auto& second = Unit(placement, "second");
    // The set result fails the first unit right away, so the ad comes from the second one. It is
    // used up by that request, and the first unit loads normally later on.
    first.setImateResult(nlohmann::json::array({ 1 })); // no fill, without the network
    placement.StartRequest();
    Deliver();
    ASSERT_EQ(second.GetState(), ADTask_State::S_OK);
    ASSERT_EQ(placement.GetADGroups()[0]->GetState(), ADGroup_Status::S_FALSE);

    log.Clear();
    // Starting again drops the second unit's loaded ad, back to None, so that the first unit can
    // be tried with a fresh load.
    placement.StartRequest();
    // Read without the check, so that the read itself can't change the state under test.
    EXPECT_EQ(second.GetStateWithoutCheck(), ADTask_State::None);
    EXPECT_TRUE(log.Contains("place/admob/second 由于AdMob Reward视频的单例性质, 重置状态S_OK-->None"));
    Deliver();
    ASSERT_EQ(first.GetState(), ADTask_State::S_OK);

    // Loaded as the group's first unit, it stays loaded.
    log.Clear();
    placement.StartRequest();
    EXPECT_EQ(first.GetState(), ADTask_State::S_OK);
    // A fragment of the reset message is enough, since no unit may be reset in this round.
    EXPECT_FALSE(log.Contains("单例性质"));
}

TEST_F(NetworkTasksTest, EveryAdMobInterstitialRequestGetsANewAdInstance)
{
    // Without a fill and without retries, each StartRequest makes one load and leaves the unit
    // free to be asked again.
    _plugins->SetScript("admob", { .fillRate = 0 });
    auto& placement = Waterfall(ADType::Interstitial, { { ADPlatform::AdMob, "inter" } });
    Unit(placement, "inter").SetMaxRetryCount(0);
    placement.StartRequest();
    Deliver();
    auto first = NewestInstance("admob");
    ASSERT_FALSE(first.empty());

    placement.StartRequest();
    Deliver();
    auto second = NewestInstance("admob");
    EXPECT_NE(second, first);
    // The plugin still finds an instance after it was destroyed, so the old one can be inspected
    // by the id saved earlier.
    EXPECT_TRUE(_plugins->Find(first)->destroyed);
    EXPECT_EQ(_plugins->Find(second)->adUnitId, "inter");
    EXPECT_TRUE(log.Contains("place/admob/inter Need recreate instance"));
}

TEST_F(NetworkTasksTest, AdMobTestDevicesAreAddedOutsideReleaseModeOnly)
{
    // The settings makers have to be registered before the config is read, because its platform
    // entry is turned into a setting through them.
    RegisterADPlatformSettings();
    ADManagerImpl::Instance()->InitFromConfigString(
        R"({"platformCfg":[{"platform":"admob","appID":"app","deviceID":"dev-a"}]})", nullptr);
    // Initialising the manager made it the current services, so the fixture's own are put back
    // before any unit is built.
    IADManagerServices::Set(&services); // the units below are not the manager's
    for (bool release : { false, true }) {
        SCOPED_TRACE(release);
        ADSDKSetting::SetReleaseMode(release);
        log.Clear();
        for (auto type : { ADType::Interstitial, ADType::Reward }) {
            auto& placement = Waterfall(type, { { ADPlatform::AdMob, "unit" } });
            auto calls = PluginCalls([&] { placement.StartRequest(); });
            // Counted per placement: the interstitial and the reward unit each add the device once
            // outside release mode and not at all in it.
            EXPECT_EQ(Count(calls, "AddTestDevice"), release ? 0 : 1);
        }
        // The log is cleared once per mode, so this covers both formats together.
        EXPECT_EQ(log.Contains("admob device id: dev-a"), !release);
    }
    // These makers are process-wide as well, and the fixture's destructor removes only the task
    // creators.
    for (auto network : kNetworks)
        ADPlatformSettingCreator::SetMaker(network, nullptr);
}

}
