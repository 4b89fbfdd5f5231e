/*
 * Tests how ad configuration JSON becomes placements, groups and units, and the helpers around it:
 * the A/B choice of a list, network settings, version comparison, encrypted files and the start of
 * a network. Parse builds a placement that the fixture owns, and Layout turns its groups into one
 * line of text to compare. Task creators, the random source and the platform are shared by the
 * whole process, so the fixture's destructor puts them back; tests that replace other shared
 * objects do so at their end.
 */
#include "ads/core/ABVersion.h"
#include "ads/core/ADManagerImpl.h"
#include "ads/core/ADPlatformSDKInitHelper.h"
#include "ads/core/ADPlatformSettingMngr.h"
#include "ads/core/ADRandom.h"
#include "ads/core/ADTaskFactory.h"
#include "ads/core/DevicePlugins.h"
#include "ads/core/EzFile.h"
#include "ads/core/EzVersionComparer.h"
#include "engine/core/Application.h"
#include "engine/core/FileIo.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/AppSetting.h"
#include "tests/ads/core/AdTestDoubles.h"
#include "tests/ads/core/ScriptedDraws.h"

#include <gtest/gtest.h>
#include <limits>

#include <nlohmann/json.hpp>

namespace {

using namespace ad_test;
using nlohmann::ordered_json;

// Task creators for AdMob and Facebook that make FakeTasks; Facebook has no splash task.
class ADConfigTest : public AdFixture {
protected:
    // The creators capture this fixture to reach viewLog, so they must not stay registered after
    // it is gone.
    ADConfigTest()
    {
        for (auto platform : { ADPlatform::AdMob, ADPlatform::FaceBook }) {
            ADTaskFactory::SetTaskCreator(platform,
                [this, platform](ADGroup* parent, ADType type, const std::string& id) -> std::unique_ptr<ADTask> {
                    // Null tells the parser that the network has no task for the format; the
                    // splash test relies on it.
                    if (platform == ADPlatform::FaceBook && type == ADType::Splash)
                        return nullptr;
                    return std::make_unique<FakeTask>(parent, platform, id, viewLog);
                });
        }
    }
    ~ADConfigTest() override
    {
        // This body runs before the members and the AdFixture base are destroyed, so the
        // placements are shut down while all they use still exists.
        for (auto& placement : placements)
            placement->UnInit();
        ADTaskFactory::SetTaskCreator(ADPlatform::AdMob, nullptr);
        ADTaskFactory::SetTaskCreator(ADPlatform::FaceBook, nullptr);
        ADRandom::SetSource(nullptr);
        // Needed even though the vendor test switches back itself: a failed ASSERT there returns
        // early and would leave Android set for the next test.
        engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    }

    ADGroupSet* Parse(const std::string& text)
    {
        // Malformed JSON throws here and fails the test; null is kept for well-formed text that
        // the parser refuses.
        auto placement = ADGroupSet::ParseFromJsonObject(ordered_json::parse(text));
        if (!placement)
            return nullptr;
        // The vector owns the placement. Its growth moves only the owning pointers, so addresses
        // returned earlier stay valid until the fixture ends.
        placements.push_back(std::move(placement));
        return placements.back().get();
    }

    // "group: unit unit | group: unit" in waterfall order.
    static std::string Layout(const ADGroupSet& placement)
    {
        std::string text;
        for (auto* group : placement.GetADGroups()) {
            if (!text.empty())
                text += " | ";
            text += group->GetID() + ":";
            for (auto* task : group->GetADTask())
                text += " " + task->GetID();
        }
        return text;
    }

