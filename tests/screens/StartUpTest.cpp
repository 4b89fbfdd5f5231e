/*
 * Runs the game's start and checks what it leaves behind: the services, the login and foreground
 * events, and the way from the start screen to the home scene. Most tests go through Start, which
 * creates a GameManager and puts the event recorder back; one loads the registered first scene
 * instead. Events are looked for in two places: calls made while the manager is being created
 * reach the Java bridge, and later ones land in the recorder's list. The settings are global, so
 * the fixture swaps in its own copy and restores the former values at the end.
 */
#include "ads/core/ADManagerImpl.h"
#include "ads/placements/GameAdManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/java/JavaRuntime.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/AppSetting.h"
#include "foundation/EventSystemManager.h"
#include "foundation/Log.h"
#include "foundation/MessageManager.h"
#include "foundation/SceneHelper.h"
#include "foundation/SoundManager.h"
#include "screens/GameManager.h"
#include "screens/Splash.h"
#include "screens/StartScene.h"
#include "services/AbTestManager.h"
#include "services/FirebaseInit.h"
#include "services/TimeInfo.h"
#include "services/VersionInfo.h"
#include "tests/ads/placements/PlacementFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using namespace placements_test;

// The game's start as the first scene runs it, with the real ad manager behind the facade and
// every server unreachable; analytics events recorded as "name|key=value".
class StartUpTest : public PlacementFixture {
protected:
    StartUpTest()
    {
        IADManagerServices::Set(ADManagerImpl::Instance());
        // A copy of the settings in use, so the content stub's stay for the tests that follow.
        previous = std::make_shared<Base::AppSetting::AppSetting>(Base::AppSetting::AppSetting::instance());
        // A second copy takes the changes, so previous keeps the former values until the
        // destructor puts them back.
        settings = std::make_shared<Base::AppSetting::AppSetting>(*previous);
        settings->debug = true;
        // Both addresses are set, so the ad configuration is out of reach whichever of the two is
        // picked.
        settings->urlIdConfig = settings->urlIdConfigDebug = "http://127.0.0.1:1/adconfig";
        settings->quellAnalyzeUrl = "http://127.0.0.1:1/quell";
        Base::AppSetting::AppSetting::SetInstance(settings);
    }
    ~StartUpTest() override
    {
        // The settings instance and the log level are global and would otherwise carry over into
        // the tests that follow.
        GameAdManager::UnInit();
        Base::AppSetting::AppSetting::SetInstance(previous);
        BaseFramework::Log::logLevel = BaseFramework::Log::LogLevel::Verbose;
    }

