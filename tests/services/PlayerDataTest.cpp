/*
 * Checks the player's persistent state: login and install-day counting, version upgrades, the
 * user's counters and last pictures, and when a list item may be clicked. Run plays one start of
 * the game by pinning the static clock, making a new TimeInfo and updating it, while the recorder
 * collects the analytics events. The tests write preferences directly to set up older or damaged
 * data, then build new objects to see what these read back. A last test follows debug logins into
 * the honor counters.
 */
#include "engine/core/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/ADVersionSetting.h"
#include "services/PlayerDataManager.h"
#include "tests/services/LocalTime.h"
#include "tests/services/RecordingPlugin.h"
#include "tests/support/EngineFixture.h"

#include <memory>

namespace PlayerPrefs = engine::PlayerPrefs;
using services_test::RecordingPlugin;

namespace {

class PlayerDataTest : public testing_support::EngineFixture {
protected:
    PlayerDataTest() { RecordingPlugin::Install(events); }
    ~PlayerDataTest() override
    {
        // The clock is static, so a pinned time would otherwise leak into the next test.
        TimeInfo::Clock = [] { return std::chrono::system_clock::now(); };
        RecordingPlugin::Install(spare);
    }

    // One start of the game at a local time: a fresh login record, as a new process would read.
    std::unique_ptr<TimeInfo> Run(TimeInfo::TimePoint now)
    {
        // The time is captured by value because the clock goes on being read after this call has
        // returned.
        TimeInfo::Clock = [now] { return now; };
        // Clearing here leaves the events of this run alone in the log when Run returns.
        events.clear();
        auto info = std::make_unique<TimeInfo>(GetEngine());
        info->UpdateLoginTime();
        return info;
    }