    std::vector<std::unique_ptr<ADGroupSet>> placements;
};

TEST_F(ADConfigTest, UnitsWithoutGroupsFormOneGroupPerNetworkOrderedByTheirBestUnit)
{
    auto* placement = Parse(R"({"placementId":"inter","adType":"Interstitial","optionAdUnits":[
        {"adUnitPlatform":"admob","adUnitId":"a1","adUnitPriority":1},
        {"adUnitPlatform":"facebook","adUnitId":"f3","adUnitPriority":3},
        {"adUnitId":"nameless","adUnitPriority":99},
        {"adUnitPlatform":"mystery","adUnitId":"m9","adUnitPriority":9},
        {"adUnitPlatform":"ADMOB","adUnitId":"a5","adUnitPriority":5}]})");
    ASSERT_NE(placement, nullptr);
    EXPECT_EQ(placement->GetADType(), ADType::Interstitial);
    // The unit without a network and the one of an unknown network are dropped, so their
    // priorities 99 and 9 lift no group. "admob" and "ADMOB" share a group whose best unit, 5,
    // beats Facebook's 3.
    EXPECT_EQ(Layout(*placement), "admob_group: a5 a1 | facebook_group: f3");
    EXPECT_TRUE(log.Contains("未知的广告平台 : mystery"));

    // The same two networks with the priorities turned round: 7 beats 1, so Facebook leads
    // although it is listed second.
    auto* facebookFirst = Parse(R"({"placementId":"inter2","adType":"interstitial","optionAdUnits":[
        {"adUnitPlatform":"admob","adUnitId":"a1","adUnitPriority":1},
        {"adUnitPlatform":"facebook","adUnitId":"f7","adUnitPriority":7}]})");
    ASSERT_NE(facebookFirst, nullptr);
    EXPECT_EQ(Layout(*facebookFirst), "facebook_group: f7 | admob_group: a1");
}

TEST_F(ADConfigTest, GroupsTakeTheirListedUnitsByPriorityAndBadGroupsAreDropped)
{
    auto* placement = Parse(R"({"placementId":"reward","adType":"reward","optionAdUnits":[
        {"adUnitPlatform":"admob","adUnitId":"a1","adUnitPriority":1},
        {"adUnitPlatform":"facebook","adUnitId":"f2","adUnitPriority":2},
        {"adUnitPlatform":"admob","adUnitId":"a8","adUnitPriority":8}],
      "groups":[
        {"id":"low","tasks":["a1","missing","f2"]},
        {"id":"ghosts","tasks":["nope","none"]},
        {"id":"","tasks":["a1"]},
        {"id":"empty","tasks":[]},
        {"id":"passive2","passiveMode":1,"tasks":["a1","f2"]},
        {"id":"passive1","passiveMode":1,"tasks":["a8"]}]})");
    ASSERT_NE(placement, nullptr);
    // In "low" the unit f2 comes before a1 because priority 2 beats 1, whatever the order in
    // "tasks", and the unknown "missing" is passed over. The groups without a usable unit or
    // without an id are gone, and so is passive2, which lists two units where passive mode takes
    // one.
    EXPECT_EQ(Layout(*placement), "passive1: a8 | low: f2 a1");
    EXPECT_TRUE(placement->GetADGroups()[0]->IsPassiveMode());
    EXPECT_FALSE(placement->GetADGroups()[1]->IsPassiveMode());
    EXPECT_TRUE(log.Contains("解析错误: ADGroup ghosts ADTask Count = 0!"));
    EXPECT_TRUE(log.Contains("解析错误: ADGroup passive2 被动模式只支持1个任务!"));

    // Every group failed: the placement stays, with nothing to request.
    auto* hollow = Parse(R"({"placementId":"hollow","adType":"reward",
        "optionAdUnits":[{"adUnitPlatform":"admob","adUnitId":"a1"}],"groups":[{"id":"g","tasks":["zzz"]}]})");
    ASSERT_NE(hollow, nullptr);
    EXPECT_TRUE(hollow->GetADGroups().empty());
}

