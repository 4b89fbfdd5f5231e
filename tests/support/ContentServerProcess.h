#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace testing_support {

// Runs the local content server from the build tree on a free loopback port for one test, and talks to its
// control endpoints (recorded requests, fault switches). Stopped with the object.
class ContentServerProcess {
public:
    ContentServerProcess(const std::filesystem::path& root, const std::filesystem::path& settingsFile,
        std::vector<std::string> extraArguments = {});
    ~ContentServerProcess();
    ContentServerProcess(const ContentServerProcess&) = delete;
    ContentServerProcess& operator=(const ContentServerProcess&) = delete;

    bool IsRunning() const { return _port > 0; }
    int Port() const { return _port; }
    std::string BaseUrl() const; // "http://127.0.0.1:<port>/"

    nlohmann::json Requests() const; // [{"method","path","target","headers","form"}]
    void ClearRequests() const;
    void SetFaults(const nlohmann::json& faults) const; // {"delayMs","blockDelayMs","dropAfterBytes","ignoreRange","noLength","failPrefix"}
    // Asks the server to end and waits up to 10 s; then ends it by force. True when it ended by itself.
    bool Stop();

private:
    int _pid = -1;
    int _port = -1;
};

// A settings file holding the keys the server encrypts with, as the game's settings name them.
std::filesystem::path WriteServerSettings(const std::filesystem::path& folder, const nlohmann::json& keys);

}