    // The game installs its own native helper as it starts; the recorder goes back on after.
    GameManager* Start()
    {
        auto* manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
        // This must come after AddComponent, which installs the game's own helper and would
        // replace a recorder set earlier. Login events sent before this point are therefore
        // missing from events and are read from the Java bridge.
        services_test::RecordingPlugin::Install(events);
        Step();
        return manager;
    }
    // The login events that reached the native helper's bridge, as the recorder writes them.
    static std::vector<std::string> BridgeLoginEvents()
    {
        // The two patterns match the two forms of a bridge call. A call with the label
        // "firstLogin" becomes "Login|firstLogin"; one with the single pair "LoginToday"="day_1"
        // becomes "Login|LoginToday=day_1". A map of several pairs does not match.
        static const std::regex label(R"re(UMengUtils\.EventWithLabel\([^,]*, "Login", "([^"]*)"\))re");
        static const std::regex attribute(
            R"re(UMengUtils\.EventWithAttributes\([^,]*, "Login", .*\{"([^"]*)"="([^"]*)"\}\))re");
        std::vector<std::string> found;
        std::smatch match;
        // Calls that fit neither pattern are passed over, and the rest keep the order in which
        // they were made.
        for (const auto& text : engine::JavaRuntime::Get().GetRecordedCallTexts()) {
            if (std::regex_search(text, match, label))
                found.push_back("Login|" + match[1].str());
            else if (std::regex_search(text, match, attribute))
                found.push_back("Login|" + match[1].str() + "=" + match[2].str());
        }
        return found;
    }
    // The recorded events of one name, in order.
    std::vector<std::string> Named(const std::string& prefix) const
    {
        std::vector<std::string> found;
        // The bar is part of what is compared, so asking for "Login" does not also bring events
        // whose names merely begin with that word.
        std::copy_if(events.begin(), events.end(), std::back_inserter(found),
            [&](const std::string& e) { return e.starts_with(prefix + "|"); });
        return found;
    }

    std::shared_ptr<Base::AppSetting::AppSetting> previous;
    std::shared_ptr<Base::AppSetting::AppSetting> settings;
};

TEST_F(StartUpTest, TheFirstGameManagerStartsTheGameOnceAndASecondOneRemovesItself)
{
    // Recording has to be on before Start, since the login calls are made while the manager is
    // being created.
    engine::JavaRuntime::Get().StartRecording();
    auto* manager = Start();
    EXPECT_TRUE(manager->Debug());
    EXPECT_TRUE(manager->Inited());
    EXPECT_EQ(BaseFramework::Log::logLevel, BaseFramework::Log::LogLevel::Verbose);
    EXPECT_TRUE(log.Contains("AD.AdmobInited"));
    EXPECT_TRUE(GameAdManager::isAdInited);
    EXPECT_EQ(BridgeLoginEvents(),
        std::vector<std::string>(
            { "Login|firstLogin", "Login|firstLoginToday", "Login|LoginToday=day_1", "Login|InstallDayCount=day_1" }));

    // Cleared so that a login event found below can only come from the second manager.
    engine::JavaRuntime::Get().ClearRecording();
    // A handle turns empty when its object is destroyed, which is how the test sees the second
    // manager go; a plain pointer would be left dangling.
    engine::Handle<GameManager> second = GameObject::Create("GameManager")->AddComponent<GameManager>();
    Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(GameManager::Instance(), manager);
    EXPECT_TRUE(BridgeLoginEvents().empty());
    EXPECT_TRUE(Named("Login").empty());
    // Still 1: the second manager left before it could count another login.
    EXPECT_EQ(TimeInfo::Instance().loginCount(), 1);
}

TEST_F(StartUpTest, LoginEventsFollowTheInstallDayAndTheLoginDays)
{
    struct Case {
        int installDay;
        int loginDays;
        bool firstToday;
        std::vector<std::string> daily; // besides "firstLoginToday"
    };
    // The rows pair up to show one condition at a time. The first two differ only in firstToday,
    // and without it the daily event is gone. On day 7, four login days give the day's tag alone,
    // while seven add the tag for seven active days. Day 3 has no event of its own.
    const Case cases[] = {
        { 2, 2, true, { "grt_1r_day1_active|version=1.0" } },
        { 2, 2, false, {} },
        { 3, 3, true, {} },
        { 5, 4, true, { "grt_7r_4active_7d|version=1.0" } },
        { 6, 4, true, { "grt_7r_4active_7d|version=1.0" } },
        { 7, 4, true, { "user_tags_day7_active|version=1.0" } },
        { 7, 7, true, { "user_tags_day7_active|version=1.0", "user_tags_active_7_days|version=1.0" } },
        { 15, 9, true, { "user_tags_day15_active|version=1.0" } },
        { 28, 4, true, { "user_tags_day28_active|version=1.0" } },
    };
    auto* manager = Start();
    // This version is what the daily events carry as "version=1.0".
    VersionInfo::Instance().SetFirstInstallVersion("1.0");
    auto& time = TimeInfo::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.installDay) + "/" + std::to_string(c.loginDays) + (c.firstToday ? " first" : ""));
        // Turned off for all rows, since a first login would add "Login|firstLogin", which the
        // expected lists leave out.
        time.isFirstLogin = false;
        time.isTodayFirstLogin = c.firstToday;
        time.installDayCount = c.installDay;
        time.SetLoginDayCount(c.loginDays);
        // LoginToday reports this login count and not the number of login days, so its value is
        // day_12 in each row.
        time.SetLoginCount(12);
        // Drops the events of the start and of the row before, as the whole list is compared
        // below.
        events.clear();
        manager->TrackEvent();
        std::vector<std::string> expected;
        if (c.firstToday)
            expected.push_back("Login|firstLoginToday");
        expected.insert(expected.end(), c.daily.begin(), c.daily.end());
        // Order matters in the comparison. For the row 5, 4, true the list is firstLoginToday,
        // grt_7r_4active_7d with its version, LoginToday=day_12 and InstallDayCount=day_5.
        expected.push_back("Login|LoginToday=day_12");
        expected.push_back("Login|InstallDayCount=day_" + std::to_string(c.installDay));
        EXPECT_EQ(events, expected);
    }
}

