#pragma once
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace host {

// What stands in for the Firebase Analytics client here: it records every event and user
// property, and a desktop build also appends them to a log file. The dependency check answers
// on a worker thread, as the real client does.
class FirebaseAnalytics {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    struct Event {
        std::string name;
        Parameters parameters;
    };

    static FirebaseAnalytics& Instance();

    // Calls `done` with the status (0 = available) on a worker thread.
    void CheckAndFixDependenciesAsync(std::function<void(int status)> done);
    void SetAnalyticsCollectionEnabled(bool enabled);
    void LogEvent(const std::string& name, const Parameters& parameters);
    void SetUserProperty(const std::string& name, const std::string& value);

    // Scripting and inspection.
    void SetDependencyStatus(int status);
    // Lines are appended, one per call, to "analytics.log" in the persistent data folder unless
    // another file is set here; an empty path writes no file.
    void SetLogFile(std::filesystem::path path);
    std::vector<Event> Events() const;
    std::vector<std::pair<std::string, std::string>> UserProperties() const;
    bool IsCollectionEnabled() const;
    void Clear();

private:
    void Append(const std::string& line);

    mutable std::mutex _mutex;
    int _dependencyStatus = 0;
    bool _collectionEnabled = false;
    std::optional<std::filesystem::path> _logFile;
    std::vector<Event> _events;
    std::vector<std::pair<std::string, std::string>> _userProperties;
};

}
