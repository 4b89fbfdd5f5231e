/*
 * Sends blocking HTTP requests through the engine's client. The constructor stores the timeout,
 * runs the POST and keeps its outcome for IsSucceeded, so the callback has run before the
 * constructor returns. HttpGet needs no instance and sets nothing but the address.
 */
#include "ads/networks/ClientSyncHttp.h"

#include "engine/core/Debug.h"
#include "engine/net/HttpClient.h"

namespace ADSDK {

namespace {

// Text of nothing but white space gives an empty string. For a space, "ok" and a newline, first is
// 1 and the last kept position 2, so 2 - 1 + 1 = 2 characters remain.
std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n\v\f") - first + 1);
}

}

ClientSyncHttp::ClientSyncHttp(
    const std::string& url, const std::optional<std::string>& body, Callback callback, int timeout)
    : _timeout(timeout)
{
    _succeeded = RequestHttpServer(url, body, callback);
}

bool ClientSyncHttp::RequestHttpServer(
    const std::string& uri, const std::optional<std::string>& body, const Callback& callback)
{
    // A missing body is sent as an empty one. The timeout is widened before multiplying: 3000000
    // seconds make 3000000000 ms, too much for a 32-bit int.
    engine::HttpRequest request {
        .url = uri,
        .method = "POST",
        .headers = { { "Content-Type", "application/json;charset=UTF-8" }, { "Connection", "close" } },
        .body = body.value_or(""),
        .timeout = std::chrono::milliseconds(int64_t { _timeout } * 1000),
        .responseTimeout = std::chrono::milliseconds(10000),
    };
    const engine::HttpResponse reply = engine::HttpClient::Send(request);
    if (!reply.IsSuccess()) {
        // Without a transport failure the server did answer, so its status line is logged instead
        // of the error text.
        engine::Debug::LogError("ClientSyncHttp " + uri + ": "
            + (reply.failure == engine::HttpFailure::None ? reply.statusLine : reply.error));
        return false;
    }
    if (callback)
        callback(Trim(reply.body));
    return true;
}

std::string ClientSyncHttp::HttpGet(const std::string& url)
{
    const engine::HttpResponse reply = engine::HttpClient::Send({ .url = url });
    return reply.IsSuccess() ? reply.body : std::string();
}

}
