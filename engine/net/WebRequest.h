#pragma once
#include "engine/core/AsyncOperation.h"
#include "engine/gfx/Forward.h"
#include "engine/net/HttpClient.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// An HTTP request of the running game. It is sent on a worker thread and completes on the main
// thread, during the posted actions of a frame; every query below is for the main thread.
//
//     auto request = WebRequest::Get(url);
//     request->SetRequestHeader("app", "colour");
//     request->SetTimeout(20);
//     co_await request->SendWebRequest();   // or ->OnCompleted(...)
//     if (request->IsNetworkError() || request->IsHttpError()) ... request->GetError()
//
// A request still running when its engine shuts down is aborted; its completion never runs.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    static std::shared_ptr<WebRequest> Get(std::string url);
    // An URL-encoded form, fields in the given order.
    static std::shared_ptr<WebRequest> Post(std::string url, std::vector<std::pair<std::string, std::string>> form);
    // A GET whose body is decoded (PNG or JPEG) into a texture.
    static std::shared_ptr<WebRequest> GetTexture(std::string url);

    explicit WebRequest(HttpRequest request, bool wantsTexture = false);
    ~WebRequest();

    // Before sending. Headers are sent in the order they were set; a second value replaces the first.
    void SetRequestHeader(const std::string& name, const std::string& value);
    void SetTimeout(int seconds); // whole request; 0 (the default) waits as long as the server does
    const std::string& GetUrl() const { return _request.url; }
    const std::string& GetMethod() const { return _request.method; }

    // Starts the request; a second call returns the same operation. Needs a running engine.
    std::shared_ptr<AsyncOperation> SendWebRequest();
    // Stops the request: it completes at once with the error "Request aborted".
    void Abort();

    bool IsDone() const { return _done; }
    // No reply arrived: cannot connect, timeout ("Request timeout"), abort ("Request aborted").
    bool IsNetworkError() const { return _done && _response.failure != HttpFailure::None; }
    // A reply arrived with a status of 400 or above.
    bool IsHttpError() const { return _done && _response.failure == HttpFailure::None && _response.status >= 400; }
    // Empty when the request succeeded; otherwise why not (an HTTP error gives its status line).
    const std::string& GetError() const { return _error; }
    long GetResponseCode() const { return _response.status; }
    std::optional<std::string> GetResponseHeader(std::string_view name) const { return _response.GetHeader(name); }
    // Empty when no reply arrived.
    const std::vector<HttpHeader>& GetResponseHeaders() const { return _response.headers; }
    const std::string& GetText() const { return _response.body; }
    // Texture requests: the decoded body, or null after an error or when the body is no image.
    std::shared_ptr<Texture2D> GetTexture() const { return _texture; }

private:
    struct Shared;
    friend class WebRequestWorkers;
    void Finish(HttpResponse response, std::shared_ptr<Texture2D> texture);

    HttpRequest _request;
    bool _wantsTexture = false;
    std::shared_ptr<Shared> _shared;
    std::shared_ptr<AsyncOperation> _operation;
    bool _done = false;
    HttpResponse _response;
    std::string _error;
    std::shared_ptr<Texture2D> _texture;
};

}
