/*
 * Checks the event tracker from the receiving end: events are posted to an HTTP server inside the
 * test process, which decrypts and records them. The server's handler runs on another thread while
 * the test steps the engine, so a mutex guards what they share and readers get copies. A test
 * calls Init, sends its events, calls WaitFor with the exact number of requests it expects and
 * then compares the payloads. Unusable secrets, debug builds and the request helpers have tests of
 * their own.
 */
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "services/PlayerDataManager.h"
#include "services/QuellAnalytics.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LocalServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include <chrono>
#include <mutex>
#include <thread>

using QAnalyze::QuellAnalytics;

namespace {

// Sixteen bytes long, because AES-128 takes a key of 16 bytes and its CBC mode an IV of 16, and
// this text serves as both.
constexpr const char* kSecret = "k3y-for-tests-16";

// Undoes the tracker's field: Base64, then AES-128-CBC with the secret as key and IV, PKCS#7.
std::string DecryptField(const std::string& base64)
{
    // Decoding turns four characters into three bytes, so a buffer of the encoded length is large
    // enough.
    std::string cipher(base64.size(), '\0');
    int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(cipher.data()),
        reinterpret_cast<const unsigned char*>(base64.data()), static_cast<int>(base64.size()));
    // Failures come back as text in angle brackets, so they show up in the comparison of the
    // calling test.
    if (length < 0)
        return "<bad base64>";
    // EVP_DecodeBlock counts the padding characters as zero bytes. A text of 24 characters ending
    // in "==" gives a length of 18; taking off 2 leaves 16, one whole AES block. Without this the
    // cipher would not be a multiple of 16 and decryption would fail.
    size_t padding = base64.size() >= 2 && base64.ends_with("==") ? 2 : base64.ends_with("=") ? 1 : 0;
    cipher.resize(length - padding);
    // One block of extra room, since the update call may write up to a block more than it is
    // given.
    std::string plain(cipher.size() + 16, '\0');
    auto* context = EVP_CIPHER_CTX_new();
    auto key = reinterpret_cast<const unsigned char*>(kSecret);
    int written = 0, tail = 0;
    // Stops at the first step that fails. The final step checks the PKCS#7 padding and writes its
    // bytes behind those already written.
    bool ok = EVP_DecryptInit_ex(context, EVP_aes_128_cbc(), nullptr, key, key)
        && EVP_DecryptUpdate(context, reinterpret_cast<unsigned char*>(plain.data()), &written,
            reinterpret_cast<const unsigned char*>(cipher.data()), static_cast<int>(cipher.size()))
        && EVP_DecryptFinal_ex(context, reinterpret_cast<unsigned char*>(plain.data()) + written, &tail);
    // Freed before the result is looked at, so the failing path releases it too.
    EVP_CIPHER_CTX_free(context);
    if (!ok)
        return "<bad cipher>";
    // Cuts the buffer to the real length. For a single block holding 5 bytes of text, the update
    // writes 0, the final step 5, and 5 remain.
    plain.resize(written + tail);
    return plain;
}

// The tracker's endpoint: records each request's app id and decrypted field, and answers with
// the next scripted status (200 once the script is used up).
class TrackerServer {
public:
    TrackerServer()
    {
        _server.Server().Post("/track", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(_mutex);
            _appIds.push_back(request.get_header_value("appid"));
            // A request without exactly one such field is recorded as, for example, "<0 fields>",
            // so payloads and app ids keep matching positions.
            auto fields = request.params.count("ap");
            _payloads.push_back(
                fields == 1 ? DecryptField(request.get_param_value("ap")) : "<" + std::to_string(fields) + " fields>");
            // The payload is already recorded at this point, so a request answered with a failure
            // counts as well, and sending it again adds a second entry.
            response.status = _statuses.empty() ? 200 : _statuses.front();
            if (!_statuses.empty())
                _statuses.erase(_statuses.begin());
            response.set_content("ignored", "text/plain");
        });
        _server.Start();
    }
    std::string Url() const { return _server.Url("/track"); }
    void Script(std::vector<int> statuses)
    {
        std::lock_guard lock(_mutex);
        _statuses = std::move(statuses);
    }
    std::vector<std::string> Payloads() const
    {
        std::lock_guard lock(_mutex);
        // Returns a copy made under the lock, so the caller can go through it while further
        // requests arrive.
        return _payloads;
    }
    std::vector<std::string> AppIds() const
    {
        std::lock_guard lock(_mutex);
        return _appIds;
    }

