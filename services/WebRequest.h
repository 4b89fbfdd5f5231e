#pragma once
#include "engine/core/Handle.h"
#include "engine/gfx/Forward.h"
#include "engine/net/HttpClient.h"
#include "services/HttpCache.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class WebRequest;
}

namespace Logic::Scripts::API {

// Runs the content client's requests on the main thread: each request is known by its key (the hash
// of its URL), its last good raw reply is kept in the file cache, and a failed request falls back to
// that reply. Replies are unescaped, decrypted and unwrapped from their envelope as each query asks.
class WebRequest {
public:
    static constexpr int TimeOut = 30; // seconds, every content query
    static constexpr int ThumbnailTimeOut = 60; // seconds, thumbnail downloads

    // The reply's data as JSON text, "" when the server answered something else or the reply could not
    // be read, nothing when there was neither a reply nor a cached one.
    using FinishAction = std::function<void(std::optional<std::string>)>;
    using TextureAction = std::function<void(int key, std::shared_ptr<engine::Texture2D>)>;
    using Headers = std::vector<engine::HttpHeader>;

    // The raw reply packaged with the game for a key, when there is one (the first-run reply).
    using PackagedReply = std::function<std::optional<std::string>(int key)>;

    struct Settings {
        bool debug = false; // answer from the cache alone once a reply is cached
        std::string decryptAes; // key and IV text of encrypted replies
        PackagedReply packagedReply = nullptr; // stands in for a cached reply that was set aside
    };

    explicit WebRequest(Settings settings, HttpCache cache = HttpCache());

    int Get(const std::string& url, bool cacheFirst, bool decrypt, bool unescape, FinishAction finish,
        const Headers& headers);
    // The form fields do not enter the key; there is no cache-first mode.
    int Post(const std::string& url, bool decrypt, bool unescape, FinishAction finish,
        const std::vector<std::pair<std::string, std::string>>& form, const Headers& headers);

    // Unwraps one raw reply; caches it (raw, as received) when it carried more than 10 characters of data.
    std::optional<std::string> ParseResult(
        int key, const std::string& url, const std::string& raw, bool decrypt, bool unescape);

    // A thumbnail by URL: memory cache, then the PNG file of its key, then a download (not kept in memory).
    int DownloadPngImage(std::string url, int size, const std::function<void(int)>& keyAction, TextureAction finish);
    // A picture file from disk, through the memory cache.
    void LoadLocalImage(const std::string& filePath, int key, TextureAction finish);

    // Aborts the live request of `key`; false when there is none. -1 is the key of an empty URL, which
    // never has a request, so it cancels nothing: ClearAllRequests does that.
    bool ClearRequest(int key);
    bool ClearAllRequests();
    bool HasLiveRequest(int key) const { return _cacheRequests.contains(key); }

    const std::filesystem::path& GetCacheFilePath() const { return _cache.GetCacheFilePath(); }
    const HttpCache& Cache() const { return _cache; }

    engine::AliveToken& GetAliveToken() { return _aliveToken; }

private:
    void Send(int key, std::shared_ptr<engine::WebRequest> request, bool decrypt, bool unescape, FinishAction finish,
        const Headers& headers);
    // The cached reply's data; nothing when there is none that reads. A cached reply that does
    // not read is set aside, and the packaged reply of the key, if any, takes its place.
    std::optional<std::string> ReadCached(int key, const std::string& url, bool decrypt, bool unescape);
    void Answer(std::optional<std::string> result, FinishAction finish);
    void Forget(int key, const std::shared_ptr<engine::WebRequest>& request);
    // Downloads a thumbnail and writes it to the cache file of its key.
    void FetchTexture(const std::string& url, int key, TextureAction finish);

    Settings _settings;
    HttpCache _cache;
    std::map<int, std::shared_ptr<engine::WebRequest>> _cacheRequests;
    engine::AliveToken _aliveToken;
};

}
