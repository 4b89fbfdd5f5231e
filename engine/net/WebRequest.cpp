#include "engine/net/WebRequest.h"

#include "engine/core/Engine.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Texture2D.h"

#include <atomic>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// What a request shares with its worker thread.
struct WebRequest::Shared {
    std::atomic<bool> cancel { false };
    std::atomic<bool> finished { false };
};

// The worker threads of one engine's requests. They end with the engine: running requests are
// aborted and joined, so no completion is posted to an engine that is gone.
class WebRequestWorkers {
public:
    explicit WebRequestWorkers(Engine& engine)
        : _engine(engine)
    { }
    ~WebRequestWorkers()
    {
        std::lock_guard lock(_mutex);
        for (auto& worker : _workers)
            worker.shared->cancel = true;
        for (auto& worker : _workers)
            worker.thread.join();
        // A completion that captured its own request would keep both alive forever: let go of
        // the operation (and the callbacks it holds) of every request that never completed,
        // including those whose answer was still waiting for a frame when the engine ended.
        for (auto& worker : _workers)
            _answered.push_back(worker.request);
        for (auto& weak : _answered)
            if (auto request = weak.lock(); request && !request->_done)
                request->_operation.reset();
    }

    void Start(std::shared_ptr<WebRequest> request)
    {
        std::lock_guard lock(_mutex);
        ReapFinished();
        auto shared = request->_shared;
        HttpRequest http = request->_request;
        http.cancel = &shared->cancel;
        bool wantsTexture = request->_wantsTexture;
        std::weak_ptr<WebRequest> weak = request;
        Engine* engine = &_engine;
        _workers.push_back(
            { shared, weak, std::thread([engine, weak, shared, http = std::move(http), wantsTexture] {
                 auto response = HttpClient::Send(http);
                 std::optional<Image> image;
                 if (wantsTexture && response.IsSuccess())
                     image = DecodeImage(
                         std::span(reinterpret_cast<const uint8_t*>(response.body.data()), response.body.size()));
                 engine->Post([weak, response = std::move(response), image = std::move(image)]() mutable {
                     auto self = weak.lock();
                     if (!self || self->_done)
                         return; // aborted or dropped meanwhile
                     // The pixels decoded on the worker become the texture as they are: a
                     // screen full of thumbnails arriving at once costs the frame no copies.
                     auto texture = image
                         ? Texture2D::FromPixels(image->width, image->height, std::move(image->pixels))
                         : nullptr;
                     self->Finish(std::move(response), std::move(texture));
                 });
                 shared->finished = true;
             }) });
    }

private:
    struct Worker {
        std::shared_ptr<WebRequest::Shared> shared;
        std::weak_ptr<WebRequest> request;
        std::thread thread;
    };

    void ReapFinished()
    {
        std::erase_if(_answered, [](const std::weak_ptr<WebRequest>& weak) {
            auto request = weak.lock();
            return !request || request->_done;
        });
        for (auto it = _workers.begin(); it != _workers.end();) {
            if (it->shared->finished) {
                it->thread.join();
                // Its answer is posted but may not have run yet.
                _answered.push_back(it->request);
                it = _workers.erase(it);
            } else {
                ++it;
            }
        }
    }

    Engine& _engine;
    std::mutex _mutex;
    std::list<Worker> _workers;
    std::vector<std::weak_ptr<WebRequest>> _answered; // joined, their completion not yet seen to run
};

std::shared_ptr<WebRequest> WebRequest::Get(std::string url)
{
    return std::make_shared<WebRequest>(HttpRequest { .url = std::move(url) });
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::vector<std::pair<std::string, std::string>> form)
{
    HttpRequest request { .url = std::move(url), .method = "POST" };
    request.headers.push_back({ "Content-Type", "application/x-www-form-urlencoded" });
    request.body = HttpClient::EncodeForm(form);
    return std::make_shared<WebRequest>(std::move(request));
}

std::shared_ptr<WebRequest> WebRequest::GetTexture(std::string url)
{
    return std::make_shared<WebRequest>(HttpRequest { .url = std::move(url) }, true);
}

WebRequest::WebRequest(HttpRequest request, bool wantsTexture)
    : _request(std::move(request))
    , _wantsTexture(wantsTexture)
{
    // A game request waits as long as the server does unless the caller sets a timeout.
    _request.responseTimeout = std::chrono::milliseconds { 0 };
}

WebRequest::~WebRequest()
{
    if (_shared)
        _shared->cancel = true;
}

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value)
{
    for (auto& header : _request.headers) {
        if (header.name == name) {
            header.value = value;
            return;
        }
    }
    _request.headers.push_back({ name, value });
}

void WebRequest::SetTimeout(int seconds) { _request.timeout = std::chrono::seconds { seconds < 0 ? 0 : seconds }; }

std::shared_ptr<AsyncOperation> WebRequest::SendWebRequest()
{
    if (_operation)
        return _operation;
    _operation = std::make_shared<AsyncOperation>();
    _shared = std::make_shared<Shared>();
    Engine::Current().GetService<WebRequestWorkers>().Start(shared_from_this());
    return _operation;
}

void WebRequest::Abort()
{
    if (_done)
        return;
    if (_shared)
        _shared->cancel = true;
    HttpResponse aborted;
    aborted.failure = HttpFailure::Cancelled;
    aborted.error = "Request aborted";
    Finish(std::move(aborted), nullptr);
}

void WebRequest::Finish(HttpResponse response, std::shared_ptr<Texture2D> texture)
{
    _done = true;
    _response = std::move(response);
    _texture = std::move(texture);
    if (_response.failure != HttpFailure::None)
        _error = _response.error;
    else if (_response.status >= 400)
        _error = _response.statusLine.empty() ? "HTTP/1.1 " + std::to_string(_response.status) : _response.statusLine;
    if (_operation) {
        _operation->SetProgress(1);
        _operation->Complete();
    }
}

}
