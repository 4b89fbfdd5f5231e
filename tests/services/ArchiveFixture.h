/*
 * Builds zip archives in memory for tests and lists the files of a sample picture. MakeArchive
 * writes into a libzip buffer source and, once the archive is closed, reads the finished bytes
 * back from it. PictureEntries returns entries ready to pass to it.
 */
#pragma once
#include <string>
#include <sys/stat.h>
#include <vector>
#include <zip.h>

namespace archive_fixture {

struct Entry {
    std::string name;
    std::string content;
    bool isLink = false;
};

// A zip archive in memory with ZipCrypto entries (no encryption for an empty password).
inline std::string MakeArchive(const std::vector<Entry>& entries, const std::string& password)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    // zip_close gives up the archive's reference to the source; this extra one keeps the buffer
    // alive for the read below.
    zip_source_keep(target);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    for (const auto& entry : entries) {
        zip_source_t* source = zip_source_buffer(archive, entry.content.data(), entry.content.size(), 0);
        zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        // The Unix mode goes in the upper 16 bits of the attributes; a link's content is its
        // target path.
        if (entry.isLink)
            zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777) << 16);
        if (!password.empty() && !entry.name.ends_with("/"))
            zip_file_set_encryption(archive, index, ZIP_EM_TRAD_PKWARE, password.c_str());
    }
    // Entry contents are not copied when added; libzip reads them here, so they must still exist
    // at this point.
    zip_close(archive);
    zip_stat_t stat;
    zip_source_stat(target, &stat);
    std::string bytes(stat.size, '\0');
    zip_source_open(target);
    zip_source_read(target, bytes.data(), stat.size);
    zip_source_close(target);
    zip_source_free(target);
    zip_error_fini(&error);
    return bytes;
}

// The files of a picture as an archive holds them, under one top folder.
inline std::vector<Entry> PictureEntries(const std::string& top)
{
    return { { top + "/plan.txt", "1,ff0000,1\n" }, { top + "/center.txt", "1,10,10\n" },
        { top + "/region.png", std::string(3000, 'r') }, { top + "/origin.pdf", "%PDF-1.4 line art" } };
}

}
