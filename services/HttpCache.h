#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Logic::Scripts::API {

// The content client's file cache: one file per request key in "caches" under the persistent data
// folder, holding a raw reply exactly as received (still encrypted) or a PNG thumbnail.
class HttpCache {
public:
    HttpCache(); // creates the folder when missing
    explicit HttpCache(std::filesystem::path folder);

    // The request key of a URL or path: a 32-bit hash over its UTF-16 code units (invalid UTF-8 counts
    // as U+FFFD); -1 for an empty text. "abc" gives 1099313834.
    static int GetHashCode(std::string_view utf8);
    static int GetHashCode(std::u16string_view utf16);

    const std::filesystem::path& GetCacheFilePath() const { return _cacheFile; }
    // The decimal absolute value of the key; -2147483648 keeps its sign. Keys k and -k share a file.
    std::filesystem::path GetCacheFile(int key) const;

    bool HasFile(int key) const;
    // The whole file, or nothing when it is missing or unreadable.
    std::optional<std::string> Read(int key) const;
    // Written to a temporary file and renamed over the old one, so a reader never sees half a file.
    bool Write(int key, std::string_view bytes) const;
    // Moves a damaged entry (a reply that does not read, a thumbnail that does not decode) out of the way, to its name + ".damaged" (the last one is kept for a
    // look), so it answers no more and the next good reply takes its place.
    void SetAside(int key) const;

private:
    std::filesystem::path _cacheFile;
};

}