TEST_F(ADConfigTest, UnitsReadTheirSettingsWithDefaultsAndTolerantNumbers)
{
    auto* placement = Parse(R"({"placementId":"inter","adType":"interstitial","optionAdUnits":[
        {"adUnitPlatform":"admob","adUnitId":"plain"},
        {"adUnitPlatform":"admob","adUnitId":"tuned","adType":"REWARD","retry":"3","timeout":0,"expire":-1,
         "adUnitPriority":4.9,"weight":"2.7","stopWhenNoFill":0,"imateResult":[1,0,2e105,-1e300,2.9,"1"]},
        {"adUnitPlatform":"admob","adUnitId":"odd","adType":"video"},
        {"adUnitPlatform":"admob","adUnitId":"off","adEnable":false},
        {"adUnitPlatform":"admob","adUnitId":""}]})");
    ASSERT_NE(placement, nullptr);
    // "tuned" leads with priority 4; "plain" and "odd" both have 0 and keep their listed order.
    // The disabled unit and the one with an empty id are dropped.
    EXPECT_EQ(Layout(*placement), "admob_group: tuned plain odd");

    auto* plain = placement->_getADTaskByTaskID("plain");
    // This unit names no setting of its own, so its format is the placement's and the numbers
    // below are the defaults.
    EXPECT_EQ(plain->GetADType(), ADType::Interstitial);
    EXPECT_EQ(plain->GetMaxRetryCount(), 1);
    EXPECT_EQ(plain->GetTimeout(), 120);
    EXPECT_EQ(plain->GetExpireTime(), 3600);
    EXPECT_EQ(plain->GetPriority(), 0);
    EXPECT_EQ(plain->GetWeight(), 0);
    EXPECT_TRUE(plain->IsStopWhenNoFill());
    // Without an "imateResult" list the lookup answers -1, as it does for an element that is no
    // number.
    EXPECT_EQ(plain->getImateResult(0), -1);

    auto* tuned = placement->_getADTaskByTaskID("tuned");
    // The unit's own format wins over the placement's interstitial, and letter case does not
    // matter.
    EXPECT_EQ(tuned->GetADType(), ADType::Reward);
    EXPECT_EQ(tuned->GetMaxRetryCount(), 3);
    // An explicit 0, or the -1 below, is a value of its own and is not replaced by the default of
    // 120 or 3600.
    EXPECT_EQ(tuned->GetTimeout(), 0);
    EXPECT_EQ(tuned->GetExpireTime(), -1);
    // Fractions are cut, not rounded: 4.9 gives 4, and the text "2.7" gives 2.
    EXPECT_EQ(tuned->GetPriority(), 4);
    EXPECT_EQ(tuned->GetWeight(), 2);
    EXPECT_FALSE(tuned->IsStopWhenNoFill());
    EXPECT_EQ(tuned->getImateResult(0), 1);
    EXPECT_EQ(tuned->getImateResult(1), 0);
    // Numbers beyond int saturate (a cast would be undefined); fractions are cut; texts are no code.
    EXPECT_EQ(tuned->getImateResult(2), std::numeric_limits<int>::max());
    EXPECT_EQ(tuned->getImateResult(3), std::numeric_limits<int>::min());
    EXPECT_EQ(tuned->getImateResult(4), 2);
    EXPECT_EQ(tuned->getImateResult(5), -1);

    // An unknown format on a unit falls back to the placement's; on a placement the same "video"
    // is refused, as the next test shows.
    EXPECT_EQ(placement->_getADTaskByTaskID("odd")->GetADType(), ADType::Interstitial);
}

TEST_F(ADConfigTest, PlacementsNeedAnIdAFormatAndUnits)
{
    struct Case {
        const char* text;
        bool parses;
    };
    // An empty unit list is enough for a placement, but a missing list or an object in its place
    // is not. The text "false" switches a placement off just as the boolean does.
    const Case cases[] = {
        { R"({"placementId":"p","adType":"banner","optionAdUnits":[]})", true },
        { R"({"placementEnable":false,"placementId":"p","adType":"banner","optionAdUnits":[]})", false },
        { R"({"placementEnable":"false","placementId":"p","adType":"banner","optionAdUnits":[]})", false },
        { R"({"placementId":"","adType":"banner","optionAdUnits":[]})", false },
        { R"({"adType":"banner","optionAdUnits":[]})", false },
        { R"({"placementId":"p","adType":"video","optionAdUnits":[]})", false },
        { R"({"placementId":"p","optionAdUnits":[]})", false },
        { R"({"placementId":"p","adType":"splash"})", false },
        { R"({"placementId":"p","adType":"splash","optionAdUnits":{}})", false },
        { R"("not an object")", false },
    };
    for (const auto& c : cases) {
        // Names the row in a failure message, since all rows share one EXPECT.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Parse(c.text) != nullptr, c.parses);
    }
}

