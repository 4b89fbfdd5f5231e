/*
 * Sends real requests through HttpClient::Send to a small HTTP server on this machine and checks
 * what comes back. The fixture registers its routes and starts the server, then a test asks for
 * one of them and reads the reply. Two results are kept apart: failure tells how the exchange
 * itself went, status what the server answered. The slow and chunked routes serve the tests of
 * time limits, cancelling and streaming, while the HTTPS test builds its own server with a fresh
 * certificate.
 */
#include "engine/net/HttpClient.h"

#include "tests/support/LocalServer.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

using namespace engine;
using namespace std::chrono_literals;

namespace {

// The letters repeat every 26 bytes, so a body resumed at a neighbouring offset shows: byte 1000
// is 'm', as 1000 % 26 is 12.
const std::string kArchive = [] {
    std::string bytes;
    for (int i = 0; i < 3000; ++i)
        bytes += static_cast<char>('a' + i % 26);
    return bytes;
}();

class HttpClientTest : public ::testing::Test {
protected:
    HttpClientTest()
    {
        auto& server = _server.Server();
        // Request headers come back as reply headers, which lets a test see what the server
        // received: first "1" and second "2" give "12".
        server.Get("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_header("X-Seen-App", request.get_header_value("app"));
            response.set_header("X-Seen-Order", request.get_header_value("first") + request.get_header_value("second"));
            response.set_content("hello", "text/plain");
        });
        server.Post("/form", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.get_header_value("Content-Type") + "|" + request.body, "text/plain");
        });
        server.Get("/archive.zip", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(kArchive, "application/zip"); // answers Range requests with 206
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("no such picture", "text/plain");
        });
        server.Get("/slow", [](const httplib::Request&, httplib::Response& response) {
            // Longer than the 1000 ms within which the timeout and cancel tests must be back, so a
            // client that sits out the reply fails them.
            std::this_thread::sleep_for(1200ms);
            response.set_content("late", "text/plain");
        });
        server.Get("/chunked", [](const httplib::Request&, httplib::Response& response) {
            // offset counts the bytes already written: at 0 the block is all '0', at 30000 all
            // '3', and at 40000 done() ends the body. No length is announced, so the client learns
            // of the end from the chunk framing alone.
            response.set_chunked_content_provider(
                "application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
                    if (offset >= 40000) {
                        sink.done();
                        return true;
                    }
                    std::string block(10000, static_cast<char>('0' + offset / 10000));
                    sink.write(block.data(), block.size());
                    return true;
                });
        });
        server.Get(
            "/redirect", [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/echo"); });
        server.Get("/to-file", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("file:///etc/hostname");
        });
        _server.Start();
    }

    std::string Url(const std::string& path) const { return _server.Url(path); }

    net_test::LocalServer<> _server;
};

}

TEST_F(HttpClientTest, GetSendsHeadersInOrderAndReturnsStatusHeadersAndBody)
{
    HttpRequest request { .url = Url("/echo"),
        .headers = { { "app", "colour" }, { "first", "1" }, { "second", "2" } } };
    auto reply = HttpClient::Send(request);

    EXPECT_EQ(reply.failure, HttpFailure::None);
    EXPECT_TRUE(reply.IsSuccess());
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "hello");
    EXPECT_EQ(reply.contentLength, 5);
    // Header names match in any letter case: the server set X-Seen-App. An absent header gives
    // nullopt, which keeps it apart from one that is present but empty.
    EXPECT_EQ(reply.GetHeader("x-seen-app"), "colour");
    EXPECT_EQ(reply.GetHeader("X-SEEN-ORDER"), "12");
    EXPECT_EQ(reply.GetHeader("X-Absent"), std::nullopt);
}

TEST_F(HttpClientTest, PostSendsItsBodyAndRedirectsAreFollowed)
{
    HttpRequest post {
        .url = Url("/form"), .method = "POST", .headers = { { "Content-Type", "text/plain" } }, .body = "a=1&b=%20"
    };
    // The body goes out as given: %20 arrives as %20, so escaping is the caller's job, with
    // EncodeForm.
    EXPECT_EQ(HttpClient::Send(post).body, "text/plain|a=1&b=%20");

    auto redirected = HttpClient::Send({ .url = Url("/redirect") });
    EXPECT_EQ(redirected.status, 200);
    EXPECT_EQ(redirected.body, "hello");
    EXPECT_EQ(redirected.GetHeader("Location"), std::nullopt); // the headers of the final reply only

    // The server answers with an ordinary redirect; it is the file: target that turns the exchange
    // into a Network failure.
    auto toFile = HttpClient::Send({ .url = Url("/to-file") });
    EXPECT_EQ(toFile.failure, HttpFailure::Network) << "a redirect never reaches a local file";
    EXPECT_TRUE(toFile.body.empty());
}

