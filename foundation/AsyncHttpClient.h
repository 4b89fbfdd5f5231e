#pragma once
#include "engine/net/HttpClient.h"
#include "foundation/CancellationToken.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace BaseFramework {

struct HttpExchange;

// The body of a reply, read while it still arrives: the transfer runs on the client's worker and
// hands its blocks over here. Dropping the content stops a transfer nobody reads any more.
class HttpContent {
public:
    struct ReadResult {
        std::size_t count = 0; // 0 with no failure: the end of the body
        engine::HttpFailure failure = engine::HttpFailure::None;
        std::string error;
    };

    explicit HttpContent(std::shared_ptr<HttpExchange> exchange);
    ~HttpContent();
    HttpContent(const HttpContent&) = delete;
    HttpContent& operator=(const HttpContent&) = delete;

    // None when the reply gives no length.
    std::optional<std::int64_t> GetContentLength() const;
    // Waits for up to buffer.size() bytes. A cancelled `token` gives failure Cancelled; a transfer that
    // ended early (timeout, cancel, broken connection) gives its failure once the bytes before it are read.
    ReadResult Read(std::span<char> buffer, const CancellationToken& token);
    // The rest of the body, appended to `text`.
    ReadResult ReadAsString(std::string& text, const CancellationToken& token);
    // Stops the transfer; what it had not handed over is lost.
    void Close();

private:
    std::shared_ptr<HttpExchange> _exchange;
};

// A reply whose head has arrived (or an exchange that failed before it did).
struct HttpResponseMessage {
    engine::HttpFailure failure = engine::HttpFailure::None; // of the exchange up to the head
    std::string error;
    long status = 0;
    std::vector<engine::HttpHeader> headers;
    std::shared_ptr<HttpContent> content; // null when no head arrived

    bool IsSuccessStatusCode() const { return failure == engine::HttpFailure::None && status >= 200 && status < 300; }
};

// An asynchronous client over the blocking one, shared by many callers: each exchange runs on a worker
// thread of its own and its body is handed over as it arrives. Every exchange is limited to `timeout`
// in all, and counts as pending until its transfer ends.
class AsyncHttpClient {
public:
    explicit AsyncHttpClient(std::chrono::milliseconds timeout);
    // Cancels every pending exchange and waits for every worker.
    ~AsyncHttpClient();
    AsyncHttpClient(const AsyncHttpClient&) = delete;
    AsyncHttpClient& operator=(const AsyncHttpClient&) = delete;

    std::chrono::milliseconds GetTimeout() const { return _timeout; }

    // Blocks the calling thread (a worker: see Run) until the reply head arrives or the exchange
    // fails. `token` cancels the exchange, the body's transfer included. The request's own cancel
    // flag and timeout are replaced by the client's.
    HttpResponseMessage Send(engine::HttpRequest request, const CancellationToken& token);
    // Cancels every exchange still pending; each ends with failure Cancelled.
    void CancelPendingRequests();
    // Runs `work` on a new worker thread; false (and nothing runs) once the client is closing.
    bool Run(std::function<void()> work);

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    void Forget(const std::shared_ptr<HttpExchange>& exchange);

    const std::chrono::milliseconds _timeout;
    std::mutex _lock;
    bool _closing = false;
    std::set<std::shared_ptr<HttpExchange>> _pending;
    std::list<Worker> _workers;
};

}