TEST_F(ADConfigTest, ABannerKeepsItsBestGroupWhileTheWeightsCoverEveryUnit)
{
    auto* banner = Parse(R"({"placementId":"banner","adType":"banner","optionAdUnits":[
        {"adUnitPlatform":"admob","adUnitId":"a1","adUnitPriority":1,"weight":2},
        {"adUnitPlatform":"facebook","adUnitId":"f9","adUnitPriority":9,"weight":1}]})");
    ASSERT_NE(banner, nullptr);
    // Both units carry a weight above 0, and of the two groups only the one with the best
    // priority, 9 against 1, is kept.
    EXPECT_EQ(Layout(*banner), "facebook_group: f9");
    EXPECT_TRUE(banner->IsAutoRefresh());
    // The weight of a1 is still known although its group was left out, so the weights cover more
    // units than the waterfall shows.
    ASSERT_NE(banner->GetADWeightDecision().GetWeightInfo("a1"), nullptr);
    EXPECT_TRUE(banner->GetADWeightDecision().IsUseWeight());

    // This banner switches off what the others have by default: refreshing, which the first banner
    // does unasked, and the request after use, for which 2 does not count as on.
    auto* still = Parse(R"({"placementId":"still","adType":"banner","autoRefresh":0,"autoRequestWhenConsume":2,
        "optionAdUnits":[{"adUnitPlatform":"admob","adUnitId":"a1"}]})");
    EXPECT_FALSE(still->IsAutoRefresh());
    EXPECT_FALSE(still->IsAutoRequestWhenConsume());

    // Only banners refresh; a zero weight anywhere turns weights off.
    auto* inter = Parse(R"({"placementId":"inter","adType":"interstitial","autoRefresh":1,"optionAdUnits":[
        {"adUnitPlatform":"admob","adUnitId":"a1","weight":3},{"adUnitPlatform":"facebook","adUnitId":"f1"}]})");
    // The explicit 1 has no effect on an interstitial.
    EXPECT_FALSE(inter->IsAutoRefresh());
    EXPECT_TRUE(inter->IsAutoRequestWhenConsume());
    // The unit f1 names no weight and so has 0, which is enough to turn off the 3 of a1.
    EXPECT_FALSE(inter->GetADWeightDecision().IsUseWeight());
}

TEST_F(ADConfigTest, UnitsOfNetworksWithoutATaskForTheFormatAreDropped)
{
    auto* splash = Parse(R"({"placementId":"splash","adType":"splash","optionAdUnits":[
        {"adUnitPlatform":"facebook","adUnitId":"f1"},{"adUnitPlatform":"vireoads","adUnitId":"v1"},
        {"adUnitPlatform":"admob","adUnitId":"a1"}]})");
    ASSERT_NE(splash, nullptr);
    // Facebook's creator returns null for a splash, and the fixture registers none for vireoads,
    // so one unit of three is left and the placement still parses.
    EXPECT_EQ(Layout(*splash), "admob_group: a1");
}

TEST_F(ADConfigTest, TheVendorFilterKeepsUnitsMeantForThisDeviceOnAndroid)
{
    // The handler below reads this variable at each call, so the loop changes the device by
    // assigning it.
    bool huawei = false;
    engine::JavaRuntime::Get()
        .Register(DevicePlugins::kDeviceUtilsClass)
        .Static(
            "isHuaweiDevice", [&](const engine::JavaArgs&) -> engine::JavaResult { return engine::JavaValue(huawei); });

    struct Case {
        const char* vendor;
        bool onHuawei;
        bool onOther;
    };
    // Names are split at the comma and not trimmed: in "huawei, other" the second is " other",
    // which matches no device. Letter case is ignored, an empty text means no filter, and a list
    // naming neither kind of device keeps the unit off both.
    const Case cases[] = {
        { "huawei,other", true, true },
        { "huawei, other", true, false },
        { "HUAWEI", true, false },
        { "Other", false, true },
        { "", true, true },
        { "samsung", false, false },
    };
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    for (const auto& c : cases) {
        for (bool device : { true, false }) {
            SCOPED_TRACE(std::string(c.vendor) + (device ? " on a Huawei device" : " on another device"));
            huawei = device;
            ordered_json placement = { { "placementId", "p" }, { "adType", "reward" },
                { "optionAdUnits",
                    { { { "adUnitPlatform", "admob" }, { "adUnitId", "a1" }, { "vendor", c.vendor } } } } };
            auto* parsed = Parse(placement.dump());
            // The filter takes away the unit and not the placement, so the outcome shows in
            // whether any group is left.
            ASSERT_NE(parsed, nullptr);
            EXPECT_EQ(!parsed->GetADGroups().empty(), device ? c.onHuawei : c.onOther);
        }
    }

    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    // Off Android the vendor is not looked at: "samsung", which matched no device above, keeps its
    // unit here.
    auto* desktop = Parse(R"({"placementId":"p","adType":"reward",
        "optionAdUnits":[{"adUnitPlatform":"admob","adUnitId":"a1","vendor":"samsung"}]})");
    EXPECT_FALSE(desktop->GetADGroups().empty());
}

