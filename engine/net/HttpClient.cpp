/*
 * Carries out one blocking HTTP, HTTPS or file transfer through libcurl, and holds the URL and
 * form helpers that go with it. Send builds an Exchange on its stack, Configure hands curl
 * pointers to it, and Perform drives the transfer while curl calls back into OnHeaderLine, OnBody
 * and OnProgress. Those callbacks share the Exchange: they gather the reply, note when data last
 * arrived and record why a transfer was stopped. Once curl has finished, Send turns its result
 * code and those flags into one HttpFailure, so the callbacks never report errors themselves.
 */
#include "engine/net/HttpClient.h"

#include "engine/core/AsciiText.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// These are long because curl_easy_setopt is variadic and reads numeric options as long; a plain
// int could be misread.
constexpr long kBufferSize = 16384;
// The eleventh redirect ends the transfer with a curl error, which Send reports as a Network
// failure.
constexpr long kMaxRedirects = 10;

// curl's global setup must run once before other curl use, and call_once makes threads that send
// at the same time wait for it.
void InitialiseCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// State shared with curl's callbacks for one exchange.
struct Exchange {
    CURL* curl = nullptr;
    // Held by reference, as are the handlers: both must outlive the transfer, which they do
    // because Send blocks until it ends.
    const HttpRequest& request;
    const HttpStreamHandlers& handlers;
    HttpResponse response {};
    // Starts when the Exchange is built, so time spent connecting counts as silence too.
    Clock::time_point lastActivity = Clock::now();
    bool headDelivered = false;
    bool stoppedByHandler = false;
    bool timedOut = false;

    // Fills the head from curl and hands it to the handler once. False when the handler refuses.
    bool DeliverHead()
    {
        if (headDelivered)
            return true;
        // Set before the handler runs, so onResponse is called at most once however many body
        // chunks follow.
        headDelivered = true;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
        // curl leaves -1 here when the length is unknown, and contentLength then keeps its
        // default.
        curl_off_t length = -1;
        curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        if (length >= 0)
            response.contentLength = static_cast<int64_t>(length);
        if (handlers.onResponse && !handlers.onResponse(response)) {
            stoppedByHandler = true;
            return false;
        }
        return true;
    }
};

// curl calls this with one complete header line at a time; returning anything but the full size
// would abort the transfer.
size_t OnHeaderLine(char* data, size_t size, size_t count, void* user)
{
    auto& exchange = *static_cast<Exchange*>(user);
    std::string_view line(data, size * count);
    exchange.lastActivity = Clock::now();
    if (line.starts_with("HTTP/")) {
        // A new reply (after a redirect or a 100 Continue): its headers replace the earlier ones.
        exchange.response.headers.clear();
        exchange.response.statusLine = std::string(TrimAsciiSpace(line));
        return line.size();
    }
    // Splits at the first colon, so a value such as "a:80" keeps its own. The blank line that ends
    // the head has no colon and is skipped.
    auto colon = line.find(':');
    if (colon != std::string_view::npos)
        exchange.response.headers.push_back({ std::string(TrimAsciiSpace(line.substr(0, colon))),
            std::string(TrimAsciiSpace(line.substr(colon + 1))) });
    return line.size();
}

size_t OnBody(char* data, size_t size, size_t count, void* user)
{
    auto& exchange = *static_cast<Exchange*>(user);
    size_t bytes = size * count;
    exchange.lastActivity = Clock::now();
    // The head goes out with the first body bytes, when redirects have been followed and the
    // status is final. Returning 0 for a non-empty chunk makes curl stop with a write error.
    if (!exchange.DeliverHead())
        return 0;
    if (exchange.handlers.onData) {
        if (!exchange.handlers.onData(std::span<const char>(data, bytes))) {
            exchange.stoppedByHandler = true;
            return 0;
        }
        return bytes;
    }
    // Reached only without an onData handler; with one, the body stays empty and the handler
    // receives the bytes.
    exchange.response.body.append(data, bytes);
    return bytes;
}

// True when the exchange must end now: cancelled, or silent for longer than the response timeout.
bool ShouldStop(Exchange& exchange)
{
    if (exchange.request.cancel && exchange.request.cancel->load())
        return true;
    // A limit of zero or less turns the silence check off.
    auto limit = exchange.request.responseTimeout;
    if (limit.count() > 0 && Clock::now() - exchange.lastActivity > limit) {
        exchange.timedOut = true;
        return true;
    }
    return false;
}

// Lets a stop take effect inside curl_multi_perform as well; a non-zero return becomes
// CURLE_ABORTED_BY_CALLBACK, the same code Perform uses.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return ShouldStop(*static_cast<Exchange*>(user)) ? 1 : 0;
}

// Runs the transfer in short polls, so that a cancel or a silent server is noticed within a
// tenth of a second; curl_easy_perform may sleep a whole second between progress calls.
CURLcode Perform(Exchange& exchange)
{
    constexpr int kPollMilliseconds = 100;
    CURLM* multi = curl_multi_init();
    if (!multi)
        return CURLE_OUT_OF_MEMORY;
    curl_multi_add_handle(multi, exchange.curl);
    CURLcode result = CURLE_OK;
    bool finished = false;
    while (!finished) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg == CURLMSG_DONE) {
                result = message->data.result;
                finished = true;
            }
        }
        // Tested before ShouldStop, so a transfer that has just completed is not reported as
        // cancelled.
        if (finished)
            break;
        if (ShouldStop(exchange)) {
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        // Returns early on socket activity, so the 100 ms is a longest wait and does not slow the
        // data.
        curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
    }
    // The easy handle must leave the multi handle before either is cleaned up; Send still owns it.
    curl_multi_remove_handle(multi, exchange.curl);
    curl_multi_cleanup(multi);
    return result;
}

