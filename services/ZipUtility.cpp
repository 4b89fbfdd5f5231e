/*
 * Unpacks a zip archive held in memory into a folder by way of libzip. UnzipFromBytes opens the
 * bytes and has ListEntries check the whole directory before the first write; then it offers each
 * listed entry to the callback and lets WriteEntry store the files. The size limit is applied
 * twice, to the declared sizes and to the bytes really read. The first failure stops the loop, and
 * the files written so far are deleted before OnFinished reports it.
 */
#include "services/ZipUtility.h"

#include "foundation/Log.h"

#include <fstream>
#include <memory>
#include <sys/stat.h>
#include <vector>
#include <zip.h>

namespace Zip {

namespace {

constexpr BaseFramework::LogTag::Named kTag { "ZipUtility" };

// Holds its own copy of the name, because the one in zip_stat_t belongs to the archive.
struct Entry {
    zip_uint64_t index;
    std::string name;
    bool isFolder;
};

struct ArchiveCloser {
    // Discarding frees the archive and its source without trying to write anything back, which
    // suits an archive opened read-only.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

Archive OpenFromBytes(std::string_view bytes)
{
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves the buffer with the caller: libzip reads it in place, so the bytes must outlive
    // the returned Archive.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    if (!archive) {
        BaseFramework::Log::W(kTag, "cannot open the archive: {0}", zip_error_strerror(&error));
        // Only a successful open hands the source over to the archive; after a failed one it must
        // be freed here.
        if (source)
            zip_source_free(source);
    }
    zip_error_fini(&error);
    return Archive(archive);
}

bool IsLink(zip_t* archive, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    // Unreadable attributes count as a link, so the caller refuses the archive.
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) < 0)
        return true;
    // Unix packers keep the file mode in the upper 16 bits: 0xA1FF0000 shifts to 0xA1FF, and its
    // type bits 0xA000 are S_IFLNK.
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// Lists the entries to unpack, refusing the whole archive when one of them is unsafe or the
// required top folder holds nothing.
bool ListEntries(zip_t* archive, const UnzipOptions& options, std::vector<Entry>& entries)
{
    zip_int64_t count = zip_get_num_entries(archive, 0);
    std::uint64_t total = 0;
    int strays = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t stat;
        if (zip_stat_index(archive, index, 0, &stat) < 0 || !(stat.valid & ZIP_STAT_NAME)) {
            BaseFramework::Log::W(kTag, "cannot read entry {0}", i);
            return false;
        }
        std::string name = stat.name;
        if (!ZipUtility::IsSafeEntryName(name) || IsLink(archive, index)) {
            BaseFramework::Log::W(kTag, "refused the entry \"{0}\"", name);
            return false;
        }
        // libzip leaks the entry it fails to open for an unknown method, so such an archive is
        // refused here, before anything is written.
        if (!(stat.valid & ZIP_STAT_COMP_METHOD) || !(stat.valid & ZIP_STAT_ENCRYPTION_METHOD)
            || !zip_compression_method_supported(stat.comp_method, 0)
            || !zip_encryption_method_supported(stat.encryption_method, 0)) {
            BaseFramework::Log::W(kTag, "the entry \"{0}\" uses a method this reader does not know", name);
            return false;
        }
        // An entry without a declared size adds nothing here; WriteEntry counts its real bytes.
        // Strays count too, because they are skipped only further down.
        total += stat.valid & ZIP_STAT_SIZE ? stat.size : 0;
        if (total > options.maxUnpackedBytes) {
            BaseFramework::Log::W(kTag, "the archive unpacks to more than {0} bytes", options.maxUnpackedBytes);
            return false;
        }
        // Packers add stray entries beside the top folder (a "__MACOSX/" folder, a readme): safe
        // as they are, they are skipped rather than costing the player the whole picture.
        const std::string& top = options.requiredTopFolder;
        // The rfind from position 0 is a prefix test. With "pic" required, "pic/" and "pic/a.png"
        // stay, while "picture/a.png" and "readme.txt" are strays.
        if (!top.empty() && name != top + "/" && name.rfind(top + "/", 0) != 0) {
            ++strays;
            continue;
        }
        // The call of back() needs a name that is not empty, which IsSafeEntryName has ensured.
        entries.push_back({ index, name, name.back() == '/' });
    }
    if (strays > 0)
        BaseFramework::Log::I(kTag, "skipped {0} entries outside the folder {1}", strays, options.requiredTopFolder);
    if (!options.requiredTopFolder.empty() && entries.empty()) {
        BaseFramework::Log::W(kTag, "the archive holds nothing in the folder {0}", options.requiredTopFolder);
        return false;
    }
    return true;
}