TEST_F(ADConfigTest, AnABTestDrawsAListByWeightAndRemembersIt)
{
    // A 1, B 0, C 3: running sums 1 and 4, so r 0..1 picks A and 2..4 picks C; B never.
    auto config = ordered_json::parse(R"({"ABVersion":2,"ABTest":{"A":1,"B":0,"C":"3"}})");
    // The draws 1 and 2 lie on either side of the border between A and C, and 0 and 4 are the ends
    // of the range.
    const std::pair<int, const char*> draws[] = { { 0, "A" }, { 1, "A" }, { 2, "C" }, { 4, "C" } };
    for (const auto& [r, expected] : draws) {
        SCOPED_TRACE(r);
        int drawnTotal = -1;
        // The scripted source returns r and notes the upper bound it was asked for, so the test
        // sees the total of the weights as well as the choice.
        ADRandom::SetSource([&, r](int lo, int hi) {
            EXPECT_EQ(lo, 0);
            drawnTotal = hi;
            return r;
        });
        EXPECT_EQ(ABVersion::ParseFromJObject(config), expected);
        // The total is 1 + 0 + 3, the text "3" being read as a number. The bound itself can be
        // drawn, which makes five values: two for A and three for C.
        EXPECT_EQ(drawnTotal, 4);
        // The choice is stored as well as returned, and every pass of the loop draws anew and
        // overwrites the one before.
        EXPECT_EQ(ABVersion::GetABVersionPlacementName(""), expected);
        EXPECT_EQ(ABVersion::GetCurrentUseABVersion(), 2);
    }
    // With no lists there is nothing to choose, and the answer is an empty name.
    EXPECT_EQ(ABVersion::SelectABVersionPlacement({}, {}), "");

    // Weights 1 and 1: the first list has two chances in three.
    int firsts = 0;
    // The running sums are 1 and 2 and the draw may be 0, 1 or 2: the first two fall to "x", the
    // last to "y".
    for (int r = 0; r <= 2; ++r) {
        ScriptDraws({ r });
        firsts += ABVersion::SelectABVersionPlacement({ "x", "y" }, { 1, 1 }) == "x";
    }
    EXPECT_EQ(firsts, 2);
}

TEST_F(ADConfigTest, WithoutAnABTestTheListNameAndUpdateTimeAreTakenAsGiven)
{
    // The return value names a drawn list only, so it is empty here; the given name and date are
    // stored and come back through the getters.
    EXPECT_EQ(
        ABVersion::ParseFromJObject(ordered_json::parse(R"({"placements_name":"spring","update_date":"2026-03-01"})")),
        "");
    EXPECT_EQ(ABVersion::GetABVersionPlacementName(""), "spring");
    EXPECT_EQ(ABVersion::GetABVersionUpdateTime(""), "2026-03-01");
    // Empty values leave what was stored.
    ABVersion::ParseFromJObject(ordered_json::parse(R"({"placements_name":"","update_date":""})"));
    EXPECT_EQ(ABVersion::GetABVersionPlacementName(""), "spring");
    EXPECT_EQ(ABVersion::GetABVersionUpdateTime(""), "2026-03-01");
}

