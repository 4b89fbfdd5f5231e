/*
 * Runs APIManager against a content server started over a small temporary catalogue and checks
 * which URLs and headers go out and which answers come back. Queries answer later through
 * callbacks, so a test steps frames until its answers are in before it reads the server's record
 * of requests. The packaged reply test asks that server nothing: it puts an encrypted reply among
 * the streaming assets, has CopyAssetsCache seed the cache from it and expects the home list from
 * there.
 */
#include "services/APIManager.h"

#include "engine/core/Application.h"
#include "foundation/AppSetting.h"
#include "tests/services/ContentReplyFixture.h"
#include "tests/support/ContentServerProcess.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestFiles.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

using content_reply_fixture::kKeys;
using Logic::Scripts::API::APIManager;
using Logic::Scripts::API::HttpCache;
using nlohmann::json;
using testing_support::ContentServerProcess;
using testing_support::TempFolder;

using testing_support::WriteFile;

namespace {

// The initialiser is positional, so the paths must stay in the order Endpoints declares them. They
// have no leading slash because the server's base address ends with one, and {0} is where the id
// goes: "7" turns the fourth string into api/category/7/paints.
APIManager::Endpoints Paths(const std::string& base)
{
    return { base, "api/category/list", "api/home/list?v=b54pbc1", "api/category/{0}/paints", "api/paint/{0}",
        "api/daily", "api/theme/list", "api/theme/{0}" };
}

}

class APIManagerTest : public testing_support::EngineFixture {
protected:
    APIManagerTest()
    {
        engine::Application::SetIdentifier("com.example.colour");
        engine::Application::SetVersion("2.0.6");
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        // The ids refer to each other: picture 1 belongs to category 7, theme t1 and the daily
        // list, so the queries of the first test have something to find.
        WriteFile(_root.Path() / "catalogue.json", R"({"categories": [{"id": "7", "name": "Trees"}],
            "pictures": [{"id": "1", "category_id": ["7"]}], "home": [{"category": "7", "pictures": ["1"]}],
            "themes": [{"id": "t1", "name": "n", "pictures": ["1"]}], "daily": ["1"]})");
        _server = std::make_unique<ContentServerProcess>(
            _root.Path(), testing_support::WriteServerSettings(_settingsFolder.Path(), kKeys));
    }
    ~APIManagerTest() override { engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer); }


    TempFolder _root;
    TempFolder _settingsFolder;
    // Declared after the folders so that it is destroyed before them: the server object is gone by
    // the time its folders are.
    std::unique_ptr<ContentServerProcess> _server;
};

TEST_F(APIManagerTest, EveryQueryAsksItsUrlWithTheFixedHeaders)
{
    APIManager api(Paths(_server->BaseUrl()), { false, kKeys["decryptAes"] }, HttpCache(DataPath() / "caches"));
    std::vector<std::optional<std::string>> answers;
    auto collect = [&](std::optional<std::string> result) { answers.push_back(result); };
    api.QueryCategoryList(collect);
    api.QueryHomeList(collect);
    api.QueryCategoryItems("7", 2, collect);
    api.QueryDiscoveryThemeList(3, collect);
    api.QueryDiscoveryThemeDetail("t1", collect);
    api.QueryRecommendItems(collect, "", "");
    api.QueryPaintInfo("1", collect);
    ASSERT_TRUE(StepUntil([&] { return answers.size() == 7; }));
    for (const auto& answer : answers)
        EXPECT_TRUE(answer.has_value() && !answer->empty());

    std::vector<std::string> asked;
    for (const auto& request : _server->Requests()) {
        asked.push_back(request["method"].get<std::string>() + " " + request["target"].get<std::string>());
        const json& headers = request["headers"];
        EXPECT_EQ(headers["app"], "com.example.colour");
        EXPECT_EQ(headers["version"], "2.0.6");
        EXPECT_EQ(headers["apiVersion"], "1");
        EXPECT_FALSE(headers.value("LANGUAGE", "").empty());
        EXPECT_TRUE(headers.contains("USE-ACTIVE-DAY"));
        EXPECT_TRUE(headers.contains("DURATION-ACTIVE-DAY"));
        EXPECT_EQ(headers["User-Agent"], "Lumen/2.0.6 (Android; Android 2.0.6; Scale/2.00)");
        EXPECT_EQ(headers["platform"], "Android");
        EXPECT_EQ(headers["CHANNEL"], "android");
    }
    std::sort(asked.begin(), asked.end());
    // Page 2 of the category shows up as page=2, whereas the theme list, asked with 3, has no page
    // in its target. The list is written in sorted order to match the sort above.
    EXPECT_EQ(asked,
        (std::vector<std::string> { "GET /api/category/7/paints?page=2", "GET /api/category/list",
            "GET /api/home/list?v=b54pbc1", "GET /api/paint/1", "GET /api/theme/list", "GET /api/theme/t1",
            "POST /api/daily" }));
    // The queries reach the server in any order; only the daily POST carries a form.
    for (const auto& request : _server->Requests()) {
        if (request["method"] == "GET") {
            EXPECT_EQ(request.value("form", json::object()).size(), 0u) << request["target"];
        }
    }
}