bool WriteEntry(zip_t* archive, const Entry& entry, const std::filesystem::path& target, const std::string& password,
    std::uint64_t& budget)
{
    zip_file_t* file
        = zip_fopen_index_encrypted(archive, entry.index, 0, password.empty() ? nullptr : password.c_str());
    if (!file) {
        BaseFramework::Log::W(kTag, "cannot open \"{0}\": {1}", entry.name, zip_strerror(archive));
        return false;
    }
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    char buffer[16384];
    bool ok = static_cast<bool>(out);
    while (ok) {
        zip_int64_t read = zip_fread(file, buffer, sizeof buffer);
        // Comparing before subtracting keeps the unsigned budget from wrapping. With 20000 left, a
        // read of 16384 leaves 3616; a next read of 3616 still fits, one of 4000 fails.
        if (read < 0 || static_cast<std::uint64_t>(read) > budget) {
            ok = false;
            break;
        }
        if (read == 0)
            break;
        budget -= static_cast<std::uint64_t>(read);
        ok = static_cast<bool>(out.write(buffer, read));
    }
    // The CRC is checked at the close: a wrong ZipCrypto password usually shows only here.
    if (zip_fclose(file) != 0)
        ok = false;
    // Closing flushes the last buffered bytes, so a full disk may show only now; that is why the
    // stream is tested once more below.
    out.close();
    if (!ok || !out)
        BaseFramework::Log::W(kTag, "cannot unpack \"{0}\" (damaged archive or wrong password)", entry.name);
    return ok && out;
}

}

bool ZipUtility::IsSafeEntryName(std::string_view name)
{
    // Besides a leading slash this refuses the backslash, a separator on Windows, a NUL, which
    // would cut the name short in C calls, and a drive prefix such as "C:".
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos
        || name.find('\0') != std::string_view::npos || (name.size() >= 2 && name[1] == ':'))
        return false;
    size_t start = 0;
    while (start < name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos)
            end = name.size();
        std::string_view part = name.substr(start, end - start);
        bool last = end == name.size() || end + 1 == name.size();
        // Whole parts are compared, so "a/../b" is refused although it would stay inside, and
        // "..a" passes. "pic//a.png" fails for its empty part, while the slash ending "pic/" is
        // accepted.
        if (part == ".." || part == "." || (part.empty() && !last))
            return false;
        start = end + 1;
    }
    return true;
}

bool ZipUtility::UnzipFromBytes(std::string_view bytes, const std::filesystem::path& folder,
    const std::string& password, UnzipCallback& callback, const UnzipOptions& options)
{
    std::vector<Entry> entries;
    Archive archive = OpenFromBytes(bytes);
    bool ok = archive && ListEntries(archive.get(), options, entries);

    std::vector<std::filesystem::path> written;
    // The full limit starts again for the real bytes, since a declared size may be missing or too
    // low.
    std::uint64_t budget = options.maxUnpackedBytes;
    std::error_code error;
    for (size_t i = 0; ok && i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        if (!callback.OnPreUnzip(entry.name))
            continue;
        auto target = folder / entry.name;
        if (entry.isFolder) {
            std::filesystem::create_directories(target, error);
            ok = !error;
        } else {
            // An archive need not list a folder before the files in it.
            std::filesystem::create_directories(target.parent_path(), error);
            ok = !error;
            if (ok) {
                // Noted before writing, so that a half-written file is removed as well.
                written.push_back(target);
                ok = WriteEntry(archive.get(), entry, target, password, budget);
            }
        }
        if (ok)
            callback.OnPostUnzip(entry.name);
    }
    if (!ok) {
        // Only files are removed; folders made on the way stay. A failed removal is ignored, and
        // the result is already false.
        for (const auto& path : written)
            std::filesystem::remove(path, error);
    }
    callback.OnFinished(ok);
    return ok;
}

}