TEST_F(ADConfigTest, TheStoredChoiceLastsUntilTheABVersionRisesOrTheTestIsOff)
{
    // Sets up a player who drew list B under version 1.
    ABVersion::SaveABVerionPlacementName("B");
    ABVersion::setCurrentUseABVersion(1);
    auto version = [](int v) { return ordered_json { { "ABVersion", v } }; };

    EXPECT_TRUE(ABVersion::IsEnable(version(1)));
    // An equal version keeps the choice; only a higher one, as 2 against 1 below, discards it.
    EXPECT_TRUE(ABVersion::CheckVersion(version(1)));
    EXPECT_EQ(ABVersion::GetABVersionPlacementName(""), "B");

    EXPECT_FALSE(ABVersion::CheckVersion(version(2)));
    EXPECT_TRUE(log.Contains("[abTest]配置文件abVersion版本高于当前, 重置abTest"));
    // The reset stores an empty name instead of removing the entry, so the getter returns "" and
    // not the default passed in.
    EXPECT_EQ(ABVersion::GetABVersionPlacementName("none"), "");

    // Saved again because the reset above emptied it; otherwise the last check would pass without
    // IsEnable doing anything.
    ABVersion::SaveABVerionPlacementName("B");
    // Version 0 switches the test off, and asking has a side effect: IsEnable also clears the
    // stored choice.
    EXPECT_FALSE(ABVersion::IsEnable(version(0)));
    EXPECT_EQ(ABVersion::GetABVersionPlacementName("none"), "");
}

// A settings class that records its calls.
class RecordingSetting : public ADPlatformSetting {
public:
    // Keeps a reference to the caller's list, which must therefore outlive the setting.
    RecordingSetting(ADPlatform platform, std::vector<std::string>& calls)
        : ADPlatformSetting(platform)
        , _calls(calls)
    { }
    bool Init(ADManagerImpl&) override { return true; }
    void OnUnInit(ADManagerImpl&) override { _calls.push_back("OnUnInit:" + GetAppID()); }

private:
    std::vector<std::string>& _calls;
};

TEST_F(ADConfigTest, SettingsAreMadeOncePerNetworkAndRememberTheirAppId)
{
    // Declared before the manager, and so destroyed after it: the settings it owns write into this
    // list.
    std::vector<std::string> calls;
    ADPlatformSettingCreator::SetMaker(
        ADPlatform::Vireo, [&] { return std::make_unique<RecordingSetting>(ADPlatform::Vireo, calls); });
    ADPlatformSettingMngr settings;

    // With false the call only looks up; with true it makes a missing setting, provided the
    // network has a maker.
    EXPECT_EQ(settings.GetPlatformSetting(ADPlatform::Vireo, false), nullptr);
    auto* vireo = settings.GetPlatformSetting(ADPlatform::Vireo, true);
    ASSERT_NE(vireo, nullptr);
    // A second request returns the same object, so what was parsed into it is kept.
    EXPECT_EQ(settings.GetPlatformSetting(ADPlatform::Vireo, true), vireo);
    EXPECT_EQ(settings.GetPlatformSetting(ADPlatform::AdMob, true), nullptr); // no settings class

    vireo->ParseFromJson(ordered_json::parse(R"({"appID":"vireo-key","appSign":"sig"})"));
    EXPECT_EQ(vireo->GetAppID(), "vireo-key");
    EXPECT_EQ(vireo->GetAppSign(), "sig");
    // Parsing also writes the app id to the preferences under the network's name, which is how a
    // later object can find it.
    EXPECT_EQ(engine::PlayerPrefs::GetString("vireoads_appID"), "vireo-key");

    // Dropping the settings tells each; a later configuration without an app id still starts
    // the network with the remembered one.
    settings.OnUnInit(*ADManagerImpl::Instance());
    // The recorder notes its app id during the call, which shows that the setting still holds its
    // values when it is told.
    EXPECT_EQ(calls, std::vector<std::string> { "OnUnInit:vireo-key" });
    auto* again = settings.GetPlatformSetting(ADPlatform::Vireo, true);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, vireo);
    // This configuration has a signature but no app id, so the id must come from the preferences.
    again->ParseFromJson(ordered_json::parse(R"({"appSign":"other"})"));
    EXPECT_EQ(again->GetAppID(), "vireo-key");
    ADPlatformSetting::SetADPlatformKeyValue(ADPlatform::Vireo, "appID", "from-table");
    // A value put into the shared table does not replace the id that the existing setting already
    // has.
    EXPECT_EQ(settings.GetPlatformSetting(ADPlatform::Vireo, false)->GetAppID(), "vireo-key");
    // The table and the maker are shared by the whole process, and the maker refers to this test's
    // local list, so neither may stay behind.
    ADPlatformSetting::g_platformSettings.clear();
    ADPlatformSettingCreator::SetMaker(ADPlatform::Vireo, nullptr);
}

