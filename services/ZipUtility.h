#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Zip {

// What an unpack tells its owner. Entries are offered in archive order; OnFinished comes last, once.
class UnzipCallback {
public:
    virtual ~UnzipCallback() = default;
    virtual bool OnPreUnzip(const std::string& entryName) { return !entryName.empty(); } // false skips it
    virtual void OnPostUnzip(const std::string& /*entryName*/) { }
    virtual void OnFinished(bool /*result*/) { }
};

struct UnzipOptions {
    // Only entries inside this top folder are unpacked ("" unpacks every entry); others are skipped
    // but must be as safe as the rest. An archive with nothing inside the folder fails.
    std::string requiredTopFolder;
    // The most the entries may hold once unpacked, so an archive cannot fill the disk.
    std::uint64_t maxUnpackedBytes = 512ull * 1024 * 1024;
};

class ZipUtility {
public:
    // Unpacks the archive in `bytes` into `folder` (created when missing), decrypting with `password`
    // (empty: none). Every entry name is checked before anything is written: no absolute path, no "..",
    // no backslash, no link; entries outside the required top folder are skipped. Every read and the close of each
    // entry is checked, because a wrong ZipCrypto password can pass the open. On failure the files
    // written so far are removed again and OnFinished(false) is called.
    static bool UnzipFromBytes(std::string_view bytes, const std::filesystem::path& folder, const std::string& password,
        UnzipCallback& callback, const UnzipOptions& options = {});

    // A relative entry name that stays inside the folder it is unpacked into.
    static bool IsSafeEntryName(std::string_view name);
};

}
