#pragma once
#include <functional>
#include <optional>
#include <string>

namespace ADSDK {

// A blocking JSON POST: the constructor sends at once and blocks the calling thread, so it
// belongs on a worker thread. The trimmed reply goes to the callback; a failed exchange is
// (no reply, or an error status) is written to the engine log and the callback is not called.
class ClientSyncHttp {
public:
    using Callback = std::function<void(const std::string& reply)>;

    ClientSyncHttp(const std::string& url, const std::optional<std::string>& body, Callback callback, int timeout);

    // True when a successful reply arrived.
    bool RequestHttpServer(const std::string& uri, const std::optional<std::string>& body, const Callback& callback);
    // The whole body of a successful reply; empty on any failure.
    static std::string HttpGet(const std::string& url);

    bool IsSucceeded() const { return _succeeded; }

private:
    int _timeout; // seconds, for the whole exchange
    bool _succeeded = false;
};

}
