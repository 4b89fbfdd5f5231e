#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct HttpHeader {
    std::string name {};
    std::string value {};
};

// One blocking HTTP exchange. Certificates and host names are always verified; redirects are
// followed to http and https, and from https only to https.
struct HttpRequest {
    std::string url {}; // http, https or file
    std::string method = "GET";
    std::vector<HttpHeader> headers {}; // sent in this order
    std::string body {}; // sent when not empty (set a Content-Type header with it)
    // The whole exchange, head and body; zero means no limit.
    std::chrono::milliseconds timeout { 0 };
    // Until the reply head arrives, and the longest pause between two blocks of the body;
    // zero means no limit. Resolution is about a tenth of a second.
    std::chrono::milliseconds responseTimeout { 30000 };
    // Asks for the body from this byte on ("Range: bytes=N-"). The server may still answer 200
    // with the whole body: check for 206 before appending.
    std::optional<int64_t> rangeStart {};
    // Checked while the exchange runs; set it from any thread to stop the exchange.
    const std::atomic<bool>* cancel = nullptr;
};

enum class HttpFailure {
    None, // the exchange completed; look at the status
    Timeout, // error "Request timeout"
    Cancelled, // the cancel flag was set; error "Request aborted"
    Stopped, // a stream handler returned false
    Network, // could not connect, TLS failure, broken connection, bad URL...
};

struct HttpResponse {
    HttpFailure failure = HttpFailure::None;
    std::string error; // empty when the exchange completed
    long status = 0; // 0 when no reply head arrived
    std::string statusLine; // "HTTP/1.1 404 Not Found"
    std::vector<HttpHeader> headers; // of the final reply, in arrival order
    std::optional<int64_t> contentLength; // none when the reply gives no length (chunked, EOF)
    std::string body; // the body, unless a data handler took it

    bool IsSuccess() const { return failure == HttpFailure::None && status >= 200 && status < 300; }
    // The first header of that name, compared without regard to case.
    std::optional<std::string> GetHeader(std::string_view name) const;
};

// Streams the body instead of collecting it in HttpResponse::body. Both run on the sending thread.
struct HttpStreamHandlers {
    // Once, when the reply head has arrived (status, headers, length are set). False stops the
    // exchange before any body is read.
    std::function<bool(const HttpResponse& head)> onResponse {};
    // For each block of the body, in order (at most 16384 bytes). False stops the exchange.
    std::function<bool(std::span<const char> block)> onData {};
};

// The blocking client. Safe to call from any thread, several at once; never call it on the main
// thread of a running game (use WebRequest there).
//
//     std::atomic<bool> stop {false};
//     HttpRequest request {.url = url, .rangeStart = alreadyHave, .cancel = &stop};
//     HttpStreamHandlers handlers {
//         .onResponse = [&](const HttpResponse& head) { return head.status == 206 || head.status == 200; },
//         .onData = [&](std::span<const char> block) { file.write(block.data(), block.size()); return true; },
//     };
//     HttpResponse reply = HttpClient::Send(request, handlers);
//     if (reply.failure != HttpFailure::None) ...   // reply.error says why
namespace HttpClient {
HttpResponse Send(const HttpRequest& request, const HttpStreamHandlers& handlers = {});

// "application/x-www-form-urlencoded" text of the fields, in order.
std::string EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields);
std::string EscapeUrl(std::string_view text);
// Whether `url` is an http or https address (scheme in any case): the only kind an address that
// came from a server may name, so that a reply cannot point a download at a local file.
bool IsWebAddress(std::string_view url);
// The schemes a redirect of a request for `url` may lead to: "https" for an https address, so a
// redirect can never drop the encryption, else "http,https".
const char* RedirectProtocolsFor(std::string_view url);
}

}
