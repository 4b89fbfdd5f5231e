#include "foundation/Log2Android.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "foundation/BaseFrameworkLoom.h"

#include <utility>

namespace BaseFramework {

namespace {

void WriteLine(engine::LogType type, std::string_view tag, std::string_view message)
{
    std::string line;
    line.reserve(tag.size() + message.size());
    line.append(tag).append(message);
    // Tag and message go out in a single write, so they stay together on one line.
    engine::Debug::Write(type, line);
}

// No engine counts as being on the main thread, so such lines are written directly and not queued.
bool OnMainThread() { return !engine::Engine::Exists() || engine::Engine::Current().IsMainThread(); }

template <void (*Write)(std::string_view, std::string_view)>
void WriteOnMainThread(std::string tag, std::string message)
{
    if (OnMainThread()) {
        Write(tag, message);
        return;
    }
    // The strings are moved into the action because it runs after this call has returned, when
    // views of them would dangle.
    Loom::QueueOnMainThread([tag = std::move(tag), message = std::move(message)] { Write(tag, message); }, 0);
}

}

void Log2Android::DoV(std::string_view tag, std::string_view message) { WriteLine(engine::LogType::Log, tag, message); }
void Log2Android::DoD(std::string_view tag, std::string_view message) { WriteLine(engine::LogType::Log, tag, message); }
void Log2Android::DoI(std::string_view tag, std::string_view message) { WriteLine(engine::LogType::Log, tag, message); }
void Log2Android::DoW(std::string_view tag, std::string_view message)
{
    WriteLine(engine::LogType::Warning, tag, message);
}
void Log2Android::DoE(std::string_view tag, std::string_view message)
{
    WriteLine(engine::LogType::Error, tag, message);
}

void Log2Android::V(std::string tag, std::string message)
{
    WriteOnMainThread<DoV>(std::move(tag), std::move(message));
}
void Log2Android::D(std::string tag, std::string message)
{
    WriteOnMainThread<DoD>(std::move(tag), std::move(message));
}
void Log2Android::I(std::string tag, std::string message)
{
    WriteOnMainThread<DoI>(std::move(tag), std::move(message));
}
void Log2Android::W(std::string tag, std::string message)
{
    WriteOnMainThread<DoW>(std::move(tag), std::move(message));
}
void Log2Android::E(std::string tag, std::string message)
{
    WriteOnMainThread<DoE>(std::move(tag), std::move(message));
}

}
