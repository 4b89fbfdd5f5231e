#include "engine/core/Debug.h"
#include "engine/java/JavaClass.h"
#include "engine/java/JavaRuntime.h"
#include "host/SystemStandIns.h"
#include "tests/support/EngineFixture.h"

#include <gmock/gmock.h>

namespace {

class StorePageTest : public testing_support::EngineFixture {
protected:
    StorePageTest()
    {
        engine::JavaRuntime::Get().Reset();
        host::RegisterSystemStandIns();
        host::StorePage::Get().Clear();
        host::PrivacyPage::Get().Clear();
    }
    ~StorePageTest() override { engine::JavaRuntime::Get().Reset(); }
};

TEST_F(StorePageTest, KeepsEachAppPageOpenedAndRefusesOtherArguments)
{
    engine::JavaClass store("cobalt.vy.utils.StoreHelper");
    store.CallStatic("launchAppDetail", engine::GetJavaCurrentActivity(), "com.example.colour");
    engine::LogCapture log;
    store.CallStatic("launchAppDetail", "com.example.other");
    EXPECT_TRUE(log.Contains("StoreHelper.launchAppDetail(Activity, String) called with other arguments"))
        << log.Text();
    store.CallStatic("launchAppDetail", engine::GetJavaCurrentActivity(), "com.example.colour");
    // The same app opened twice is kept twice, and the refused com.example.other between them
    // leaves no entry.
    EXPECT_THAT(host::StorePage::Get().GetOpened(), testing::ElementsAre("com.example.colour", "com.example.colour"));
}

TEST_F(StorePageTest, KeepsThePrivacyPageAskedFor)
{
    engine::JavaClass privacy("cobalt.vy.agreement.PrivacyActivity");
    privacy.CallStatic("startActivity", engine::GetJavaCurrentActivity(), "privacy.html");
    engine::LogCapture log;
    privacy.CallStatic("startActivity", "privacy.html");
    EXPECT_TRUE(log.Contains("PrivacyActivity.startActivity(Activity, String) called with other arguments"))
        << log.Text();
    EXPECT_THAT(host::PrivacyPage::Get().GetOpened(), testing::ElementsAre("privacy.html"));
    EXPECT_TRUE(host::StorePage::Get().GetOpened().empty());
}

}
