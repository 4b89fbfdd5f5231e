/*
 * Sends a finished log line to one of two outputs, chosen by logVireoStack on each call. The
 * direct one writes on the calling thread, while the other goes through Log2Android, which moves
 * the line to the main thread.
 */
#include "foundation/Log.h"

#include "engine/core/Debug.h"
#include "foundation/Log2Android.h"

namespace BaseFramework {

void Log::Emit(LogLevel level, std::string tag, std::string text)
{
    if (logVireoStack.load(std::memory_order_relaxed)) {
        const auto type = level >= LogLevel::Error ? engine::LogType::Error
            : level == LogLevel::Warn              ? engine::LogType::Warning
                                                   : engine::LogType::Log;
        // The tag already ends with a blank, so the two parts are simply joined.
        engine::Debug::Write(type, tag + text);
        return;
    }
    switch (level) {
    case LogLevel::Verbose:
        Log2Android::V(std::move(tag), std::move(text));
        break;
    case LogLevel::Debug:
        Log2Android::D(std::move(tag), std::move(text));
        break;
    case LogLevel::Info:
        Log2Android::I(std::move(tag), std::move(text));
        break;
    case LogLevel::Warn:
        Log2Android::W(std::move(tag), std::move(text));
        break;
    // Takes Assert as well as Error.
    default:
        Log2Android::E(std::move(tag), std::move(text));
        break;
    }
}

}
