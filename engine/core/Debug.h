#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Log, Warning, Error, Exception, Assert };

// The engine console. The game's own logger writes through it; tests capture it.
namespace Debug {
using Sink = std::function<void(LogType, std::string_view line)>;

void Log(std::string_view line);
void LogWarning(std::string_view line);
void LogError(std::string_view line);
void LogException(std::string_view what);
void Write(LogType type, std::string_view line);

// Replaces the sink (stderr by default); returns the previous one. Thread-safe.
Sink SetSink(Sink sink);
}

// Captures console lines for the life of the object; restores the previous sink afterwards.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::string Text() const;           // every captured line, each ending in '\n'
    bool Contains(std::string_view text) const;
    void Clear();

private:
    Debug::Sink _previous;
    struct Lines;
    std::shared_ptr<Lines> _lines;
};

}