TEST_F(StartUpTest, EachForegroundPeriodIsReportedInWholeSecondsWhenItLastedAtAll)
{
    Start();
    // The resume marks the start of the period that the pause below closes.
    GetEngine().SetApplicationPaused(false);
    StepSeconds(3.7f);
    events.clear();
    GetEngine().SetApplicationPaused(true);
    // The 3.7 seconds are cut to whole seconds and not rounded, so the report says 3.
    EXPECT_EQ(Named("app_dur_time"), std::vector<std::string>({ "app_dur_time|s_3" }));

    // A pause right after a resume has nothing to report.
    events.clear();
    GetEngine().SetApplicationPaused(false);
    // No frame is stepped between resume and pause, so the period has no length and no event is
    // sent.
    GetEngine().SetApplicationPaused(true);
    EXPECT_TRUE(Named("app_dur_time").empty());
}

TEST_F(StartUpTest, TheStartScreenFadesOnceTheWorksListsAreReadAndOpensTheHomeScene)
{
    // No bundles, sounds or honor configuration are packaged for this test: the home comes anyway.
    int homeBuilt = 0;
    // This home scene is empty and just counts how often it is built, so the test needs none of
    // the real home's content.
    GetEngine().RegisterScene("HomeScene", [&](engine::Scene&) { ++homeBuilt; });
    Start();
    auto* screen = GameObject::CreateUI("Splash");
    auto* group = screen->AddComponent<engine::ui::CanvasGroup>();
    group->SetAlpha(0.6f);
    auto* splash = screen->AddComponent<Logic::Scripts::Splash>();
    splash->iconTransform = GameObject::CreateUI("Icon", screen)->GetTransform();
    // The start screen is destroyed with its scene while the wait below may still be looking at
    // it. The handles turn empty then, so the last values are read only from living objects.
    engine::Handle<engine::ui::CanvasGroup> fading(group);
    engine::Handle<engine::Transform> icon(splash->iconTransform);

    // The smallest values are gathered frame by frame, because the objects are gone once the home
    // is built. Comparing the minimum shows that the end value was reached and not passed.
    float lowest = 1;
    float smallest = 1;
    ASSERT_TRUE(StepUntil([&] {
        if (fading)
            lowest = std::min(lowest, fading->GetAlpha());
        if (icon)
            smallest = std::min(smallest, icon->GetLocalScale().x);
        return homeBuilt > 0;
    }));
    EXPECT_FLOAT_EQ(lowest, Logic::Scripts::Splash::kFadedAlpha);
    EXPECT_FLOAT_EQ(smallest, Logic::Scripts::Splash::kIconScale);
    EXPECT_EQ(homeBuilt, 1);
    EXPECT_EQ(BaseFramework::SceneHelper::Instance()->currentSceneName(), "HomeScene");
}

}

TEST_F(StartUpTest, TheFirstSceneHoldsTheServicesAndItsStartScreenLeadsToTheHome)
{
    StartScene::RegisterStartScene(GetEngine());
    int homeBuilt = 0;
    GetEngine().RegisterScene("HomeScene", [&](engine::Scene&) { ++homeBuilt; });
    ASSERT_TRUE(GetEngine().LoadScene(StartScene::kName));
    // As in Start, the recorder goes on after the scene has created its GameManager, which
    // installs a helper of its own.
    services_test::RecordingPlugin::Install(events);
    Step();
    auto* manager = GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->Inited());
    auto* splash = GetEngine().FindObjectOfType<Logic::Scripts::Splash>();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->iconTransform);
    EXPECT_NE(splash->GetComponent<engine::ui::CanvasGroup>(), nullptr);
    engine::Handle<Logic::Scripts::Splash> start(splash);

    ASSERT_TRUE(StepUntil([&] { return homeBuilt > 0; }));
    // One more frame after the home was built, so that the old scene's objects are gone before the
    // handle is checked.
    Step();
    EXPECT_FALSE(start) << "the start screen ends with its scene";
    // The services outlive the first scene, one of each.
    EXPECT_EQ(GameManager::Instance(), manager);
    // Counting after the scene change catches both a service lost with the first scene and one
    // created twice.
    EXPECT_EQ(GetEngine().FindObjectsOfType<AbTestManager>().size(), 1u);
    EXPECT_EQ(GetEngine().FindObjectsOfType<GameAdManager>().size(), 1u);
    EXPECT_EQ(GetEngine().FindObjectsOfType<EventSystemManager>().size(), 1u);
    EXPECT_EQ(GetEngine().FindObjectsOfType<MessageManager>().size(), 1u);
    EXPECT_EQ(GetEngine().FindObjectsOfType<Logic::Scripts::Manger::SoundManager>().size(), 1u);
    EXPECT_EQ(GetEngine().FindObjectsOfType<Firebase::FirebaseInit>().size(), 1u);
}