TEST_F(APIManagerTest, SendsTheHeadersInTheirOrder)
{
    std::vector<std::string> names;
    // A header passed in replaces the built-in one of the same name at its old place, so version
    // stays second with the value 9; a new name such as extra goes to the end.
    for (const auto& header : APIManager::GetRequestHeader({ { "version", "9" }, { "extra", "x" } }))
        names.push_back(header.name + (header.name == "version" ? "=" + header.value : ""));
    EXPECT_EQ(names,
        (std::vector<std::string> { "app", "version=9", "apiVersion", "LANGUAGE", "USE-ACTIVE-DAY",
            "DURATION-ACTIVE-DAY", "User-Agent", "platform", "CHANNEL", "extra" }));
}

TEST_F(APIManagerTest, AnIdCannotChangeTheQueryItLandsIn)
{
    APIManager api(Paths(_server->BaseUrl()), { false, kKeys["decryptAes"] }, HttpCache(DataPath() / "caches"));
    bool done = false;
    // The slashes, question mark and equals sign of the id are percent-encoded, so the request
    // stays one path segment after api/paint/ and gains no query of its own.
    api.QueryPaintInfo("1/../../x?y=1", [&](auto) { done = true; });
    ASSERT_TRUE(StepUntil([&] { return done; }));
    EXPECT_EQ(_server->Requests().at(0)["target"], "/api/paint/1%2F..%2F..%2Fx%3Fy%3D1");
}

TEST_F(APIManagerTest, ThePackagedReplyAnswersTheFirstHomeList)
{
    // The shipped settings pick the home list path whose key names the packaged reply.
    const auto& setting = Base::AppSetting::AppSetting::instance();
    // The hash of the full URL is the cache key. It is signed, so the packaged file is named by
    // its absolute value.
    int key = HttpCache::GetHashCode(setting.urlHttpBase + setting.urlHomeList);
    EXPECT_EQ(std::abs(key), std::stoi(APIManager::kPackagedReply));

    TempFolder streaming;
    std::string packaged = content_reply_fixture::EncryptedReply(R"({"status":1,"data":[{"categroy":{"id":"p"}}]})");
    WriteFile(streaming.Path() / "cache/1583810", packaged);
    engine::Application::SetStreamingAssetsPath(streaming.Path());
    // The shipped base address is needed, since the key is hashed from base and path together and
    // another base would miss the seeded entry.
    APIManager api(Paths(setting.urlHttpBase), { false, kKeys["decryptAes"] }, HttpCache(DataPath() / "caches"));
    api.CopyAssetsCache();
    std::optional<std::string> answer;
    bool done = false;
    api.QueryHomeList([&](auto result) {
        answer = result;
        done = true;
    });
    Step();
    ASSERT_TRUE(done) << "answered from the packaged reply a frame later";
    // The answer is the envelope's data member alone, without the status.
    EXPECT_EQ(answer, R"([{"categroy":{"id":"p"}}])");

    api.GetWebRequest().Cache().Write(key, "newer");
    api.CopyAssetsCache();
    EXPECT_EQ(api.GetWebRequest().Cache().Read(key), "newer") << "a cached reply is never replaced";
    api.ClearAllRequests();
}
