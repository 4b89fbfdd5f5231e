#pragma once
#include "engine/core/Debug.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <unistd.h>

// What every fuzz target shares: a silent console (the readers still format their log lines,
// which is code worth running) and views of the input.
namespace fuzz {

inline void SilenceConsole()
{
    engine::Debug::SetSink([](engine::LogType, std::string_view) {});
}

inline std::string_view Text(const uint8_t* data, size_t size) { return { reinterpret_cast<const char*>(data), size }; }
inline std::span<const uint8_t> Bytes(const uint8_t* data, size_t size) { return { data, size }; }

// The input cut at its first newline: `first` before it, `rest` after it (all of it when there is none).
struct Split {
    std::string_view first;
    std::string_view rest;
};
inline Split SplitFirstLine(std::string_view text)
{
    auto newline = text.find('\n');
    if (newline == std::string_view::npos)
        return { {}, text };
    return { text.substr(0, newline), text.substr(newline + 1) };
}

// A scratch folder of this process, emptied by each call.
inline std::filesystem::path FreshScratchFolder(std::string_view name)
{
    auto folder = std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()));
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    std::filesystem::create_directories(folder, error);
    return folder;
}

}