    std::vector<std::string> events;
    std::vector<std::string> spare;
};

using services_test::FromLocal;

TEST_F(PlayerDataTest, LoginUpdateCountsDaysRunsAndInstallDays)
{
    struct Expect {
        int loginDays, runs, installDay;
        bool todayFirst, firstEver, firstDay, in7Days;
        std::vector<std::string> events;
    };
    struct Step {
        const char* name;
        TimeInfo::TimePoint when;
        Expect expect;
    };
    // The rows build on one another through the store. The install day counts calendar days, not
    // hours: 23:59 on March 10 to 00:01 on March 11 is already day 2, and March 18 is 18 - 10 + 1
    // = 9, past the first seven. Login days count only days with a run, so the same row has 3. The
    // 42 in the first event is the seconds part of the first login time.
    const Step steps[] = {
        { "first run ever", FromLocal(2026, 3, 10, 23, 59, 42),
            { 1, 1, 1, true, true, true, true, { "sys.new.user|sys.in.date_42", "sys.at.user|info" } } },
        { "same day again", FromLocal(2026, 3, 10, 23, 59, 50), { 1, 2, 1, false, false, true, true, {} } },
        { "two minutes later, past midnight", FromLocal(2026, 3, 11, 0, 1),
            { 2, 3, 2, true, false, false, true, { "sys.at.user|info" } } },
        { "a gap of days", FromLocal(2026, 3, 18, 9, 0),
            { 3, 4, 9, true, false, false, false, { "sys.at.user|info" } } },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // Set to 4 before each run, so the reset to 0 on a day's first login can be told from a
        // value left alone.
        PlayerDataManager::userdata().SetPaintBackCount(4);
        auto info = Run(step.when);
        const auto& e = step.expect;
        EXPECT_EQ(info->loginDayCount(), e.loginDays);
        EXPECT_EQ(info->loginCount(), e.runs);
        EXPECT_EQ(info->installDayCount, e.installDay);
        EXPECT_EQ(info->isTodayFirstLogin, e.todayFirst);
        EXPECT_EQ(info->isFirstLogin, e.firstEver);
        EXPECT_EQ(info->isFirstDay, e.firstDay);
        EXPECT_EQ(info->isIn7Day, e.in7Days);
        EXPECT_EQ(events, e.events);
        EXPECT_EQ(PlayerDataManager::userdata().PaintBackCount(), e.todayFirst ? 0 : 4);
    }
    // The first login time stays as the first run wrote it, while the last one follows the latest
    // run.
    EXPECT_EQ(PlayerPrefs::GetString("FirstLoginTime"), "2026-03-10 23:59:42");
    EXPECT_EQ(PlayerPrefs::GetString("LastLoginTime"), "2026-03-18 09:00:00");
}

TEST_F(PlayerDataTest, DamagedFirstLoginTimeCountsAsAFirstRun)
{
    Run(FromLocal(2026, 3, 10, 8, 0));
    // No date can be read from this text, so the next run starts the install days again at 1 and
    // sends the new-user event with its own seconds, 7. The login days are kept separately and go
    // on to 2.
    PlayerPrefs::SetString("FirstLoginTime", "10/03/2026 broken");
    auto info = Run(FromLocal(2026, 3, 11, 8, 0, 7));
    EXPECT_TRUE(info->isFirstLogin);
    EXPECT_EQ(info->installDayCount, 1);
    EXPECT_EQ(info->loginDayCount(), 2);
    EXPECT_EQ(events, (std::vector<std::string> { "sys.new.user|sys.in.date_7", "sys.at.user|info" }));
}

TEST_F(PlayerDataTest, NewDayEventsAlreadySeeTheInstallDayCount)
{
    // The tracker freezes its defaults, "duration-active-day" among them, at the run's first event.
    std::vector<int> seen;
    // The callback reads the count at the moment an event is sent. Two entries of 1 show that
    // UpdateLoginTime sets the count before it sends its first event.
    RecordingPlugin::Install(events, [&](const std::string&) { seen.push_back(TimeInfo::Instance().installDayCount); });
    TimeInfo::Clock = [] { return FromLocal(2026, 3, 10, 8, 0); };
    PlayerDataManager::timeInfo().UpdateLoginTime();
    EXPECT_EQ(events, (std::vector<std::string> { "sys.new.user|sys.in.date_0", "sys.at.user|info" }));
    EXPECT_EQ(seen, (std::vector<int> { 1, 1 }));
}

TEST_F(PlayerDataTest, VersionCheckNoticesFreshInstallsAndUpgrades)
{
    struct Case {
        const char* name;
        const char* storedVersion; // nullptr: absent
        const char* storedFirst;
        const char* expectedFirst;
        bool upgrade;
    };
    const Case cases[] = {
        { "fresh install", nullptr, nullptr, "2.0", false },
        { "same version", "2.0", "1.0", "1.0", false },
        { "upgrade", "1.5", "1.0", "1.0", true },
        { "older data without a first version", "1.5", nullptr, "1.5", true },
    };
    engine::Application::SetVersion("2.0");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty store, so a null version in the table really means that
        // the key is absent.
        PlayerPrefs::DeleteAll();
        if (c.storedVersion)
            PlayerPrefs::SetString("app_version", c.storedVersion);
        if (c.storedFirst)
            PlayerPrefs::SetString("firstInstallVersion", c.storedFirst);
        // The checksum and the flag are given known values that an upgrade has to change and the
        // other cases have to leave alone.
        ADSDK::ADVersionSetting::SetConfigMd5("abc123");
        StatusInfo::Instance().DisableLocalAdConfig = false;
        events.clear();

        // The constructor does the whole check: it compares the stored version with the running
        // one, stores the new one and sends the event. Without a stored first version it takes the
        // previous app_version, 1.5 in the last case, or the running version when there is none.
        VersionInfo version(GetEngine());
        EXPECT_EQ(version.FirstInstallVersion(), c.expectedFirst);
        EXPECT_EQ(PlayerPrefs::GetString("firstInstallVersion"), c.expectedFirst);
        EXPECT_EQ(PlayerPrefs::GetString("app_version"), "2.0");
        EXPECT_EQ(StatusInfo::Instance().DisableLocalAdConfig, c.upgrade);
        EXPECT_EQ(ADSDK::ADVersionSetting::GetConfigMd5(), c.upgrade ? "" : "abc123");
        EXPECT_EQ(PlayerPrefs::GetString("adConfigMd5"), c.upgrade ? "" : "abc123");
        EXPECT_EQ(events, c.upgrade ? std::vector<std::string> { "sys.up.user|info" } : std::vector<std::string> {});
    }
}