private:
    mutable std::mutex _mutex;
    std::vector<int> _statuses;
    std::vector<std::string> _payloads;
    std::vector<std::string> _appIds;
    net_test::LocalServer<> _server; // last: it stops before what its handler records goes
};

class EventTrackerTest : public testing_support::EngineFixture {
protected:
    // This version appears in the expected defaults, both as v and inside the User-Agent.
    EventTrackerTest() { engine::Application::SetVersion("2.0"); }

    // Steps frames in real time until the server saw `count` requests and the chain settled.
    void WaitFor(size_t count)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Ends when enough requests have come or after 10 seconds. With a count of 0 it ends at
        // once, and the 20 frames below are the whole wait.
        while (server.Payloads().size() < count && std::chrono::steady_clock::now() < deadline) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        for (int i = 0; i < 20; ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // An exact count, so a request too many fails as well. A failure here leaves this helper
        // but not the calling test.
        ASSERT_EQ(server.Payloads().size(), count);
    }
    // "id/lb" and the value map's entries in order.
    static std::string Describe(const std::string& payload)
    {
        // The ordered type keeps the keys as they were sent, which lets the comparison check their
        // order. Unreadable text gives a discarded value instead of an exception.
        auto json = nlohmann::ordered_json::parse(payload, nullptr, false);
        if (json.is_discarded())
            return "<not json: " + payload + ">";
        std::string text;
        // A payload with id RateUs, lb rate and the map rate=5 becomes "id=RateUs lb=rate vl
        // rate=5;". Values other than vl have to be strings, or the conversion throws.
        for (const auto& [key, value] : json.items())
            text += key + (key == "vl" ? "" : "=" + value.get<std::string>()) + " ";
        for (const auto& [key, value] : json["vl"].items())
            text += key + "=" + value.get<std::string>() + ";";
        return text;
    }

    TrackerServer server;
};

// The picture count is left out, as it changes between events and the tests add it themselves. The
// platform comes last here, so an event with a platform of its own can use the same text without
// that entry.
const std::string kDefaults = "v=2.0;country=us;use-active-day=0;duration-active-day=0;"
                              "User-Agent=Lumen/2.0 (LinuxPlayer; LinuxPlayer 2.0; Scale/2.00);platform=Android;";

TEST_F(EventTrackerTest, SendsEachEventEncryptedAndInOrder)
{
    engine::LogCapture log;
    QuellAnalytics::Instance().Init(server.Url(), "app-7", kSecret);
    auto& tracker = QuellAnalytics::Instance();
    tracker.TrackEvent("sys.at.user", "info", "");
    // The count is read anew for each event: the first payload says pic=0, the two sent after this
    // line say pic=4.
    PlayerDataManager::userdata().SetPicCount(4);
    PlayerDataManager::timeInfo().installDayCount = 9; // the defaults stay those of the first event
    tracker.TrackEvent("RateUs", "rate", "5");
    // The event's own platform, "mine", stays in front and the default Android entry is not added
    // to it.
    tracker.TrackEvent("ad", "info", Logic::Base::EventContent { { "platform", "mine" }, { "slot", "banner" } });
    WaitFor(3);

    EXPECT_EQ(server.AppIds(), (std::vector<std::string> { "app-7", "app-7", "app-7" }));
    EXPECT_FALSE(log.Contains("before encrypt")) << "payloads are logged by debug builds only";
    EXPECT_FALSE(log.Contains("\"rate\"")) << log.Text();
    auto payloads = server.Payloads();
    EXPECT_EQ(Describe(payloads[0]), "id=sys.at.user lb=info vl " + kDefaults + "pic=0;");
    EXPECT_EQ(Describe(payloads[1]), "id=RateUs lb=rate vl rate=5;" + kDefaults + "pic=4;");
    EXPECT_EQ(Describe(payloads[2]),
        "id=ad lb=info vl platform=mine;slot=banner;v=2.0;country=us;use-active-day=0;duration-active-day=0;"
        "User-Agent=Lumen/2.0 (LinuxPlayer; LinuxPlayer 2.0; Scale/2.00);pic=4;");
}

