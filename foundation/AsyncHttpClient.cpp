/*
 * Makes streamed replies out of a blocking HTTP call. Send records an exchange in _pending and
 * starts a worker through Run; the worker's handlers store the head and queue body blocks, while
 * Send waits for the head and HttpContent::Read drains the blocks. The exchange's lock guards this
 * hand-over, and its condition variable signals in both directions, so a slow reader pauses the
 * transfer. Cancelling or closing makes the next onData return false.
 */
#include "foundation/AsyncHttpClient.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>

namespace BaseFramework {

namespace {
// How much of the body may wait for its reader before the transfer pauses.
constexpr std::size_t kQueuedLimit = 256 * 1024;
constexpr auto kPoll = std::chrono::milliseconds(50);

HttpResponseMessage Aborted()
{
    HttpResponseMessage message;
    message.failure = engine::HttpFailure::Cancelled;
    message.error = "Request aborted";
    return message;
}
}

// One exchange, shared by its transfer (the producer) and its content (the consumer).
struct HttpExchange {
    std::atomic<bool> cancel { false };
    std::mutex lock;
    std::condition_variable changed;
    bool headReady = false;
    engine::HttpResponse head; // without the body
    std::deque<std::string> blocks;
    std::size_t offset = 0; // read from the front block
    // Unread bytes over all blocks, without the part already taken from the front one.
    std::size_t queued = 0;
    bool ended = false;
    bool closed = false;
    engine::HttpFailure endFailure = engine::HttpFailure::None;
    std::string endError;
    CancellationRegistration registration;