void Fail(HttpResponse& response, HttpFailure failure, std::string error)
{
    response.failure = failure;
    response.error = std::move(error);
}

// headerList is a reference because appending to an empty list creates its head. curl keeps
// pointers to the list, the error buffer and the Exchange, so all must last until the transfer
// ends.
void Configure(Exchange& exchange, curl_slist*& headerList, char* errorBuffer)
{
    CURL* curl = exchange.curl;
    const auto& request = exchange.request;
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    // Keeps curl from using signals for timeouts, which does not suit a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, HttpClient::RedirectProtocolsFor(request.url));
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, kBufferSize);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeaderLine);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &exchange);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &exchange);
    // Despite the name, 0 switches progress calls on; without it OnProgress would never run.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &exchange);
    if (request.timeout.count() > 0)
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    if (request.responseTimeout.count() > 0)
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.responseTimeout.count()));

    if (request.method == "HEAD")
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    else if (request.method != "GET")
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (!request.body.empty()) {
        // curl does not copy these bytes, so request.body must stay unchanged during the transfer.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }
    if (request.rangeStart) {
        // An open-ended range: a rangeStart of 500 gives "500-", from byte 500 to the end.
        auto range = std::to_string(*request.rangeStart) + "-";
        curl_easy_setopt(curl, CURLOPT_RANGE, range.c_str()); // copied by curl
    }
    // A refused header is dropped silently and the others are still sent. A colon is refused in
    // names only, as it would move the split between name and value.
    for (const auto& header : request.headers) {
        // Header names and values with line breaks would inject further headers.
        if (header.name.find_first_of("\r\n:") != std::string::npos
            || header.value.find_first_of("\r\n") != std::string::npos)
            continue;
        auto line = header.name + ": " + header.value;
        headerList = curl_slist_append(headerList, line.c_str());
    }
    // Without this curl sends "Expect: 100-continue" for larger bodies and waits for it.
    headerList = curl_slist_append(headerList, "Expect:");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList);
}

}

std::optional<std::string> HttpResponse::GetHeader(std::string_view name) const
{
    // Repeated headers are all stored in order of arrival; the first match wins.
    for (const auto& header : headers)
        if (EqualsIgnoreCase(header.name, name))
            return header.value;
    return std::nullopt;
}

namespace HttpClient {

HttpResponse Send(const HttpRequest& request, const HttpStreamHandlers& handlers)
{
    InitialiseCurlOnce();
    Exchange exchange { .request = request, .handlers = handlers };
    // A request cancelled beforehand returns without creating a curl handle.
    if (request.cancel && request.cancel->load()) {
        Fail(exchange.response, HttpFailure::Cancelled, "Request aborted");
        return exchange.response;
    }
    exchange.curl = curl_easy_init();
    if (!exchange.curl) {
        Fail(exchange.response, HttpFailure::Network, "cannot start an HTTP client");
        return exchange.response;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_slist* headerList = nullptr;
    Configure(exchange, headerList, errorBuffer);

    CURLcode code = Perform(exchange);
    if (code == CURLE_OK)
        exchange.DeliverHead(); // a reply without a body never reached OnBody
    // The order matters. A handler's refusal reaches curl as a write error, and a silence timeout
    // shares its code with a cancel, so the flags are tested before the code.
    if (exchange.stoppedByHandler)
        Fail(exchange.response, HttpFailure::Stopped, "stopped by the receiver");
    else if (exchange.timedOut || code == CURLE_OPERATION_TIMEDOUT)
        Fail(exchange.response, HttpFailure::Timeout, "Request timeout");
    else if (code == CURLE_ABORTED_BY_CALLBACK)
        Fail(exchange.response, HttpFailure::Cancelled, "Request aborted");
    else if (code != CURLE_OK)
        Fail(exchange.response, HttpFailure::Network, errorBuffer[0] ? errorBuffer : curl_easy_strerror(code));
    else if (exchange.response.status == 0 && request.url.starts_with("file:"))
        exchange.response.status = 200; // a local file has no status line

    curl_slist_free_all(headerList);
    curl_easy_cleanup(exchange.curl);
    // A member is not moved implicitly on return; without std::move the whole body would be
    // copied.
    return std::move(exchange.response);
}

// Escapes single components, not whole URLs, since "/" and ":" are escaped too: "a b/" becomes
// "a%20b%2F".
std::string EscapeUrl(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // The unsigned type matters: a negative char would be invalid for isalnum and would index kHex
    // wrongly. A space is 0x20, so its digits are kHex[2] and kHex[0].
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// Keeps order and duplicates: (a, 1), (b, x y) gives "a=1&b=x%20y". A space becomes %20, not "+".
std::string EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields)
{
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty())
            out += '&';
        out += EscapeUrl(name) + "=" + EscapeUrl(value);
    }
    return out;
}

}

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

}

bool HttpClient::IsWebAddress(std::string_view url)
{
    return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

// An https address may be redirected only to https, so it cannot drop to plain http; no address
// may be redirected to a local file.
const char* HttpClient::RedirectProtocolsFor(std::string_view url)
{
    return StartsWithNoCase(url, "https://") ? "https" : "http,https";
}

}
