#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

// Whole files in and out, for every layer. Nothing here logs: the caller knows what the file is
// and names its own failure.
namespace engine {

// The file's bytes; nullopt when it cannot be opened or reading fails (a folder, an I/O error).
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path);
// The same bytes held in a string, unconverted.
std::optional<std::string> ReadFileText(const std::filesystem::path& path);

// How a WriteFileAtomically ended; tests true when the new file is in place.
struct FileWriteResult {
    enum class Failure { None, Write, Replace };
    Failure failure = Failure::None;
    std::error_code error; // why the rename failed, for Failure::Replace

    explicit operator bool() const { return failure == Failure::None; }
};

// Writes `bytes` beside `path` (its name plus `temporarySuffix`) and renames that over `path`, so a
// reader sees the old file or the whole new one, never a part. On failure the temporary is gone and
// `path` is as it was. The folder must exist.
//
//     if (auto written = WriteFileAtomically(path, png); !written)
//         LogWarning("save", "cannot write {}", path.string());
FileWriteResult WriteFileAtomically(
    const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string_view temporarySuffix = ".part");
FileWriteResult WriteFileAtomically(
    const std::filesystem::path& path, std::string_view bytes, std::string_view temporarySuffix = ".part");

}
