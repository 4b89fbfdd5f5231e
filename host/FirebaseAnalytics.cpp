/*
 * Keeps analytics events, user properties and a collection flag in memory behind one mutex and
 * writes a text line per event or property to a log file. LogEvent and SetUserProperty store the
 * entry and call Append under the same lock, so file order matches list order. The flag is stored
 * and reported but does not gate recording.
 */
#include "host/FirebaseAnalytics.h"

#include "engine/core/Application.h"

#include <fstream>
#include <thread>

namespace host {

FirebaseAnalytics& FirebaseAnalytics::Instance()
{
    static FirebaseAnalytics instance;
    return instance;
}

void FirebaseAnalytics::CheckAndFixDependenciesAsync(std::function<void(int status)> done)
{
    int status;
    {
        std::lock_guard lock(_mutex);
        status = _dependencyStatus;
    }
    // The status was copied under the lock, so a later SetDependencyStatus does not change this
    // answer. The thread is detached and nothing waits for it, so `done` must own whatever it
    // uses.
    std::thread([done = std::move(done), status] {
        if (done)
            done(status);
    }).detach();
}

void FirebaseAnalytics::SetAnalyticsCollectionEnabled(bool enabled)
{
    std::lock_guard lock(_mutex);
    _collectionEnabled = enabled;
}

void FirebaseAnalytics::LogEvent(const std::string& name, const Parameters& parameters)
{
    std::string line = "event " + name;
    for (const auto& [key, value] : parameters)
        line += " " + key + "=" + value;
    std::lock_guard lock(_mutex);
    _events.push_back({ name, parameters });
    Append(line);
}

void FirebaseAnalytics::SetUserProperty(const std::string& name, const std::string& value)
{
    std::lock_guard lock(_mutex);
    _userProperties.emplace_back(name, value);
    Append("property " + name + "=" + value);
}

void FirebaseAnalytics::SetDependencyStatus(int status)
{
    std::lock_guard lock(_mutex);
    _dependencyStatus = status;
}

void FirebaseAnalytics::SetLogFile(std::filesystem::path path)
{
    std::lock_guard lock(_mutex);
    _logFile = std::move(path);
}

std::vector<FirebaseAnalytics::Event> FirebaseAnalytics::Events() const
{
    std::lock_guard lock(_mutex);
    return _events;
}

std::vector<std::pair<std::string, std::string>> FirebaseAnalytics::UserProperties() const
{
    std::lock_guard lock(_mutex);
    return _userProperties;
}

bool FirebaseAnalytics::IsCollectionEnabled() const
{
    std::lock_guard lock(_mutex);
    return _collectionEnabled;
}

// The chosen log file and the lines already written to it stay.
void FirebaseAnalytics::Clear()
{
    std::lock_guard lock(_mutex);
    _events.clear();
    _userProperties.clear();
    _collectionEnabled = false;
    _dependencyStatus = 0;
}

// Callers hold _mutex, since this reads _logFile.
void FirebaseAnalytics::Append(const std::string& line)
{
    auto path = _logFile.value_or(engine::Application::GetPersistentDataPath() / "analytics.log");
    // With an empty data folder the join above yields just "analytics.log".
    if (path.empty() || path == "analytics.log")
        return; // no file chosen and no data folder yet
    std::ofstream(path, std::ios::app) << line << '\n';
}

}
