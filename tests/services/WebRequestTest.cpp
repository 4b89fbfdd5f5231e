#include "services/WebRequest.h"

#include "engine/gfx/Image.h"
#include "engine/gfx/Texture2D.h"
#include "services/SpriteCacheManager.h"
#include "tests/services/ContentReplyFixture.h"
#include "tests/support/ContentServerProcess.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestFiles.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

using content_reply_fixture::EncryptedReply;
using content_reply_fixture::kKeys;
using Logic::Scripts::API::HttpCache;
using Logic::Scripts::API::WebRequest;
using nlohmann::json;
using testing_support::ContentServerProcess;
using testing_support::TempFolder;

using testing_support::WriteFile;

namespace {

// Long enough to count as useful: the table below expects this list to be cached, but not a bare
// "[]".
const std::string kHomeData = R"([{"categroy":{"id":"7"},"paintList":[]}])";

WebRequest::Settings Settings(bool debug = false) { return { debug, kKeys["decryptAes"] }; }

}

TEST(WebRequestParseTest, UnwrapsRepliesAndCachesOnlyUsefulOnes)
{
    // The data goes in as raw JSON, so a text has to bring its own quotes.
    auto envelope = [](const std::string& data, int status = 1) {
        return R"({"status":)" + std::to_string(status) + R"(,"msg":"m","data":)" + data + "}";
    };
    struct Case {
        const char* what;
        std::string raw;
        bool decrypt;
        bool unescape;
        std::optional<std::string> result;
        bool cached;
    };
    // Two kinds of failure are kept apart: a reply that cannot be used gives an empty text, and no
    // reply at all gives no value. Neither is cached, so a bad reply does not become a later
    // answer.
    const Case cases[] = {
        { "plain, unescaped", R"({"status":1,"data":[{"name":"B\u00e4ume"}]})", false, true,
            std::string(R"([{"name":"Bäume"}])"), true },
        { "encrypted with NUL padding", EncryptedReply(envelope(kHomeData)), true, false, kHomeData, true },
        { "a text member gives its bare text", EncryptedReply(envelope(R"("hello world!")")), true, false,
            std::string("hello world!"), true },
        { "short data is delivered, not cached", EncryptedReply(envelope("[]")), true, false, std::string("[]"),
            false },
        { "status other than 1", EncryptedReply(envelope(kHomeData, 0)), true, false, std::string(), false },
        { "wrong key", EncryptedReply(envelope(kHomeData), "0000000000000000"), true, false, std::string(), false },
        { "not encrypted at all", envelope(kHomeData), true, false, std::string(), false },
        { "garbage", "<html>502</html>", false, false, std::string(), false },
        { "broken escape", R"({"status":1,"data":"\q"})", false, true, std::string(), false },
        { "no reply", "", true, false, std::nullopt, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own folder, because they share the key 77 and would otherwise find
        // the file of an earlier case.
        TempFolder folder;
        WebRequest request(Settings(), HttpCache(folder.Path()));
        EXPECT_EQ(request.ParseResult(77, "u", c.raw, c.decrypt, c.unescape), c.result);
        // An encrypted reply stays encrypted in the file, so reading it back has to go through the
        // same decryption.
        EXPECT_EQ(request.Cache().Read(77), c.cached ? std::optional<std::string>(c.raw) : std::nullopt)
            << "the raw reply is cached as received";
    }
}

class WebRequestTest : public testing_support::EngineFixture {
protected:
    WebRequestTest()
    {
        // The served files are written before the server process starts.
        WriteFile(_root.Path() / "catalogue.json", R"({
            "categories": [{"id": "7", "name": "Trees"}],
            "pictures": [{"id": "1", "category_id": ["7"]}],
            "home": [{"category": "7", "pictures": ["1"]}], "daily": ["1"]})");
        engine::Image image;
        image.width = 4;
        image.height = 2;
        // Eight pixels fill the 4 by 2 image; the thumbnail test recognises the picture by its
        // width of 4.
        image.pixels.assign(8, engine::Color32 { 10, 20, 30, 255 });
        auto png = engine::EncodePng(image);
        WriteFile(_root.Path() / "pictures/1/thumb.png", std::string(png.begin(), png.end()));
        _server = std::make_unique<ContentServerProcess>(
            _root.Path(), testing_support::WriteServerSettings(_settingsFolder.Path(), kKeys));
    }

    std::string Url(const std::string& path) const { return _server->BaseUrl() + path; }


    TempFolder _root;
    TempFolder _settingsFolder;
    // Declared after the folders, so it is destroyed first and the server is gone before the
    // folders it serves.
    std::unique_ptr<ContentServerProcess> _server;
};

