/*
 * Reads whole files into memory and replaces files in one step. Both readers share ReadWhole,
 * which differs only in the container it fills; both writers share WriteThenRename, which fills a
 * neighbouring temporary file and moves it over the target only once all bytes are out. Failures
 * come back as values, and a failed write removes its temporary first.
 */
#include "engine/core/FileIo.h"

#include <fstream>
#include <iterator>

namespace engine {

namespace {

template <typename Bytes> std::optional<Bytes> ReadWhole(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    Bytes bytes;
    std::error_code sizeError;
    // The size is only a hint to avoid regrowth. If it can't be had, or the file grows meanwhile,
    // the read below still runs to the real end.
    if (auto size = std::filesystem::file_size(path, sizeError); !sizeError)
        bytes.reserve(static_cast<size_t>(size));
    try {
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
        // The stream buffer throws on a read error (a folder opens, then fails to read).
        return std::nullopt;
    }
    if (in.bad())
        return std::nullopt;
    return bytes;
}

FileWriteResult WriteThenRename(
    const std::filesystem::path& path, const char* data, size_t size, std::string_view temporarySuffix)
{
    auto temporary = path;
    // The suffix follows the full name, so save.png becomes save.png.part in the same folder and
    // the rename stays within one volume.
    temporary += std::string(temporarySuffix);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        // Flushing here brings out errors from buffered data, such as a full disk, while the old
        // file is still untouched.
        if (!out || !out.write(data, static_cast<std::streamsize>(size)) || !out.flush()) {
            // Windows can refuse to remove a file that is still open, so close comes first.
            out.close();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return { FileWriteResult::Failure::Write, {} };
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return { FileWriteResult::Failure::Replace, error };
    }
    return {};
}

}

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path)
{
    return ReadWhole<std::vector<std::uint8_t>>(path);
}

std::optional<std::string> ReadFileText(const std::filesystem::path& path) { return ReadWhole<std::string>(path); }

FileWriteResult WriteFileAtomically(
    const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string_view temporarySuffix)
{
    return WriteThenRename(path, reinterpret_cast<const char*>(bytes.data()), bytes.size(), temporarySuffix);
}

FileWriteResult WriteFileAtomically(
    const std::filesystem::path& path, std::string_view bytes, std::string_view temporarySuffix)
{
    return WriteThenRename(path, bytes.data(), bytes.size(), temporarySuffix);
}

}