TEST_F(ADConfigTest, VersionsCompareByWholeNumberParts)
{
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {
        { "1.2.9", "1.2.10", -1 },
        { "1.2.10.0", "1.2.10", 0 },
        { "1.2.10", "1.2.9", 1 },
        { "2", "1.9.9", 1 },
        { "1.x.3", "1.0.3", 0 },
        { "1.2", "", 1 },
        { "", "", 0 },
        { " 3.1", "3.1", 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(EzVersionComparer::VerCompare(c.a, c.b), c.expected);
    }
    // The whole text must be a number: "12a" gives 0 and not 12.
    EXPECT_EQ(EzVersionComparer::coverStringToInt("12a"), 0);
    EXPECT_EQ(EzVersionComparer::coverStringToInt("-4"), -4);
}

TEST_F(ADConfigTest, EncryptedFilesUseTheSettingsKeyAndDebugBuildsReadNoFile)
{
    auto settings = std::make_shared<Base::AppSetting::AppSetting>();
    // EzFile takes its key and the debug flag from this shared object, so changes made to it below
    // take effect on the next call.
    Base::AppSetting::AppSetting::SetInstance(settings);
    auto path = (DataPath() / "cached").string();

    // A missing file gives no value, which differs from an empty text.
    EXPECT_EQ(EzFile::LoadText(path, false), std::nullopt);
    EXPECT_FALSE(EzFile::SaveText(path, "secret text", true)); // no key to write with
    // The refused save must not leave an empty or plain file behind.
    EXPECT_FALSE(EzFile::IsFileExist(path));

    settings->ezFileKey = "0123456789abcdef0123456789abcdef";
    ASSERT_TRUE(EzFile::SaveText(path, "secret text", true));
    // Reads the raw file past EzFile to show that the text was not stored in the clear.
    EXPECT_NE(engine::ReadFileText(path), "secret text");
    EXPECT_EQ(EzFile::LoadText(path, true), "secret text");
    // A round trip with a key passed in, which does not use the one in the settings.
    EXPECT_EQ(EzFile::RijndaelDecrypt(*EzFile::RijndaelEncrypt("x", "fedcba9876543210"), "fedcba9876543210"), "x");

    settings->debug = true;
    // The file is still there and was readable a moment ago; the debug flag alone makes the load
    // answer nothing.
    EXPECT_EQ(EzFile::LoadText(path, true), std::nullopt);
    // Later tests must not inherit this key or the debug flag.
    Base::AppSetting::AppSetting::SetInstance(nullptr);
}

// Records what it is told.
class RecordingInitNotify : public InitEventNotify {
public:
    void onSDKInit(bool bSuccess) override { results.push_back(bSuccess); }
    std::vector<bool> results;
};

TEST_F(ADConfigTest, ANetworkStartRunsOnceAndTellsItsListenersOnce)
{
    ADPlatformSDKInitHelper helper;
    RecordingInitNotify first, removed;
    helper.addInitEventNotify(&first);
    helper.addInitEventNotify(&removed);
    // Taken off before the start, so it must hear of neither result.
    helper.removeInitEventNotify(&removed);

    EXPECT_TRUE(helper.StartInit());
    // The first start has no result yet, so a second one is refused.
    EXPECT_FALSE(helper.StartInit());
    helper.OnInit(false);
    EXPECT_EQ(helper.getInitState(), ADPlatformSDKInitState::Failure);
    EXPECT_TRUE(helper.StartInit()); // a failed start may be tried again
    helper.OnInit(true);
    // After a success no further start is accepted, unlike after a failure.
    EXPECT_FALSE(helper.StartInit());
    // Only the failure is recorded: the listener was told once, at the first result, and the
    // success of the second start does not reach it.
    EXPECT_EQ(first.results, std::vector<bool> { false });
    EXPECT_TRUE(removed.results.empty());
}

}