TEST_F(WebRequestTest, CacheFirstAnswersOnceFromTheFileAndRefreshesIt)
{
    WebRequest client(Settings());
    std::string url = Url("api/home/list?v=1");
    // The cache file is found by a hash of the whole address, query included, so the test can
    // plant a file for exactly this request.
    int key = HttpCache::GetHashCode(url);
    // The id "old" does not occur in the server's catalogue, so it marks an answer that came from
    // the file.
    std::string stale = EncryptedReply(R"({"status":1,"data":[{"categroy":{"id":"old"}}]})");
    ASSERT_TRUE(client.Cache().Write(key, stale));

    std::vector<std::optional<std::string>> answers;
    // The first flag asks for the cached answer first; the tests that pass false there go to the
    // network before the file.
    EXPECT_EQ(client.Get(url, true, true, false, [&](auto result) { answers.push_back(result); }, {}), key);
    EXPECT_TRUE(answers.empty()) << "the cached answer comes a frame later";
    Step();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], R"([{"categroy":{"id":"old"}}])");

    // The refresh gives no callback, so the changed file is the only sign that the network reply
    // has arrived.
    ASSERT_TRUE(StepUntil([&] { return client.Cache().Read(key) != stale; }));
    EXPECT_EQ(answers.size(), 1u) << "the network reply only refreshes the file";
    EXPECT_EQ(client.ParseResult(key, url, *client.Cache().Read(key), true, false).value_or("").find("\"old\""),
        std::string::npos);
    EXPECT_EQ(_server->Requests().size(), 1u);
}

// A cached reply that does not read answers nothing more: it is set aside, the packaged reply
// stands in where there is one, and the server's next good reply takes its place.
TEST_F(WebRequestTest, ADamagedCachedReplyIsSetAsideAndTheNextGoodReplyTakesItsPlace)
{
    const std::string url = Url("api/home/list?v=1");
    const int key = HttpCache::GetHashCode(url);
    const std::string good = EncryptedReply(R"({"status":1,"data":[{"categroy":{"id":"old"}}]})");
    const std::string packaged = EncryptedReply(R"({"status":1,"data":[{"categroy":{"id":"packaged"}}]})");
    const std::string damages[] = { "<html>502</html>", good.substr(0, good.size() / 2),
        EncryptedReply(R"({"status":1,"data":[{"categroy":{"id":"old"}}]})", "0000000000000000"),
        EncryptedReply(R"({"status":0,"data":[{"categroy":{"id":"old"}}]})") };
    struct Case {
        const char* what;
        bool cacheFirst, debug, withPackaged, online;
        const char* answerHas; // a text the answer holds; nullptr: no answer at all
    };
    const Case cases[] = {
        { "home list, packaged reply", true, false, true, true, "\"packaged\"" },
        { "home list, no packaged reply", true, false, false, true, "\"7\"" },
        { "home list offline, no packaged reply", true, false, false, false, nullptr },
        { "debug build", false, true, false, true, "\"7\"" },
        { "another query offline, packaged reply", false, false, true, false, "\"packaged\"" },
        { "another query offline", false, false, false, false, nullptr },
    };
    for (const auto& c : cases) {
        for (const auto& damage : damages) {
            SCOPED_TRACE(std::string(c.what) + " / " + damage.substr(0, 16));
            TempFolder cache;
            auto settings = Settings(c.debug);
            if (c.withPackaged)
                settings.packagedReply = [&](int asked) { return asked == key ? std::optional(packaged) : std::nullopt; };
            WebRequest client(settings, HttpCache(cache.Path()));
            ASSERT_TRUE(client.Cache().Write(key, damage));
            _server->SetFaults(c.online ? json::object() : json({ { "failPrefix", "/api/" } }));
            std::vector<std::optional<std::string>> answers;
            client.Get(url, c.cacheFirst, true, false, [&](auto result) { answers.push_back(result); }, {});
            ASSERT_TRUE(StepUntil([&] { return !answers.empty(); }));
            EXPECT_TRUE(std::filesystem::exists(cache.Path() / (client.Cache().GetCacheFile(key).filename().string()
                + ".damaged"))) << "set aside";
            if (c.answerHas)
                EXPECT_NE(answers[0].value_or("").find(c.answerHas), std::string::npos) << answers[0].value_or("(none)");
            else
                EXPECT_EQ(answers[0], std::nullopt);
            if (!c.online)
                continue;
            // The server's reply is in the file now, and the next start reads it.
            ASSERT_TRUE(StepUntil([&] {
                auto now = client.Cache().Read(key);
                return now && client.ParseResult(key, url, *now, true, false).value_or("").find("\"7\"") != std::string::npos;
            }));
            EXPECT_EQ(answers.size(), 1u) << "answered once";
        }
    }
    _server->SetFaults(json::object());
}