    void Cancel()
    {
        // Atomic because the transfer gets a pointer to this flag and can look at it without
        // holding the lock.
        cancel.store(true);
        std::lock_guard guard(lock);
        changed.notify_all();
    }
};

HttpContent::HttpContent(std::shared_ptr<HttpExchange> exchange)
    : _exchange(std::move(exchange))
{ }

HttpContent::~HttpContent() { Close(); }

std::optional<std::int64_t> HttpContent::GetContentLength() const
{
    std::lock_guard guard(_exchange->lock);
    return _exchange->head.contentLength;
}

HttpContent::ReadResult HttpContent::Read(std::span<char> buffer, const CancellationToken& token)
{
    auto& exchange = *_exchange;
    std::unique_lock guard(exchange.lock);
    for (;;) {
        if (exchange.closed)
            return { 0, engine::HttpFailure::Stopped, "content closed" };
        // Queued blocks are tested before the end and the token, so bytes that have already
        // arrived are handed out even after a cancel.
        if (!exchange.blocks.empty()) {
            auto& front = exchange.blocks.front();
            // A block of 10 bytes read through a buffer of 4 gives 4, 4 and 2; offset then equals
            // the block's size and the block is dropped.
            const auto count = std::min(buffer.size(), front.size() - exchange.offset);
            std::memcpy(buffer.data(), front.data() + exchange.offset, count);
            exchange.offset += count;
            exchange.queued -= count;
            if (exchange.offset == front.size()) {
                exchange.blocks.pop_front();
                exchange.offset = 0;
            }
            // Wakes an onData that is waiting for room in the queue.
            exchange.changed.notify_all();
            return { count, engine::HttpFailure::None, {} };
        }
        if (exchange.ended)
            return { 0, exchange.endFailure, exchange.endError };
        if (token.IsCancellationRequested())
            return { 0, engine::HttpFailure::Cancelled, "Request aborted" };
        // The wait is timed because this token may differ from the one given to Send, and then its
        // cancellation doesn't signal the exchange; it is noticed at the next poll.
        exchange.changed.wait_for(guard, kPoll);
    }
}

HttpContent::ReadResult HttpContent::ReadAsString(std::string& text, const CancellationToken& token)
{
    char buffer[16384];
    for (;;) {
        auto result = Read(buffer, token);
        // A count of 0 means the end or a failure, and the result tells which. Text read before a
        // failure stays in `text`.
        if (result.count == 0)
            return result;
        text.append(buffer, result.count);
    }
}

void HttpContent::Close()
{
    std::lock_guard guard(_exchange->lock);
    _exchange->closed = true;
    _exchange->blocks.clear();
    _exchange->queued = 0;
    // A transfer paused in onData wakes, sees `closed` and stops.
    _exchange->changed.notify_all();
}

AsyncHttpClient::AsyncHttpClient(std::chrono::milliseconds timeout)
    : _timeout(timeout)
{ }

AsyncHttpClient::~AsyncHttpClient()
{
    std::list<Worker> workers;
    {
        std::lock_guard guard(_lock);
        _closing = true;
        for (const auto& exchange : _pending)
            exchange->Cancel();
        // The workers are taken out and joined after _lock is released: a finishing worker calls
        // Forget, which needs that lock, so joining under it would deadlock.
        workers.swap(_workers);
    }
    for (auto& worker : workers)
        if (worker.thread.get_id() == std::this_thread::get_id())
            worker.thread.detach(); // the last owner let go from one of the client's own workers
        else
            worker.thread.join();
}

bool AsyncHttpClient::Run(std::function<void()> work)
{
    std::lock_guard guard(_lock);
    if (_closing)
        return false;
    // Each new Run clears away finished workers, so the list doesn't grow with every exchange.
    // `done` is stored after the work has returned, so the join waits just for the thread to wind
    // up.
    for (auto it = _workers.begin(); it != _workers.end();)
        if (it->done->load()) {
            it->thread.join();
            it = _workers.erase(it);
        } else {
            ++it;
        }
    auto done = std::make_shared<std::atomic<bool>>(false);
    _workers.push_back({ std::thread([work = std::move(work), done] {
                            work();
                            done->store(true);
                        }),
        done });
    return true;
}

void AsyncHttpClient::CancelPendingRequests()
{
    std::lock_guard guard(_lock);
    for (const auto& exchange : _pending)
        exchange->Cancel();
}

void AsyncHttpClient::Forget(const std::shared_ptr<HttpExchange>& exchange)
{
    std::lock_guard guard(_lock);
    _pending.erase(exchange);
}

HttpResponseMessage AsyncHttpClient::Send(engine::HttpRequest request, const CancellationToken& token)
{
    auto exchange = std::make_shared<HttpExchange>();
    {
        std::lock_guard guard(_lock);
        if (_closing)
            return Aborted();
        // Inserted under the same lock as the _closing test, so the destructor either finds this
        // exchange and cancels it, or Send has refused it.
        _pending.insert(exchange);
    }
    // The exchange owns the registration, so the registered callback must not own the exchange in
    // turn.
    std::weak_ptr<HttpExchange> weak = exchange;
    exchange->registration = token.Register([weak] {
        if (auto alive = weak.lock())
            alive->Cancel();
    });

    request.timeout = _timeout;
    request.responseTimeout = _timeout;
    // The flag lives in the exchange, which the worker's closure shares, so the pointer stays
    // valid for the whole transfer.
    request.cancel = &exchange->cancel;
    const bool started = Run([this, exchange, request = std::move(request)] {
        engine::HttpStreamHandlers handlers {
            .onResponse =
                [&exchange](const engine::HttpResponse& head) {
                    std::lock_guard guard(exchange->lock);
                    exchange->head = head;
                    exchange->headReady = true;
                    exchange->changed.notify_all();
                    return true;
                },
            .onData =
                [&exchange](std::span<const char> block) {
                    std::unique_lock guard(exchange->lock);
                    // The limit is checked before a block is added, so the queue can pass it by
                    // one block: at 250 KiB a 16 KiB block is still taken, giving 266, and the
                    // next one waits.
                    while (exchange->queued >= kQueuedLimit && !exchange->closed && !exchange->cancel.load())
                        exchange->changed.wait_for(guard, kPoll);
                    if (exchange->closed || exchange->cancel.load())
                        return false;
                    exchange->blocks.emplace_back(block.data(), block.size());
                    exchange->queued += block.size();
                    exchange->changed.notify_all();
                    return true;
                },
        };
        auto result = engine::HttpClient::Send(request, handlers);
        {
            std::lock_guard guard(exchange->lock);
            // A transfer stopped for its cancel flag was cancelled, whichever check saw it first.
            if (exchange->cancel.load() && result.failure != engine::HttpFailure::None)
                result.failure = engine::HttpFailure::Cancelled;
            exchange->endFailure = result.failure;
            exchange->endError = result.error;
            // When onResponse never ran, the result itself serves as the head, so that Send stops
            // waiting. endFailure is already set by then, and Send reads it when the status is 0.
            if (!exchange->headReady) {
                result.body.clear();
                exchange->head = std::move(result);
                exchange->headReady = true;
            }
            exchange->ended = true;
            exchange->changed.notify_all();
        }
        // Called after the exchange's lock is released. CancelPendingRequests takes _lock first
        // and the exchange's lock second, so nesting them the other way round here could deadlock.
        Forget(exchange);
    });
    if (!started) {
        Forget(exchange);
        return Aborted();
    }

    std::unique_lock guard(exchange->lock);
    // No timeout is needed, as the worker sets headReady either in onResponse or once the transfer
    // has returned.
    exchange->changed.wait(guard, [&] { return exchange->headReady; });
    HttpResponseMessage message;
    message.status = exchange->head.status;
    message.headers = exchange->head.headers;
    if (exchange->head.status == 0) {
        // No head: the exchange failed before it.
        message.failure = exchange->endFailure;
        message.error = exchange->endError;
        return message;
    }
    message.content = std::make_shared<HttpContent>(exchange);
    return message;
}

}
