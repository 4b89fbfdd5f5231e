// The game's identity as the build's settings give it, read back from what reaches the local
// content server, which also stands in for the tracker and the ad configuration server.
#include "ads/placements/GameAdManager.h"
#include "engine/core/Application.h"
#include "foundation/AppSetting.h"
#include "foundation/Rijndael128AesCryptUtil.h"
#include "host/SystemStandIns.h"
#include "services/APIManager.h"
#include "services/QuellAnalytics.h"
#include "tests/ads/placements/PlacementFixture.h"
#include "tests/services/ContentReplyFixture.h"
#include "tests/support/ContentServerProcess.h"
#include "tests/support/LocaleVariables.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace placements_test;
using Logic::Scripts::API::APIManager;
using Logic::Scripts::API::HttpCache;
using testing_support::ContentServerProcess;
using testing_support::TempFolder;

constexpr const char* kTrackerSecret = "k3y-for-tests-16";

class AppIdentityTest : public PlacementFixture {
protected:
    AppIdentityTest()
        : _version(engine::Application::GetVersion())
        , _identifier(engine::Application::GetIdentifier())
    {
        IADManagerServices::Set(ADManagerImpl::Instance());
        testing_support::WriteFile(_root.Path() / "catalogue.json",
            R"({"categories": [{"id": "7", "name": "Trees"}], "pictures": [{"id": "1", "category_id": ["7"]}]})");
        _server = std::make_unique<ContentServerProcess>(_root.Path(),
            testing_support::WriteServerSettings(_settingsFolder.Path(), content_reply_fixture::kKeys));
        settings = std::make_shared<Base::AppSetting::AppSetting>();
        settings->androidVersion = "3.4.5";
        settings->applicationIdentifier = "org.example.settings.identity";
        // Both addresses lead to the same path, so the test holds whichever of the two the SDK
        // picks. BaseUrl ends in a slash, which makes the path "/adconfig".
        settings->urlIdConfig = settings->urlIdConfigDebug = _server->BaseUrl() + "adconfig";
        settings->quellAnalyzeUrl = _server->BaseUrl() + "track";
        Base::AppSetting::AppSetting::SetInstance(settings);
    }
    ~AppIdentityTest() override
    {
        // This body runs before the members and the base fixture are destroyed, so the saved
        // version and identifier are still there to restore. Both are process-wide: left as
        // published, they would reach later tests in the same process.
        Base::AppSetting::AppSetting::SetInstance(nullptr);
        engine::Application::SetVersion(_version);
        engine::Application::SetIdentifier(_identifier);
    }

    // The first recorded request to `path`; null until one arrives.
    std::optional<nlohmann::json> RequestTo(const std::string& path) const
    {
        for (const auto& request : _server->Requests())
            if (request["path"] == path)
                return request;
        return std::nullopt;
    }
    std::optional<nlohmann::json> WaitForRequestTo(const std::string& path)
    {
        // Assigned inside the condition, so each check asks the server again and the last answer
        // is kept. If the wait runs out it is still empty, which is why callers assert on it
        // before reading.
        std::optional<nlohmann::json> found;
        StepUntil([&] { return (found = RequestTo(path)).has_value(); });
        return found;
    }

    std::string ServerUrl() const { return _server->BaseUrl(); }

    std::shared_ptr<Base::AppSetting::AppSetting> settings;

private:
    const std::string _version;
    const std::string _identifier;
    TempFolder _root;
    TempFolder _settingsFolder;
    // Declared last and so destroyed first, before the two folders the server was started with.
    std::unique_ptr<ContentServerProcess> _server;
};

TEST_F(AppIdentityTest, TheSettingsIdentifierAndVersionReachTheContentServerTheTrackerAndTheAdSdk)
{
    // The common container locale: the device language must read as English, not "c".
    testing_support::LocaleVariables locale(nullptr, nullptr, "C.UTF-8");
    // Has to come before the requests below, which are expected to carry the identity published
    // here.
    settings->PublishApplicationIdentity();

    // The content server's headers.
    APIManager api({ ServerUrl(), "api/category/list", "", "", "", "", "", "" },
        { false, content_reply_fixture::kKeys["decryptAes"] }, HttpCache(DataPath() / "caches"));
    api.QueryCategoryList([](std::optional<std::string>) { });
    auto content = WaitForRequestTo("/api/category/list");
    ASSERT_TRUE(content);
    const auto& headers = (*content)["headers"];
    EXPECT_EQ(headers["app"], "org.example.settings.identity");
    EXPECT_EQ(headers["version"], "3.4.5");
    EXPECT_EQ(headers["LANGUAGE"], "en");
    // The space after the version is part of the match: "Lumen/3.4.50 " would not pass.
    EXPECT_NE(headers["User-Agent"].get<std::string>().find("Lumen/3.4.5 "), std::string::npos);

    // The tracker's encrypted field.
    QAnalyze::QuellAnalytics::Instance().Init(settings->quellAnalyzeUrl, "colour-android", kTrackerSecret);
    QAnalyze::QuellAnalytics::Instance().TrackEvent("Login", "firstLogin", "1");
    auto tracked = WaitForRequestTo("/track");
    ASSERT_TRUE(tracked);
    auto field = (*tracked)["form"].value("ap", std::string());
    auto payload = Base::Util::Crypt::Rijndael128AesCryptUtil::Decrypt(field, kTrackerSecret, kTrackerSecret);
    ASSERT_TRUE(payload);
    // Decrypted text can carry padding after the JSON, so everything behind the last brace is cut:
    // {"a":1} followed by padding keeps its 7 characters. Without any brace, npos + 1 wraps to 0
    // and the parser gets an empty string. Parsing is told not to throw, so bad text comes back
    // discarded and the next line prints the payload.
    auto json = nlohmann::json::parse(payload->substr(0, payload->find_last_of('}') + 1), nullptr, false);
    ASSERT_FALSE(json.is_discarded()) << *payload;
    EXPECT_EQ(json["vl"]["v"], "3.4.5");

    // What the ad SDK is started with, as it tells its configuration server.
    GameAdManager::Init(false, 100, "0");
    auto adConfig = WaitForRequestTo("/adconfig");
    ASSERT_TRUE(adConfig);
    EXPECT_EQ((*adConfig)["headers"]["app"], "org.example.settings.identity");
    EXPECT_EQ((*adConfig)["headers"]["version"], "3.4.5");
}

TEST_F(AppIdentityTest, EmptySettingsLeaveTheApplicationsIdentity)
{
    engine::Application::SetIdentifier("org.example.before");
    engine::Application::SetVersion("0.9");
    Base::AppSetting::AppSetting empty;
    // A new AppSetting may come with a version of its own, so it is cleared here; the identifier
    // is left alone, as the test relies on it starting out empty.
    empty.androidVersion.clear();
    empty.PublishApplicationIdentity();
    EXPECT_EQ(engine::Application::GetIdentifier(), "org.example.before");
    EXPECT_EQ(engine::Application::GetVersion(), "0.9");
}

class ShippedAppSettingTest : public testing_support::EngineFixture { };

TEST_F(ShippedAppSettingTest, NamesTheGamesOwnIdentifierAndVersion)
{
    auto shipped = Base::AppSetting::AppSetting::FindSetting();
    ASSERT_TRUE(shipped);
    EXPECT_FALSE(shipped->applicationIdentifier.empty());
    EXPECT_NE(shipped->applicationIdentifier, "com.example.colour");
    // The version is spelled out, so a change to the shipped setting has to be made here as well.
    EXPECT_EQ(shipped->androidVersion, "2.0.6");
}

}
