/*
 * Sends log lines to one replaceable sink, or to stderr when none is set. Any thread may write, as
 * a mutex guards the sink while it is copied or exchanged. LogCapture installs a sink that
 * collects lines in memory and puts the earlier one back when it ends.
 */
#include "engine/core/Debug.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {

namespace {
std::mutex& SinkMutex()
{
    static std::mutex mutex;
    return mutex;
}

Debug::Sink& CurrentSink()
{
    static Debug::Sink sink;
    return sink;
}

void WriteToStderr(LogType type, std::string_view line)
{
    const char* prefix = type == LogType::Log ? "" : type == LogType::Warning ? "warning: " : "error: ";
    // A string_view need not end in a zero byte, so the length is passed along with the pointer.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}
}

namespace Debug {

void Write(LogType type, std::string_view line)
{
    // The sink is copied under the lock and called outside it, so a sink may itself log or replace
    // the sink without a deadlock. A sink can therefore still be running after SetSink has
    // replaced it.
    Sink sink;
    {
        std::lock_guard lock(SinkMutex());
        sink = CurrentSink();
    }
    if (sink)
        sink(type, line);
    else
        WriteToStderr(type, line);
}

void Log(std::string_view line) { Write(LogType::Log, line); }
void LogWarning(std::string_view line) { Write(LogType::Warning, line); }
void LogError(std::string_view line) { Write(LogType::Error, line); }
void LogException(std::string_view what) { Write(LogType::Exception, what); }

Sink SetSink(Sink sink)
{
    std::lock_guard lock(SinkMutex());
    return std::exchange(CurrentSink(), std::move(sink));
}

}

// Shared with the installed sink, so a thread still inside that sink has somewhere to write after
// the capture is destroyed.
struct LogCapture::Lines {
    std::mutex mutex;
    std::string text;
};

LogCapture::LogCapture()
    : _lines(std::make_shared<Lines>())
{
    _previous = Debug::SetSink([lines = _lines](LogType, std::string_view line) {
        std::lock_guard lock(lines->mutex);
        lines->text.append(line).push_back('\n');
    });
}

// Restores the sink found at construction, so nested captures must end in reverse order.
LogCapture::~LogCapture() { Debug::SetSink(std::move(_previous)); }

// Returns a copy, as other threads may append once the lock is released.
std::string LogCapture::Text() const
{
    std::lock_guard lock(_lines->mutex);
    return _lines->text;
}

bool LogCapture::Contains(std::string_view text) const { return Text().find(text) != std::string::npos; }

void LogCapture::Clear()
{
    std::lock_guard lock(_lines->mutex);
    _lines->text.clear();
}

}