TEST_F(PlayerDataTest, BannerRecordSplitsAtTheFirstCommaOnly)
{
    auto& user = PlayerDataManager::userdata();
    // The address holds a comma of its own in "256,256"; cutting at the last comma would split it
    // there and spoil both the id and the address.
    user.SetBannerRecId("1042,http://cdn/thumb?size=256,256");
    ASSERT_TRUE(user.BannerPaintBean());
    EXPECT_EQ(user.BannerPaintBean()->imageId, "1042");
    EXPECT_EQ(user.BannerPaintBean()->imagePng, "http://cdn/thumb?size=256,256");
    EXPECT_EQ(user.BannerPaintBean()->text, "Daily Color");

    // The store is changed behind the object's back, so a write by the next call would show.
    PlayerPrefs::SetString("BannerRecId", "changed elsewhere");
    user.SetBannerRecId("1042,http://cdn/thumb?size=256,256"); // unchanged: nothing written
    EXPECT_EQ(PlayerPrefs::GetString("BannerRecId"), "changed elsewhere");

    PlayerPrefs::SetString("BannerRecId", "no-comma");
    // A new object has to read the record from the store, and a record without a comma gives no
    // bean.
    UserData fresh(GetEngine());
    EXPECT_FALSE(fresh.BannerPaintBean());
}

TEST_F(PlayerDataTest, UserDataReadsDefaultsAndWritesThrough)
{
    PlayerPrefs::SetInt("RateUs", 2); // only 1 means yes
    PlayerPrefs::SetString("LastColorImage", "{broken");
    UserData user(GetEngine());
    // Nothing was stored for the hints, so 3 is the built-in default.
    EXPECT_EQ(user.HintCount(), 3);
    EXPECT_FALSE(user.RateUs());
    EXPECT_FALSE(user.LastColorImagBean());

    auto bean = std::make_shared<Logic::Scripts::Home::Base::ImageItemBean>();
    bean->id = "9";
    user.SetLastColorImagBean(bean);
    user.SetHintCount(7);
    // A second object sees only what the setters put in the store, which proves that they write at
    // once.
    UserData again(GetEngine());
    ASSERT_TRUE(again.LastColorImagBean());
    EXPECT_EQ(again.LastColorImagBean()->id, "9");
    EXPECT_EQ(again.HintCount(), 7);
    again.SetLastColorImagBean(nullptr);
    // The default "x" tells a stored empty text from a missing key: clearing the picture writes
    // the empty text.
    EXPECT_EQ(PlayerPrefs::GetString("LastColorImage", "x"), "");
}

TEST_F(PlayerDataTest, ItemClicksWaitForTheListToSettle)
{
    auto& status = PlayerDataManager::statusInfo();
    EXPECT_TRUE(status.CanItemClick());
    // The field is a point in time on the engine's real-time clock, not a duration. Clicks are
    // refused until 0.3 seconds from now, and the 0.4 second step passes that point.
    status.ClickEnableTime = GetEngine().GetRealtimeSinceStartup() + 0.3f;
    EXPECT_FALSE(status.CanItemClick());
    StepSeconds(0.4f);
    EXPECT_TRUE(status.CanItemClick());
    // Dragging blocks clicks by itself, even though the waiting time is over.
    status.Dragging = true;
    EXPECT_FALSE(status.CanItemClick());
}

}

#include "foundation/AppSetting.h"
#include "foundation/AssetBundleManager.h"
#include "services/HonorManager.h"

namespace {

TEST_F(PlayerDataTest, DebugBuildsTickTheLoginHonorOnEveryRun)
{
    auto setting = std::make_shared<Base::AppSetting::AppSetting>();
    setting->debug = true;
    // Has to be in place before the runs, since they are what reads the debug setting, and it is
    // taken out again so that later tests do not run as debug builds.
    Base::AppSetting::AppSetting::SetInstance(setting);
    Run(FromLocal(2026, 3, 10, 8, 0)); // the day's first run ticks once more
    Run(FromLocal(2026, 3, 10, 9, 0));
    Base::AppSetting::AppSetting::SetInstance(nullptr);

    auto& honors = Logic::Scripts::V2::Honor::Logic::HonorManager::Instance();
    ResFramework::AssetBundleManager::Instance()->Init(nullptr);
    honors.LoadHonorConfig();
    // Gives the config a few frames to load before the honor is looked up.
    Step(4);
    ASSERT_TRUE(honors.FindHonorBean("login"));
    // The first run ticks twice, once for being a debug run and once for the new day, and the
    // second run ticks once: 2 + 1 = 3.
    EXPECT_EQ(honors.FindHonorBean("login")->currCount, 3);
}

}