TEST_F(WebRequestTest, SendsTheHeadersAndFormFieldsGiven)
{
    WebRequest client(Settings());
    std::optional<std::string> answer;
    bool done = false;
    client.Post(Url("api/daily"), true, false,
        [&](auto result) {
            answer = result;
            done = true;
        },
        { { "use.paint", "" }, { "fav.paint", "" } }, { { "app", "com.example" }, { "apiVersion", "1" } });
    ASSERT_TRUE(StepUntil([&] { return done; }));
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(json::parse(*answer)[0]["id"], "1");
    json requests = _server->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["method"], "POST");
    // Fields with an empty value still have to reach the server.
    EXPECT_EQ(requests[0]["form"], json({ { "use.paint", "" }, { "fav.paint", "" } }));
    EXPECT_EQ(requests[0]["headers"]["app"], "com.example");
    EXPECT_EQ(requests[0]["headers"]["apiVersion"], "1");
}

TEST_F(WebRequestTest, FallsBackToTheCacheWhenTheServerFails)
{
    WebRequest client(Settings());
    std::string url = Url("api/category/7/paints?page=1");
    int key = HttpCache::GetHashCode(url);
    auto fetch = [&] {
        // The outer optional tells whether the callback has run, the inner one is its answer. With
        // a single optional, a request that ended without a result would look like one still
        // waiting.
        std::optional<std::optional<std::string>> answer;
        client.Get(url, false, true, false, [&](auto result) { answer = result; }, {});
        EXPECT_TRUE(StepUntil([&] { return answer.has_value(); }));
        // A timeout also ends up as no value here, so the expectation above is what tells it from
        // a real empty answer.
        return answer.value_or(std::nullopt);
    };
    _server->SetFaults({ { "failPrefix", "/api/" } });
    EXPECT_EQ(fetch(), std::nullopt) << "no reply and no cache file";

    std::string cached = EncryptedReply(R"({"status":1,"data":[{"id":"cached-one"}]})");
    client.Cache().Write(key, cached);
    EXPECT_EQ(fetch(), R"([{"id":"cached-one"}])");
    // Until now the server answered with an error; from here nothing answers at all, and the same
    // file has to serve both cases.
    _server->Stop();
    EXPECT_EQ(fetch(), R"([{"id":"cached-one"}])") << "offline too";
}

TEST_F(WebRequestTest, DebugBuildsAnswerFromTheCacheAlone)
{
    WebRequest client(Settings(true));
    std::string url = Url("api/theme/list");
    client.Cache().Write(HttpCache::GetHashCode(url), EncryptedReply(R"({"status":1,"data":[{"id":"t9"}]})"));
    std::optional<std::string> answer;
    // Cache first is not asked for, so it is the debug setting that makes the answer come from the
    // file.
    client.Get(url, false, true, false, [&](auto result) { answer = result; }, {});
    Step();
    EXPECT_EQ(answer, R"([{"id":"t9"}])");
    // A few more frames give a stray background refresh the chance to show up in the server's
    // list.
    Step(5);
    EXPECT_TRUE(_server->Requests().empty());
}

