/*
 * Records the Java calls made by the native wrappers and compares their text, arguments and order,
 * along with what the host's notification centre and shared folder hold afterwards. The fixture
 * sets up the Java runtime, a fixed locale and an empty LocalUtil before recording starts, so each
 * of its tests begins with no calls recorded. The trigger time test uses no Java and changes the
 * process's time zone instead, which it has to put back itself.
 */
#include "foundation/AndroidNative.h"
#include "engine/java/JavaRuntime.h"
#include "foundation/LocalUtil.h"
#include "foundation/ShareUtil.h"
#include "host/SystemStandIns.h"
#include "tests/support/EngineFixture.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>

using namespace BaseFramework;
using testing::ElementsAre;

namespace {

class AndroidNativeTest : public testing_support::EngineFixture {
protected:
    AndroidNativeTest()
    {
        // The order matters: the reset comes before registration so that it can't undo it, and
        // recording starts last so that the set-up leaves no calls behind.
        engine::JavaRuntime::Get().Reset();
        host::RegisterSystemStandIns();
        host::SetLocaleOverride("zh", "TW");
        // The language is remembered between calls, so one left from an earlier test would hide
        // the request that the locale test expects.
        LocalUtil::ResetForTests();
        engine::JavaRuntime::Get().StartRecording();
    }
    ~AndroidNativeTest() override
    {
        host::SetLocaleOverride("", "");
        engine::JavaRuntime::Get().Reset();
    }
    std::vector<std::string> Calls() { return engine::JavaRuntime::Get().GetRecordedCallTexts(); }
};

TEST_F(AndroidNativeTest, NotificationCallsCarryTheirArgumentsInOrder)
{
    AndroidNative::Notification::Init("com.example.colour.PlayerActivity");
    AndroidNative::Notification::Set(1700000000000LL, 86400000LL, "T||", "B|C|A", "dailyNotification", 0);
    AndroidNative::Notification::Clean();
    auto calls = Calls();
    // Three wrapper calls give four entries, because Init first reads the current activity. The
    // assertion ends the test before a shorter list could be indexed.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], "org.engine.player.PlayerActivity.currentActivity");
    // Only the start and end are compared; the activity object between them has no text the test
    // could fix.
    EXPECT_THAT(calls[1], testing::StartsWith("com.kestrel.util.NotificationUtil.initContextInfo("));
    EXPECT_THAT(calls[1], testing::EndsWith(", \"com.example.colour.PlayerActivity\")"));
    EXPECT_EQ(calls[2],
        "com.kestrel.util.NotificationUtil.setNotificationRepeating(1700000000000L, 86400000L, \"T||\", \"B|C|A\", "
        "\"dailyNotification\", 0)");
    EXPECT_EQ(calls[3], "com.kestrel.util.NotificationUtil.cancelNotification()");
    // The reminder set above was removed again by Clean.
    EXPECT_TRUE(host::NotificationCentre::Get().GetScheduled().empty());
}

TEST_F(AndroidNativeTest, LocaleIsAskedOnceAndCountryEveryTime)
{
    EXPECT_EQ(LocalUtil::GetLanguage("en"), "zh");
    EXPECT_EQ(LocalUtil::GetLanguage("en"), "zh");
    EXPECT_EQ(LocalUtil::GetCountry("us"), "TW");
    // Changing the locale halfway shows that the country is not remembered: the second request
    // sees the new answer.
    host::SetLocaleOverride("zh", "");
    EXPECT_EQ(LocalUtil::GetCountry("us"), "us") << "an empty answer gives the default";
    EXPECT_THAT(Calls(),
        ElementsAre("com.kestrel.util.LocaleUtil.getLanguage()", "com.kestrel.util.LocaleUtil.getCountry()",
            "com.kestrel.util.LocaleUtil.getCountry()"));
}

TEST_F(AndroidNativeTest, EmptyAssetNameMakesNoCall)
{
    EXPECT_FALSE(AndroidNative::AssetBundleUtil::ReadAllBytes("").has_value());
    // Not even the current activity is read, so the check comes before any Java access.
    EXPECT_TRUE(Calls().empty());
}

TEST_F(AndroidNativeTest, ShareTextJoinsTextAndUrlWithoutSeparator)
{
    EXPECT_TRUE(Base::Native::NativeShare::ShareUtil::ShareText("see", "x", "", "", ""));
    auto calls = Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_THAT(calls[1], testing::EndsWith(", \"seex\", \"\", \"\", \"\")"));
}

TEST_F(AndroidNativeTest, ShareImageCopiesIntoTheSharedFolder)
{
    auto image = DataPath() / "temp.png";
    // The unnamed stream closes at the end of this statement, so the file is complete before it is
    // shared.
    std::ofstream(image) << "png";
    EXPECT_TRUE(Base::Native::NativeShare::ShareUtil::ShareImage(image.string(), "", "", "", ""));
    EXPECT_TRUE(std::filesystem::exists(host::SharedFolder() / "temp.png"));
    EXPECT_FALSE(
        Base::Native::NativeShare::ShareUtil::ShareImage((DataPath() / "missing.png").string(), "", "", "", ""));
}

TEST(NotificationTriggerTest, FirstTriggerIsTomorrowWhateverTheTimeToday)
{
    // Fixed zone without daylight saving, so the expectation is plain arithmetic.
    const char* previous = std::getenv("TZ");
    // Copied because setenv may invalidate the text that getenv returned.
    std::string saved = previous ? previous : "";
    setenv("TZ", "Asia/Tokyo", 1);
    tzset();
    // 2026-03-10 01:00 UTC is 10:00 in Tokyo; 03:00 UTC is 12:00.
    const std::int64_t tenOClock = 1773104400000LL, noon = tenOClock + 2 * 3600000LL;
    const std::int64_t tomorrow1140 = 1773196800000LL; // 2026-03-11 11:40 JST
    const std::int64_t tomorrow1900 = 1773223200000LL;
    // 10:00 is before 11:40 and noon is after it. Picking the next 11:40 would give today for the
    // first and tomorrow for the second; both must give tomorrow.
    for (auto now : { tenOClock, noon }) {
        EXPECT_EQ(AndroidNative::Notification::TriggerAtMillis(now, 1, 11, 40), tomorrow1140);
        EXPECT_EQ(AndroidNative::Notification::TriggerAtMillis(now, 1, 19, 0), tomorrow1900);
    }
    // The pointer is only tested for null here. An unset zone must be unset again, as an empty TZ
    // means something else to the C library.
    if (previous)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

}

#include "foundation/Localization.h"
#include "foundation/NotificationUtil.h"

namespace {

class DailyNotificationTest : public AndroidNativeTest { };

TEST_F(DailyNotificationTest, BothRemindersGetTheRotatedTexts)
{
    auto& table = *BaseFramework::Localization::Instance();
    table.ResetForTests();
    table.Init("notif_content,A|B|C\nnotif_title,T", "en");
    // Starting at index 1 when there are three parts turns A|B|C into B|C|A, so the expected text
    // doesn't depend on chance.
    NotificationUtil::SetStartPicker([](int count) { return count == 3 ? 1 : 0; });
    NotificationUtil::SetNotification();
    // The picker and the table outlive the test, so they are put back before the assertions, any
    // of which could end it early.
    NotificationUtil::SetStartPicker(nullptr);
    table.ResetForTests();

    auto calls = engine::JavaRuntime::Get().GetRecordedCalls();
    ASSERT_EQ(calls.size(), 3u);
    // Cancelling has to come first, or it would remove the reminders just set.
    EXPECT_EQ(calls[0].member, "cancelNotification");
    for (int i : { 1, 2 }) {
        ASSERT_EQ(calls[i].member, "setNotificationRepeating");
        EXPECT_EQ(calls[i].args[1].AsLong(), 86400000LL);
        EXPECT_EQ(calls[i].args[2].AsString(), "T||");
        EXPECT_EQ(calls[i].args[3].AsString(), "B|C|A");
        EXPECT_EQ(calls[i].args[4].AsString(), "dailyNotification");
        EXPECT_EQ(calls[i].args[5].AsInt(), 0);
    }
    // 19:00 is 1140 minutes into the day and 11:40 is 700, so the two lie 440 minutes apart
    // whatever the current time is.
    EXPECT_EQ(calls[2].args[0].AsLong() - calls[1].args[0].AsLong(), (19 * 60 - (11 * 60 + 40)) * 60000LL);
    EXPECT_EQ(host::NotificationCentre::Get().GetScheduled().size(), 2u);
}

TEST_F(DailyNotificationTest, MissingTableUsesTheDefaults)
{
    BaseFramework::Localization::Instance()->ResetForTests();
    NotificationUtil::SetNotification();
    auto scheduled = host::NotificationCentre::Get().GetScheduled();
    ASSERT_EQ(scheduled.size(), 2u);
    // The apostrophe here and the tilde below are not ASCII and are compared byte for byte.
    EXPECT_EQ(scheduled[0].title, "Let’s relax!");
    EXPECT_EQ(scheduled[0].text, "Bring color to your day～");
}

}
