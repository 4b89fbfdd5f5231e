#include "services/HttpCache.h"

#include "engine/core/Application.h"
#include "engine/core/FileIo.h"
#include "foundation/Log.h"

#include <atomic>
#include <climits>
#include <cstdint>
#include <unistd.h>

namespace Logic::Scripts::API {

namespace {

// UTF-8 to UTF-16 as the hashed text's code units; malformed bytes become U+FFFD each.
std::u16string ToUtf16(std::string_view text)
{
    std::u16string units;
    units.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        char32_t code = 0xFFFD;
        size_t length = 1;
        if (byte < 0x80) {
            code = byte;
        } else {
            size_t extra = byte >= 0xF0 && byte <= 0xF4 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC2 && byte < 0xE0 ? 1 : 0;
            // The mask keeps the payload bits of the lead byte. For E2 82 AC, extra is 2 and the
            // value starts as 2; the two following bytes add six bits each, giving 0x20AC.
            char32_t value = byte & (0x3F >> extra);
            bool valid = extra > 0;
            for (size_t k = 1; valid && k <= extra; ++k) {
                if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                    valid = false;
                else
                    value = (value << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
            }
            // Rejects overlong forms and surrogates. As length then stays 1, the following bytes
            // are judged on their own: E0 80 80 becomes three U+FFFD.
            constexpr char32_t kMinimum[] = { 0, 0x80, 0x800, 0x10000 };
            if (valid && value >= kMinimum[extra] && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF)) {
                code = value;
                length = extra + 1;
            }
        }
        if (code >= 0x10000) {
            // Splits a code point into a surrogate pair: 0x1F600 leaves 0xF600, which gives D83D
            // and DE00.
            code -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(code));
        }
        i += length;
    }
    return units;
}

}

HttpCache::HttpCache()
    : HttpCache(engine::Application::GetPersistentDataPath() / "caches")
{ }

HttpCache::HttpCache(std::filesystem::path folder)
    : _cacheFile(std::move(folder))
{
    // A folder that cannot be created is only logged; construction still succeeds.
    std::error_code error;
    std::filesystem::create_directories(_cacheFile, error);
    if (error)
        BaseFramework::Log::W(
            "HttpCache", "cannot create the cache folder {0}: {1}", _cacheFile.string(), error.message());
}

int HttpCache::GetHashCode(std::u16string_view utf16)
{
    if (utf16.empty())
        return -1;
    // Two running hashes take the even and the odd positions. They are unsigned because the
    // products are meant to wrap at 32 bits. For "a" they end as 177604 and 5381.
    std::uint32_t hash1 = 5381;
    std::uint32_t hash2 = 5381;
    for (size_t i = 0; i < utf16.size(); i += 2) {
        hash1 = (hash1 * 33u) ^ utf16[i];
        if (i + 1 < utf16.size())
            hash2 = (hash2 * 33u) ^ utf16[i + 1];
    }
    return static_cast<int>(hash1 + hash2 * 1566083941u);
}

int HttpCache::GetHashCode(std::string_view utf8)
{
    if (utf8.empty())
        return -1;
    return GetHashCode(std::u16string_view(ToUtf16(utf8)));
}

std::filesystem::path HttpCache::GetCacheFile(int key) const
{
    // INT_MIN has no positive counterpart in an int, so negating it would overflow. Key -5 gives
    // the name "5".
    std::string name = key == INT_MIN ? std::to_string(key) : std::to_string(key < 0 ? -key : key);
    return _cacheFile / name;
}

bool HttpCache::HasFile(int key) const
{
    std::error_code error;
    return std::filesystem::is_regular_file(GetCacheFile(key), error);
}

std::optional<std::string> HttpCache::Read(int key) const { return engine::ReadFileText(GetCacheFile(key)); }

void HttpCache::SetAside(int key) const
{
    auto file = GetCacheFile(key);
    auto aside = file;
    aside += ".damaged";
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error)
        std::filesystem::remove(file, error);
    BaseFramework::Log::W("HttpCache", "the cache file {0} does not read; set aside as {1}", file.string(),
        aside.filename().string());
}

bool HttpCache::Write(int key, std::string_view bytes) const
{
    // The process id and a counter keep concurrent writers of one key off each other's temporary.
    static std::atomic<unsigned> counter { 0 };
    auto target = GetCacheFile(key);
    auto suffix = ".tmp" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    auto written = engine::WriteFileAtomically(target, bytes, suffix);
    // Both failures return false; they are told apart only for the log.
    if (written.failure == engine::FileWriteResult::Failure::Write) {
        BaseFramework::Log::W("HttpCache", "cannot write the cache file {0}", target.string());
        return false;
    }
    if (!written) {
        BaseFramework::Log::W("HttpCache", "cannot replace the cache file {0}", target.string());
        return false;
    }
    return true;
}

}