TEST_F(WebRequestTest, AReplacedRequestStaysCancellableAfterTheOlderOneCompletes)
{
    WebRequest client(Settings());
    std::string url = Url("api/theme/list");
    // Timing of this test: the first reply is due at about 600 ms and the second request leaves at
    // about 300 ms, so its reply is due at about 900 ms. That leaves some 300 ms in which only the
    // newer request is running.
    _server->SetFaults({ { "delayMs", 600 } });
    int answers = 0;
    int key = client.Get(url, false, true, false, [&](auto) { ++answers; }, {});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The same address gives the same key, so this request takes over the first one's entry. When
    // the older one completes, it must not remove an entry that is no longer its own.
    client.Get(url, false, true, false, [&](auto) { ++answers; }, {});
    ASSERT_TRUE(StepUntil([&] { return answers == 1; }));
    EXPECT_FALSE(client.ClearRequest(-1)) << "-1 is the key of no request, not a wildcard";
    EXPECT_TRUE(client.ClearRequest(key)) << "the newer request is still registered";
    // Clearing a request does not silence it: its callback still runs and brings the count to 2.
    EXPECT_TRUE(StepUntil([&] { return answers == 2; }));
    EXPECT_FALSE(client.ClearRequest(key));
    EXPECT_FALSE(client.ClearAllRequests()) << "nothing left running";
}

TEST_F(WebRequestTest, ThumbnailsComeFromTheNetworkThenTheFileThenMemory)
{
    WebRequest client(Settings());
    std::string url = Url("thumb/1.png?v=2");
    std::vector<int> keys;
    std::vector<std::shared_ptr<engine::Texture2D>> textures;
    auto fetch = [&] {
        // The number of textures serves as the signal, since a failed download also adds an entry,
        // a null one.
        size_t before = textures.size();
        client.DownloadPngImage(
            url, 512, [&](int key) { keys.push_back(key); },
            [&](int, std::shared_ptr<engine::Texture2D> texture) { textures.push_back(texture); });
        EXPECT_TRUE(StepUntil([&] { return textures.size() > before; }));
    };
    fetch();
    // The key is made from the address with the resize parameter, so each size of a picture has
    // its own cache entry.
    int key = HttpCache::GetHashCode(url + "&x-oss-process=image/resize,l_512");
    EXPECT_EQ(keys.back(), key) << "a URL with a query takes the resize parameter after '&'";
    ASSERT_NE(textures.back(), nullptr);
    EXPECT_EQ(textures.back()->GetWidth(), 4);
    EXPECT_EQ(Logic::Scripts::Manger::SpriteCacheManager::Instance()->GetTexture(key), nullptr)
        << "a download is not kept in memory";
    // The callback may come before the file is written; without this wait the second fetch could
    // go to the network again.
    ASSERT_TRUE(StepUntil([&] { return client.Cache().HasFile(key); }));

    fetch();
    EXPECT_EQ(_server->Requests().size(), 1u) << "the second comes from the file";
    // Loading from the file, unlike the download, does put the texture in memory, which the next
    // call relies on.
    EXPECT_NE(Logic::Scripts::Manger::SpriteCacheManager::Instance()->GetTexture(key), nullptr);

    size_t before = textures.size();
    // No frame is stepped between the call and the check, so the callback has to run before the
    // call returns. The key callback may be left out.
    client.DownloadPngImage(url, 512, nullptr, [&](int, auto texture) { textures.push_back(texture); });
    EXPECT_EQ(textures.size(), before + 1) << "a memory hit answers at once";
    Logic::Scripts::Manger::SpriteCacheManager::Instance()->RemoveSprite(key);

    std::vector<int> emptyKeys;
    client.DownloadPngImage(
        "", 512, [&](int k) { emptyKeys.push_back(k); },
        [&](int k, auto texture) { emptyKeys.push_back(texture ? 0 : k); });
    // An empty address is answered at once: both callbacks get the key -1, and the texture is
    // null, as a real one would have recorded 0.
    EXPECT_EQ(emptyKeys, (std::vector<int> { -1, -1 }));
}

TEST_F(WebRequestTest, AThumbnailAddressOtherThanHttpOrHttpsIsRefused)
{
    // A real picture on disk: a reply naming it must still not get it shown.
    auto local = DataPath() / "private.png";
    engine::Texture2D picture(2, 2);
    auto png = picture.EncodeToPNG();
    testing_support::WriteFile(local, std::string(png.begin(), png.end()));
    WebRequest client(Settings());
    for (const std::string& url : { "file://" + local.string(), local.string(), std::string("ftp://127.0.0.1/1.png") }) {
        SCOPED_TRACE(url);
        std::vector<int> answers;
        client.DownloadPngImage(
            url, 0, [&](int k) { answers.push_back(k); }, [&](int k, auto texture) { answers.push_back(texture ? 0 : k); });
        EXPECT_EQ(answers, (std::vector<int> { -1, -1 })) << "answered at once, with no texture";
    }
}

