#pragma once
#include "foundation/LogTag.h"
#include "foundation/StringExtension.h"

#include <atomic>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace BaseFramework {

// The game's levelled logger. Every line reads "[Vireo-<tag>] <text>", the tag named after the
// call's tag source (see LogTag) and the text formatted with StringExtension::Format. Any thread
// may log; lines from threads other than the main thread appear one frame later.
//
//     Log::I("loaded {0}", 3);                          // [Vireo-Lumen] loaded 3
//     Log::W(this, "no picture {0}", id);               // [Vireo-ColorManager] no picture 12
//     Log::I(typeid(HomeManager), "tab {0}", index);    // [Vireo-HomeManager] tab 2
//     Log::I(LogTag::Named {"Splash"}, "done");         // a text tag needs LogTag::Named with I
//     Log::E(error, "cannot parse {0}", path);          // an exception as the source: its what() is appended
class Log {
public:
    // The system log's priorities. A call prints when logLevel is at most its own level.
    enum class LogLevel { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6, Assert = 7 };

    static constexpr std::string_view TAG = "Lumen";
    static constexpr std::string_view TAG_FORMAT = "[Vireo-{0}]";

    // Threshold; Assert silences every call. Read without a lock by every call.
    static inline std::atomic<LogLevel> logLevel { LogLevel::Verbose };
    // Sends lines straight to the engine console instead of the system log.
    static inline std::atomic<bool> logVireoStack { false };

    template <typename Tag, typename... Args>
    static void V(const Tag& tag, std::string_view message, const Args&... args)
    {
        Write(LogLevel::Verbose, tag, message, args...);
    }
    template <typename Tag, typename... Args>
    static void D(const Tag& tag, std::string_view message, const Args&... args)
    {
        Write(LogLevel::Debug, tag, message, args...);
    }
    // A first argument that is text is the message, tagged with TAG.
    template <typename... Args> static void I(std::string_view message, const Args&... args)
    {
        Write(LogLevel::Info, TAG, message, args...);
    }
    template <typename Tag, typename... Args>
    requires(!std::is_convertible_v<const Tag&, std::string_view>) static void I(
        const Tag& tag, std::string_view message, const Args&... args)
    {
        Write(LogLevel::Info, tag, message, args...);
    }
    template <typename Tag, typename... Args>
    static void W(const Tag& tag, std::string_view message, const Args&... args)
    {
        Write(LogLevel::Warn, tag, message, args...);
    }
    template <typename Tag, typename... Args>
    static void E(const Tag& tag, std::string_view message, const Args&... args)
    {
        Write(LogLevel::Error, tag, message, args...);
    }

    static bool IsLoggable(LogLevel level) { return logLevel.load(std::memory_order_relaxed) <= level; }

    // The tag ("[Vireo-<name>] ", with its blank) and the formatted text of one line.
    template <typename Tag, typename... Args>
    static std::pair<std::string, std::string> GetLogInfo(const Tag& tag, std::string_view message, const Args&... args)
    {
        auto tagText = LogTag::GetLogTag(tag, TAG_FORMAT);
        tagText.push_back(' ');
        auto text = StringExtension::Format(message, args...);
        // An exception given as the source would otherwise lose what went wrong.
        if constexpr (std::is_base_of_v<std::exception, Tag>)
            text.append(": ").append(tag.what());
        return { std::move(tagText), std::move(text) };
    }

private:
    template <typename Tag, typename... Args>
    static void Write(LogLevel level, const Tag& tag, std::string_view message, const Args&... args)
    {
        if (!IsLoggable(level))
            return;
        auto [tagText, text] = GetLogInfo(tag, message, args...);
        Emit(level, std::move(tagText), std::move(text));
    }
    static void Emit(LogLevel level, std::string tag, std::string text);
};

}