TEST_F(EventTrackerTest, AFailureStopsTheChainUntilTheNextEvent)
{
    QuellAnalytics::Instance().Init(server.Url(), "app-7", kSecret);
    auto& tracker = QuellAnalytics::Instance();
    // A single failure is scripted, so the first request gets 500 and all later ones 200.
    server.Script({ 500 });
    tracker.TrackEvent("one", "k", "1");
    tracker.TrackEvent("two", "k", "2");
    tracker.TrackEvent("three", "k", "3");
    WaitFor(1); // the failed first one, and nothing after it

    tracker.TrackEvent("four", "k", "4");
    // Five requests in all: the failed "one", then "one" again, "two", "three" and "four". The new
    // event restarts the chain from the one that failed, so nothing is lost or overtaken.
    WaitFor(5);
    std::vector<std::string> ids;
    for (const auto& payload : server.Payloads())
        ids.push_back(nlohmann::json::parse(payload)["id"]);
    EXPECT_EQ(ids, (std::vector<std::string> { "one", "one", "two", "three", "four" }));
}

TEST_F(EventTrackerTest, UnusableSecretDisablesTheTrackerWithOneError)
{
    // None of these has the 16 bytes that an AES-128 key needs; the last is one character too long
    // at 17.
    for (const char* secret : { "", "short", "seventeen-chars!!" }) {
        SCOPED_TRACE(secret);
        engine::LogCapture log;
        // A tracker of its own for each secret, so the cases do not affect one another or the
        // shared instance.
        QuellAnalytics tracker(GetEngine());
        tracker.Init(server.Url(), "app-7", secret);
        tracker.TrackEvent("sys.new.user", "sys.in.date_0", "");
        EXPECT_TRUE(log.Contains("event tracker disabled")) << log.Text();
        // An empty text is found in any log, so looking for a leaked secret makes sense only when
        // there is one.
        if (*secret) {
            EXPECT_FALSE(log.Contains(secret));
        }
    }
    QuellAnalytics beforeInit(GetEngine());
    beforeInit.TrackEvent("early", "k", "v");
    // One wait covers the disabled trackers of the loop as well as the one that was never given an
    // Init.
    WaitFor(0);
}

}

namespace {

TEST(QAnalyzeWebRequestTest, KeysRequestsByTheSharedStringHash)
{
    // The expected hash is fixed as a number, so a change to the function shows up here even when
    // its results stay consistent with one another.
    EXPECT_EQ(QAnalyze::WebRequest::GetHashCode("abc"), 1099313834);
    EXPECT_EQ(QAnalyze::WebRequest::GetHashCode(""), -1);
    EXPECT_EQ(QAnalyze::WebRequest::DictionaryToJson({ { "ap", "x=" } }), R"({"ap":"x="})");
}

}

#include "foundation/AppSetting.h"

namespace {

TEST_F(EventTrackerTest, DebugBuildsBuildAndLogTheEventButSendNothing)
{
    auto setting = std::make_shared<Base::AppSetting::AppSetting>();
    setting->debug = true;
    Base::AppSetting::AppSetting::SetInstance(setting);
    // Set up before Init and the event, so that what either of them logs is caught.
    engine::LogCapture log;
    QuellAnalytics::Instance().Init(server.Url(), "app-7", kSecret);
    QuellAnalytics::Instance().TrackEvent("RateUs", "rate", "5");
    WaitFor(0);
    // Put back only after the wait, so the debug setting holds for all the frames in which a
    // request could still go out.
    Base::AppSetting::AppSetting::SetInstance(nullptr);
    EXPECT_TRUE(log.Contains("QuellAnalytics before encrypt:")) << log.Text();
    // The value is readable in the log here, while the first test demands that it is not when
    // debug is off.
    EXPECT_TRUE(log.Contains("\"rate\": \"5\"")) << log.Text();
    EXPECT_TRUE(log.Contains("debug mode , drop RateUs rate = 5")) << log.Text();
}

}