TEST_F(WebRequestTest, ACachedThumbnailThatDoesNotDecodeIsSetAsideAndDownloadedAgain)
{
    WebRequest client(Settings());
    std::string url = Url("thumb/1.png");
    int key = HttpCache::GetHashCode(url);
    ASSERT_TRUE(client.Cache().Write(key, "\x89PNG cut short"));
    std::shared_ptr<engine::Texture2D> texture;
    bool answered = false;
    client.DownloadPngImage(url, 0, nullptr, [&](int, auto result) {
        texture = result;
        answered = true;
    });
    ASSERT_TRUE(StepUntil([&] { return answered; }));
    ASSERT_NE(texture, nullptr) << "the thumbnail shows";
    EXPECT_EQ(texture->GetWidth(), 4);
    EXPECT_EQ(_server->Requests().size(), 1u);
    auto aside = client.Cache().GetCacheFile(key);
    aside += ".damaged";
    EXPECT_TRUE(std::filesystem::exists(aside));
    ASSERT_TRUE(StepUntil([&] {
        auto bytes = client.Cache().Read(key);
        return bytes && engine::DecodePng(std::vector<std::uint8_t>(bytes->begin(), bytes->end())).has_value();
    })) << "the file holds the new download";
    Logic::Scripts::Manger::SpriteCacheManager::Instance()->RemoveSprite(key);
}

TEST_F(WebRequestTest, AFailedLocalLoadIsNotRemembered)
{
    WebRequest client(Settings());
    auto path = DataPath() / "missing.png";
    std::vector<std::shared_ptr<engine::Texture2D>> results;
    // The file does not exist yet. The null result still reaches the callback but must not be
    // stored under the key, or the second load would be answered with it.
    client.LoadLocalImage(path.string(), 4242, [&](int, auto texture) { results.push_back(texture); });
    ASSERT_TRUE(StepUntil([&] { return results.size() == 1; }));
    EXPECT_EQ(results[0], nullptr);
    EXPECT_EQ(Logic::Scripts::Manger::SpriteCacheManager::Instance()->GetTexture(4242), nullptr);

    engine::Image image;
    image.width = image.height = 1;
    image.pixels = { engine::Color32 { 1, 2, 3, 255 } };
    auto png = engine::EncodePng(image);
    WriteFile(path, std::string(png.begin(), png.end()));
    client.LoadLocalImage(path.string(), 4242, [&](int, auto texture) { results.push_back(texture); });
    ASSERT_TRUE(StepUntil([&] { return results.size() == 2; }));
    EXPECT_NE(results[1], nullptr) << "the file is read again once it exists";
    Logic::Scripts::Manger::SpriteCacheManager::Instance()->RemoveSprite(4242);
}

TEST(SpriteCacheManagerTest, DropsTheTextureStoredFirst)
{
    auto& cache = *Logic::Scripts::Manger::SpriteCacheManager::Instance();
    auto texture = engine::Texture2D::Create(1, 1);
    // The keys 1000 to 1049 fill the cache with 50 entries, so storing 1050 pushes out the oldest,
    // 1000.
    for (int key = 1000; key < 1050; ++key)
        cache.Cache(key, texture);
    ASSERT_NE(cache.GetTexture(1000), nullptr); // read it: a read does not renew it
    cache.Cache(1050, texture);
    EXPECT_EQ(cache.GetTexture(1000), nullptr);
    EXPECT_NE(cache.GetTexture(1001), nullptr);
    // Storing a key again moves it to the end of the order, so 1002 is now the oldest and gives
    // way to 1051.
    cache.Cache(1001, texture); // stored again: now the newest
    cache.Cache(1051, texture);
    EXPECT_NE(cache.GetTexture(1001), nullptr);
    EXPECT_EQ(cache.GetTexture(1002), nullptr);
    // The cache outlives the test, so the whole range is removed, including keys that were already
    // dropped.
    for (int key = 1000; key <= 1051; ++key)
        cache.RemoveSprite(key);
}
