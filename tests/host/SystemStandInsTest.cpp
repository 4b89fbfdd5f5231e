#include "host/SystemStandIns.h"
#include "engine/core/Debug.h"
#include "engine/java/JavaClass.h"
#include "engine/java/JavaRuntime.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LocaleVariables.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(LocaleNameTest, SplitsLanguageAndCountry)
{
    struct Case {
        const char* name;
        const char* language;
        const char* country;
    };
    // Either _ or - separates the parts, a suffix starting at . or @ is dropped, and the country
    // comes back in capitals: pt-br gives pt and BR.
    const Case cases[] = {
        { "zh_TW.UTF-8", "zh", "TW" },
        { "en_US", "en", "US" },
        { "pt-br", "pt", "BR" },
        { "de", "de", "" },
        { "sr_RS@latin", "sr", "RS" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto parts = host::ParseLocaleName(c.name);
        EXPECT_EQ(parts.language, c.language);
        EXPECT_EQ(parts.country, c.country);
    }
}

class SystemStandInsTest : public testing_support::EngineFixture {
protected:
    SystemStandInsTest()
    {
        engine::JavaRuntime::Get().Reset();
        host::RegisterSystemStandIns();
    }
    ~SystemStandInsTest() override { engine::JavaRuntime::Get().Reset(); }
};

TEST_F(SystemStandInsTest, NotificationsAreKeptAndPersisted)
{
    engine::JavaClass notifications("com.kestrel.util.NotificationUtil");
    notifications.CallStatic("cancelNotification");
    for (int hour : { 11, 19 })
        notifications.CallStatic("setNotificationRepeating", std::int64_t { hour * 3600000LL },
            std::int64_t { 86400000LL }, "title", "text", "dailyNotification", 0);
    auto scheduled = host::NotificationCentre::Get().GetScheduled();
    ASSERT_EQ(scheduled.size(), 2u) << "two notifications with one loop key are both kept";
    std::ifstream saved(DataPath() / "notifications.json");
    std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"triggerAtMillis\": 68400000"), std::string::npos);

    // A call with the wrong argument types is refused, not half-applied.
    engine::LogCapture capture;
    // Plain int times are what makes this call mismatch.
    notifications.CallStatic("setNotificationRepeating", 1, 2, "title", "text", "key", 0);
    EXPECT_EQ(host::NotificationCentre::Get().GetScheduled().size(), 2u);
    EXPECT_TRUE(capture.Contains("other arguments"));
}

TEST_F(SystemStandInsTest, TheDeviceLanguageComesFromTheProcessLocaleAndTheCLocaleIsEnglish)
{
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        const char* language;
        const char* country;
    };
    const Case cases[] = {
        { nullptr, nullptr, "C.UTF-8", "en", "US" },
        { nullptr, nullptr, "C", "en", "US" },
        { nullptr, nullptr, "POSIX", "en", "US" },
        { nullptr, nullptr, "C.utf8", "en", "US" },
        { nullptr, nullptr, nullptr, "en", "US" },
        { "", "", "", "en", "US" },
        { nullptr, nullptr, "de_DE.UTF-8", "de", "DE" },
        { "C.UTF-8", nullptr, "fr_CA.UTF-8", "fr", "CA" },
        { "pt_BR.UTF-8", "C", "de_DE.UTF-8", "pt", "BR" },
        { nullptr, "ja_JP.UTF-8", "C.UTF-8", "ja", "JP" },
    };
    engine::JavaClass locale("com.kestrel.util.LocaleUtil");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("LC_ALL=") + (c.all ? c.all : "-") + " LC_MESSAGES=" + (c.messages ? c.messages : "-")
            + " LANG=" + (c.lang ? c.lang : "-"));
        testing_support::LocaleVariables variables(c.all, c.messages, c.lang);
        EXPECT_EQ(locale.CallStatic<std::string>("getLanguage"), c.language);
        EXPECT_EQ(locale.CallStatic<std::string>("getCountry"), c.country);
    }
}

TEST_F(SystemStandInsTest, PackagedBytesStayInsideTheAssets)
{
    engine::JavaClass util("com.kestrel.util.AssetBundleUtil");
    engine::LogCapture capture;
    EXPECT_TRUE(util.CallStatic<std::vector<std::uint8_t>>("loadBytes", "../../etc/passwd").empty());
    EXPECT_TRUE(capture.Contains("outside the packaged assets"));
}

}
