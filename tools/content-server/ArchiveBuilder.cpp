/*
 * Packs the files of one folder into a zip archive with libzip, wholly in memory, and returns the
 * bytes. The archive is written to a buffer source, which is opened again after zip_close and
 * copied into a string. ArchiveWriter owns the libzip handles and the file contents, so every
 * early return cleans up through its destructor. The files are sorted first, so entry order does
 * not depend on how the directory lists them.
 */
#include "tools/content-server/ArchiveBuilder.h"

#include "engine/core/FileIo.h"

#include <algorithm>
#include <vector>
#include <zip.h>

namespace content_server {

namespace {

std::optional<std::string> ReadFile(const std::filesystem::path& path) { return engine::ReadFileText(path); }

// Keeps the archive's sources alive until zip_close has read them.
struct ArchiveWriter {
    zip_source_t* target = nullptr;
    zip_t* archive = nullptr;
    std::vector<std::string> contents;

    // Runs before the members are destroyed, so the contents still exist while an unfinished
    // archive is discarded.
    ~ArchiveWriter()
    {
        if (archive)
            zip_discard(archive);
        if (target)
            zip_source_free(target);
    }
};

}

std::optional<std::string> BuildPictureArchive(
    const std::filesystem::path& folder, const std::string& topFolder, const std::string& password, std::string& error)
{
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.is_regular_file())
            files.push_back(entry.path());
    }
    if (ec || files.empty()) {
        error = "no picture files in " + folder.string();
        return std::nullopt;
    }
    std::sort(files.begin(), files.end());

    ArchiveWriter writer;
    // libzip keeps pointers into these strings until zip_close. Growing the vector would move the
    // strings, and short ones store their characters inside the object, so the space for one
    // string per file is reserved up front.
    writer.contents.reserve(files.size());
    zip_error_t zipError;
    zip_error_init(&zipError);
    writer.target = zip_source_buffer_create(nullptr, 0, 0, &zipError);
    if (writer.target)
        writer.archive = zip_open_from_source(writer.target, ZIP_TRUNCATE, &zipError);
    if (!writer.archive) {
        error = zip_error_strerror(&zipError);
        zip_error_fini(&zipError);
        return std::nullopt;
    }
    zip_error_fini(&zipError);
    // The opened archive owns the first reference to the buffer and drops it on closing. This
    // second one keeps the buffer readable afterwards and is released by the destructor.
    zip_source_keep(writer.target);

    if (zip_dir_add(writer.archive, (topFolder + "/").c_str(), ZIP_FL_ENC_UTF_8) < 0) {
        error = zip_strerror(writer.archive);
        return std::nullopt;
    }
    for (const auto& file : files) {
        auto bytes = ReadFile(file);
        if (!bytes) {
            error = "cannot read " + file.string();
            return std::nullopt;
        }
        writer.contents.push_back(std::move(*bytes));
        const auto& content = writer.contents.back();
        zip_source_t* source = zip_source_buffer(writer.archive, content.data(), content.size(), 0);
        std::string name = topFolder + "/" + file.filename().string();
        // On success the archive takes over the source; on failure it still belongs to this code
        // and must be freed here.
        zip_int64_t index = source ? zip_file_add(writer.archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (source)
                zip_source_free(source);
            error = zip_strerror(writer.archive);
            return std::nullopt;
        }
        if (!password.empty()
            && zip_file_set_encryption(
                   writer.archive, static_cast<zip_uint64_t>(index), ZIP_EM_TRAD_PKWARE, password.c_str())
                < 0) {
            error = zip_strerror(writer.archive);
            return std::nullopt;
        }
    }
    if (zip_close(writer.archive) < 0) {
        error = zip_strerror(writer.archive);
        return std::nullopt;
    }
    // A successful zip_close has already freed the archive, so the destructor must not discard it
    // again.
    writer.archive = nullptr;

    zip_stat_t stat;
    if (zip_source_stat(writer.target, &stat) < 0 || zip_source_open(writer.target) < 0) {
        error = "cannot read the packed archive";
        return std::nullopt;
    }
    std::string archive(static_cast<size_t>(stat.size), '\0');
    zip_int64_t read = zip_source_read(writer.target, archive.data(), stat.size);
    zip_source_close(writer.target);
    if (read != static_cast<zip_int64_t>(stat.size)) {
        error = "cannot read the packed archive";
        return std::nullopt;
    }
    return archive;
}

}
