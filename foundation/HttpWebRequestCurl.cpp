/*
 * Fetches a URL as text with a blocking GET, which CString moves to a worker before queueing the
 * answer for the main thread.
 */
#include "foundation/HttpWebRequestCurl.h"

#include "engine/net/HttpClient.h"
#include "foundation/Log.h"
#include "foundation/Loom.h"

#include <chrono>

namespace BaseFramework {

namespace {
constexpr LogTag::Named kTag { "HttpWebRequestCurl" };
}

std::optional<std::string> HttpWebRequestCurl::Get(const std::string& url)
{
    const engine::HttpRequest request {
        .url = url,
        .method = "GET",
        .timeout = std::chrono::milliseconds(TIME_OUT),
        .responseTimeout = std::chrono::milliseconds(TIME_OUT),
    };
    auto response = engine::HttpClient::Send(request);
    if (response.IsSuccess())
        return std::move(response.body);
    // Without a transport failure the server did answer, but with a non-success status, so its
    // body is the only explanation to log.
    Log::W(kTag, "request error! msg -> {0}",
        response.failure == engine::HttpFailure::None ? response.body : response.error);
    return std::nullopt;
}

void HttpWebRequestCurl::CString(const std::string& url, TextAction finish)
{
    // The URL and callback are captured by value because the caller's arguments may be gone when
    // the worker runs.
    Loom::RunAsync([url, finish = std::move(finish)] {
        auto text = Get(url);
        Loom::QueueOnMainThread([finish, text = std::move(text)] {
            if (finish)
                finish(text);
        });
    });
}

}