TEST(HttpAddressTest, OnlyWebAddressesCountAndHttpsRedirectsStayEncrypted)
{
    // RedirectProtocolsFor narrows the list for an https address in either letter case. It answers
    // "http,https" for a file path or an empty string too, so only IsWebAddress tells whether an
    // address is a web one.
    struct Case {
        const char* url;
        bool isWeb;
        const char* redirects;
    };
    const Case cases[] = {
        { "http://127.0.0.1/a.zip", true, "http,https" },
        { "HTTPS://cdn.example/a.png", true, "https" },
        { "https://cdn.example/a.png", true, "https" },
        { "file:///etc/passwd", false, "http,https" },
        { "ftp://host/a.zip", false, "http,https" },
        { "/data/Images/1/a.png", false, "http,https" },
        { "https:/missing-slash", false, "http,https" },
        { "", false, "http,https" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(HttpClient::IsWebAddress(c.url), c.isWeb);
        EXPECT_STREQ(HttpClient::RedirectProtocolsFor(c.url), c.redirects);
    }
}

TEST_F(HttpClientTest, FormFieldsAreEscaped)
{
    // A space becomes %20, not '+', and 'é' becomes its two UTF-8 bytes, C3 and A9. Keys keep
    // their dots, and the '=' and '&' between fields stay bare while those inside a value are
    // escaped.
    EXPECT_EQ(HttpClient::EncodeForm({ { "use.paint", "1,2" }, { "q", "a b&c=d/é" } }),
        "use.paint=1%2C2&q=a%20b%26c%3Dd%2F%C3%A9");
    EXPECT_EQ(HttpClient::EncodeForm({}), "");
}

TEST_F(HttpClientTest, ARangeRequestGetsTheRestOfTheBody)
{
    // contentLength is that of this part, 3000 - 1000 = 2000, not of the whole archive.
    // Content-Range counts its last byte in, hence 2999.
    auto reply = HttpClient::Send({ .url = Url("/archive.zip"), .rangeStart = 1000 });
    EXPECT_EQ(reply.status, 206);
    EXPECT_EQ(reply.contentLength, 2000);
    EXPECT_EQ(reply.body, kArchive.substr(1000));
    EXPECT_EQ(reply.GetHeader("Content-Range"), "bytes 1000-2999/3000");

    // The last byte is 2999, so a start at 3000 leaves nothing to send. The server's 416 is still
    // a reply: failure stays None and only IsSuccess turns false.
    auto beyond = HttpClient::Send({ .url = Url("/archive.zip"), .rangeStart = 3000 });
    EXPECT_EQ(beyond.failure, HttpFailure::None);
    EXPECT_EQ(beyond.status, 416);
    EXPECT_FALSE(beyond.IsSuccess());
}

TEST_F(HttpClientTest, AnErrorStatusIsAReplyNotAFailure)
{
    // The body of an error reply is kept, so a caller can show what the server said.
    auto reply = HttpClient::Send({ .url = Url("/missing") });
    EXPECT_EQ(reply.failure, HttpFailure::None);
    EXPECT_EQ(reply.status, 404);
    EXPECT_EQ(reply.statusLine, "HTTP/1.1 404 Not Found");
    EXPECT_EQ(reply.body, "no such picture");
    EXPECT_FALSE(reply.IsSuccess());
}

TEST_F(HttpClientTest, TimeoutsEndTheExchange)
{
    struct Case {
        const char* name;
        HttpRequest request;
    };
    // The two limits are separate fields. The slow route sends nothing for 1200 ms, so either one
    // runs out at 300 ms, and both report the same failure and text.
    const Case cases[] = {
        { "whole exchange", { .url = Url("/slow"), .timeout = 300ms } },
        { "until the reply head", { .url = Url("/slow"), .responseTimeout = 300ms } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto started = std::chrono::steady_clock::now();
        auto reply = HttpClient::Send(c.request);
        EXPECT_EQ(reply.failure, HttpFailure::Timeout);
        EXPECT_EQ(reply.error, "Request timeout");
        EXPECT_LT(std::chrono::steady_clock::now() - started, 1000ms);
    }
}

TEST_F(HttpClientTest, ACancelFlagSetFromAnotherThreadStopsTheExchange)
{
    // Send gets a pointer to the flag, so the flag has to outlive the call. It is set after 200
    // ms, while the server is still asleep, so Send must notice it with no data coming in.
    std::atomic<bool> cancel { false };
    std::thread canceller([&] {
        std::this_thread::sleep_for(200ms);
        cancel = true;
    });
    auto started = std::chrono::steady_clock::now();
    auto reply = HttpClient::Send({ .url = Url("/slow"), .cancel = &cancel });
    // Joined before anything else, since destroying a thread that is still joinable ends the whole
    // process.
    canceller.join();
    EXPECT_EQ(reply.failure, HttpFailure::Cancelled);
    EXPECT_EQ(reply.error, "Request aborted");
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1000ms);

    // Already set: nothing is sent.
    EXPECT_EQ(HttpClient::Send({ .url = Url("/echo"), .cancel = &cancel }).failure, HttpFailure::Cancelled);
}

TEST_F(HttpClientTest, StreamsABodyWithoutLengthToItsEnd)
{
    // -2 is neither a length nor nullopt, so finding nullopt afterwards proves that onResponse ran
    // and that the head announced no length.
    std::optional<int64_t> announced = -2;
    long status = 0;
    std::string received;
    HttpStreamHandlers handlers {
        .onResponse =
            [&](const HttpResponse& head) {
                status = head.status;
                announced = head.contentLength;
                return true;
            },
        .onData =
            [&](std::span<const char> block) {
                // Blocks need not line up with the server's 10000-byte chunks; what counts is
                // their upper size and that they join up in order.
                EXPECT_LE(block.size(), 16384u);
                received.append(block.data(), block.size());
                return true;
            },
    };
    auto reply = HttpClient::Send({ .url = Url("/chunked") }, handlers);
    EXPECT_EQ(reply.failure, HttpFailure::None);
    EXPECT_EQ(status, 200);
    EXPECT_EQ(announced, std::nullopt);
    EXPECT_EQ(received,
        std::string(10000, '0') + std::string(10000, '1') + std::string(10000, '2') + std::string(10000, '3'));
    // With onData given, the handler gets the bytes and the reply keeps no second copy.
    EXPECT_TRUE(reply.body.empty());
}

TEST_F(HttpClientTest, HandlersCanRefuseTheReplyOrStopTheBody)
{
    int blocks = 0;
    // onResponse sees the head before any of the body. Returning false for the 404 ends the
    // exchange there, so blocks stays 0, yet the status remains readable in the reply.
    auto refused = HttpClient::Send({ .url = Url("/missing") },
        { .onResponse = [](const HttpResponse& head) { return head.status == 200; },
            .onData = [&](std::span<const char>) { return ++blocks, true; } });
    EXPECT_EQ(refused.failure, HttpFailure::Stopped);
    EXPECT_EQ(refused.status, 404);
    EXPECT_EQ(blocks, 0);

    // onResponse may be left out. A false from onData gives Stopped as well, which is distinct
    // from the Cancelled of the cancel flag.
    auto stopped
        = HttpClient::Send({ .url = Url("/chunked") }, { .onData = [&](std::span<const char>) { return false; } });
    EXPECT_EQ(stopped.failure, HttpFailure::Stopped);
}

TEST_F(HttpClientTest, NothingListeningIsANetworkFailure)
{
    int port = 0;
    {
        // Started only to learn a port number; the end of the scope takes the server down before
        // the request goes out to that port.
        net_test::LocalServer<> closed;
        closed.Start();
        port = closed.Port();
    }
    auto reply = HttpClient::Send({ .url = "http://127.0.0.1:" + std::to_string(port) + "/", .responseTimeout = 2s });
    EXPECT_EQ(reply.failure, HttpFailure::Network);
    EXPECT_FALSE(reply.error.empty());
    EXPECT_EQ(reply.status, 0);
}

TEST(HttpsTest, AnUntrustedCertificateIsRefused)
{
    testing_support::TempFolder folder;
    auto key = (folder.Path() / "key.pem").string();
    auto cert = (folder.Path() / "cert.pem").string();
    // Makes a self-signed certificate, which no authority vouches for. -nodes leaves the key
    // without a passphrase, so the server can load it unattended. The openssl command has to be
    // installed, or the ASSERT below ends the test.
    auto command = "openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -days 1 -keyout " + key + " -out "
        + cert + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);

    net_test::LocalServer<httplib::SSLServer> server(cert.c_str(), key.c_str());
    // Without this check a certificate that failed to load would also give a Network failure, and
    // the test would pass for the wrong reason.
    ASSERT_TRUE(server.Server().is_valid());
    server.Server().Get("/",
        [](const httplib::Request&, httplib::Response& response) { response.set_content("secret", "text/plain"); });
    server.Start();

    auto reply = HttpClient::Send({ .url = server.Url("/", "https"), .responseTimeout = 5s });
    EXPECT_EQ(reply.failure, HttpFailure::Network);
    EXPECT_TRUE(reply.body.empty());
}
