#pragma once
#include <httplib.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace net_test {

// An HTTP(S) server on 127.0.0.1 with an ephemeral port, serving on its own thread until the
// object goes away. Register handlers on Server() before calling Start().
template <typename ServerType = httplib::Server> class LocalServer {
public:
    template <typename... Args>
    explicit LocalServer(Args&&... args)
        : _server(std::make_unique<ServerType>(std::forward<Args>(args)...))
    { }
    ~LocalServer()
    {
        _server->stop();
        if (_thread.joinable())
            _thread.join();
    }

    ServerType& Server() { return *_server; }
    void Start()
    {
        _port = _server->bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server->listen_after_bind(); });
        // stop() before the accept loop runs would be lost and leave the thread listening.
        while (!_server->is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    int Port() const { return _port; }
    std::string Url(const std::string& path, const char* scheme = "http") const
    {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(_port) + path;
    }

private:
    std::unique_ptr<ServerType> _server;
    std::thread _thread;
    int _port = 0;
};

}
