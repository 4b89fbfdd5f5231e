#include "tests/support/ContentStub.h"

#include "engine/core/Application.h"
#include "engine/gfx/Texture2D.h"
#include "foundation/AppSetting.h"
#include "services/APIManager.h"
#include "tests/services/ContentReplyFixture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LocalServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

namespace testing_support {

namespace {

struct Reply {
    std::string body;
    int status = 200;
    std::string contentType = "application/json";
};

class StubServer {
public:
    StubServer()
    {
        auto handler
            = [this](const httplib::Request& request, httplib::Response& response) { Answer(request.path, response); };
        _server.Server().Get(".*", handler);
        _server.Server().Post(".*", handler);
        _server.Start();
    }
    // Held requests are let go before the server stops, which waits for them.
    ~StubServer() { Release(); }

    std::string Base() const { return _server.Url(""); }

    void Reset()
    {
        // Called before locking, because Release takes the same non-recursive mutex. A handler
        // woken here competes with the clearing below, so it may send its old reply or a 404.
        Release();
        std::lock_guard lock(_mutex);
        _replies.clear();
        _held.clear();
        _counts.clear();
    }
    void Set(const std::string& path, Reply reply)
    {
        std::lock_guard lock(_mutex);
        _replies[path] = std::move(reply);
    }
    void Hold(const std::string& path)
    {
        std::lock_guard lock(_mutex);
        _held.insert(path);
    }
    void Release()
    {
        {
            std::lock_guard lock(_mutex);
            _held.clear();
            // Waiting handlers watch this number rather than the held set. One that began waiting
            // at 3 goes on once it reads 4, even if its path has been held again by then.
            ++_releases;
        }
        _released.notify_all();
    }
    int Count(const std::string& path) const
    {
        std::lock_guard lock(_mutex);
        auto found = _counts.find(path);
        return found == _counts.end() ? 0 : found->second;
    }

private:
    void Answer(const std::string& path, httplib::Response& response)
    {
        std::unique_lock lock(_mutex);
        // Counted before any wait, so a test can use Count to see that a held request has arrived,
        // and only then call Release.
        ++_counts[path];
        if (_held.contains(path)) {
            const int releases = _releases;
            // The wait gives up the mutex, so other paths are still answered and replies can still
            // be set.
            _released.wait_for(lock, std::chrono::seconds(10), [&] { return _releases != releases; });
        }
        // Looked up after the wait, so a reply set while the request was held is the one it gets.
        auto found = _replies.find(path);
        if (found == _replies.end()) {
            response.status = 404;
            return;
        }
        response.status = found->second.status;
        response.set_content(found->second.body, found->second.contentType.c_str());
    }

    mutable std::mutex _mutex;
    std::condition_variable _released;
    int _releases = 0;
    std::map<std::string, Reply> _replies;
    std::set<std::string> _held;
    std::map<std::string, int> _counts;
    // Last, so it stops before the replies it serves go.
    net_test::LocalServer<> _server;
};

std::unique_ptr<StubServer> gServer;
std::unique_ptr<TempFolder> gCacheRoot;

class StubEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        using Base::AppSetting::AppSetting;
        // The server comes first because its port goes into the base address, and the changed
        // settings must be installed before the singleton is made from them.
        gServer = std::make_unique<StubServer>();
        gCacheRoot = std::make_unique<TempFolder>();
        engine::Application::SetDataPath(SourceDir() / "content");
        engine::Application::SetPersistentDataPath(gCacheRoot->Path());
        auto setting = std::make_shared<AppSetting>(AppSetting::instance());
        setting->debug = false;
        // Both addresses are set, so the stub is asked whichever of the two the client picks.
        setting->urlHttpBase = setting->urlHttpBaseDebug = gServer->Base() + "/";
        setting->decryptAes = content_reply_fixture::kKeys["decryptAes"];
        AppSetting::SetInstance(setting);
        // Made now, so that it asks the stub and caches under the stub's folder.
        Logic::Scripts::API::APIManager::Instance();
    }
    void TearDown() override { gServer.reset(); }
};

// Registered during static initialisation, before main runs the tests, so linking this file is
// enough. GoogleTest owns the object and deletes it.
[[maybe_unused]] ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new StubEnvironment);

}

ContentStub& ContentStub::Get()
{
    static ContentStub stub;
    return stub;
}

void ContentStub::Reset()
{
    gServer->Reset();
    const auto& folder = Logic::Scripts::API::APIManager::Instance()->GetWebRequest().GetCacheFilePath();
    // With an error code a missing cache folder yields an empty loop instead of an exception. Only
    // the folder's contents go, not the folder.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        std::filesystem::remove_all(entry.path(), ignored);
}

void ContentStub::SetData(const std::string& path, const std::string& dataJson)
{
    // The text is spliced in unparsed, so it must be valid JSON by itself: "[]" gives
    // {"status":1,"msg":"ok","data":[]}.
    const std::string envelope = R"({"status":1,"msg":"ok","data":)" + dataJson + "}";
    gServer->Set(path, { content_reply_fixture::EncryptedReply(envelope), 200 });
}

void ContentStub::SetRaw(const std::string& path, std::string body, int status)
{
    gServer->Set(path, { std::move(body), status });
}

void ContentStub::SetPng(const std::string& path, int width, int height, engine::Color32 colour)
{
    // Every pixel is equal, so a 4 x 2 picture is 8 copies of `colour`, encoded as a real PNG.
    auto texture = engine::Texture2D::FromPixels(
        width, height, std::vector<engine::Color32>(static_cast<size_t>(width * height), colour));
    auto png = texture->EncodeToPNG();
    gServer->Set(path, { std::string(png.begin(), png.end()), 200, "image/png" });
}

void ContentStub::Hold(const std::string& path) { gServer->Hold(path); }
void ContentStub::Release() { gServer->Release(); }
int ContentStub::Count(const std::string& path) const { return gServer->Count(path); }
std::string ContentStub::Url(const std::string& path) const { return gServer->Base() + path; }

}
