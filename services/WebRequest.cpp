/*
 * Fetches text replies and pictures over HTTP and answers each through a callback, with a file
 * cache behind both. Get and Post hash the URL to a key and hand the request to Send; when it
 * completes, ParseResult reads a good reply and stores its raw text, while ReadCached supplies the
 * last good one after a failure. Pictures are looked for in the sprite memory cache, then in the
 * file cache, and are downloaded by FetchTexture last. Requests on the network sit in
 * _cacheRequests under their key, and ClearRequest and ClearAllRequests take them out before
 * aborting them.
 */
#include "services/WebRequest.h"

#include "engine/core/Engine.h"
#include "engine/gfx/Texture2D.h"
#include "engine/net/HttpClient.h"
#include "engine/net/WebRequest.h"
#include "foundation/Log.h"
#include "foundation/Loom.h"
#include "foundation/Rijndael128AesCryptUtil.h"
#include "services/HttpBean.h"
#include "services/RegexUnescape.h"
#include "services/SpriteCacheManager.h"

#include <stdexcept>

namespace Logic::Scripts::API {

using BaseFramework::Log;
using BaseFramework::LogTag::Named;

namespace {

const Named kTag { "WebRequest" };

// The outer object of an encrypted reply holds primitives only; its "data" is the Base64 ciphertext.
std::string CipherText(const std::string& text)
{
    // With exceptions off, bad JSON gives a discarded value, which is no object, so it leaves
    // through the next test as an empty text.
    auto outer = nlohmann::json::parse(text, nullptr, false);
    if (!outer.is_object())
        return std::string();
    // One nested object or array means the text is not such an envelope:
    // {"status":1,"data":{"a":1}} gives "", while {"status":1,"data":"q83v"} gives "q83v".
    for (const auto& [name, value] : outer.items()) {
        if (value.is_structured())
            return std::string();
    }
    auto data = outer.find("data");
    // The throw ends in ParseResult's catch, so the caller of the query sees "" and no exception.
    if (data == outer.end() || !data->is_string())
        throw std::runtime_error("the encrypted reply has no data");
    return data->get<std::string>();
}

}

WebRequest::WebRequest(Settings settings, HttpCache cache)
    : _settings(std::move(settings))
    , _cache(std::move(cache))
{ }

int WebRequest::Get(
    const std::string& url, bool cacheFirst, bool decrypt, bool unescape, FinishAction finish, const Headers& headers)
{
    int key = HttpCache::GetHashCode(url);
    Log::I(kTag, "get content {0} ", key);
    // In debug mode a readable cached reply ends the query without touching the network. With
    // cacheFirst alone it is answered and a request still follows.
    if (_settings.debug || cacheFirst) {
        // Read now, answered a frame later: a cached reply that does not read answers nothing,
        // and then the network reply answers instead of only refreshing the file.
        if (auto cached = ReadCached(key, url, decrypt, unescape)) {
            if (_settings.debug)
                Log::I(kTag, "get content {0} From Cached........{1}", key, *cached);
            Answer(std::move(cached), std::move(finish));
            // The callback has gone to Answer, so this request carries none: the caller hears
            // once, and ParseResult still rewrites the cache file when the reply is good.
            if (!_settings.debug)
                Send(key, engine::WebRequest::Get(url), decrypt, unescape, nullptr, headers);
            return key;
        }
    }
    Send(key, engine::WebRequest::Get(url), decrypt, unescape, std::move(finish), headers);
    return key;
}

int WebRequest::Post(const std::string& url, bool decrypt, bool unescape, FinishAction finish,
    const std::vector<std::pair<std::string, std::string>>& form, const Headers& headers)
{
    int key = HttpCache::GetHashCode(url);
    if (_settings.debug) {
        if (auto cached = ReadCached(key, url, decrypt, unescape)) {
            Log::I(kTag, "get content From Cached........{0}", *cached);
            Answer(std::move(cached), std::move(finish));
            return key;
        }
    }
    Send(key, engine::WebRequest::Post(url, form), decrypt, unescape, std::move(finish), headers);
    return key;
}

std::optional<std::string> WebRequest::ReadCached(int key, const std::string& url, bool decrypt, bool unescape)
{
    auto cached = _cache.Read(key);
    if (!cached || cached->empty())
        return std::nullopt;
    // Only a good reply of status 1 is ever cached, so anything else read back is damage.
    auto result = ParseResult(key, url, *cached, decrypt, unescape);
    // Only results longer than 10 characters are cached, so an empty one cannot come from an
    // intact file read with the same flags.
    if (result && !result->empty())
        return result;
    // The damaged file must be moved before the packaged reply is parsed: parsing writes the file
    // of the same key, and setting it aside afterwards would take the good copy away.
    _cache.SetAside(key);
    auto packaged = _settings.packagedReply ? _settings.packagedReply(key) : std::nullopt;
    if (!packaged || packaged->empty())
        return std::nullopt;
    result = ParseResult(key, url, *packaged, decrypt, unescape); // caches it when it reads
    if (!result || result->empty())
        return std::nullopt;
    Log::I(kTag, "get content {0}: the packaged reply stands in for the cached one", key);
    return result;
}

void WebRequest::Answer(std::optional<std::string> result, FinishAction finish)
{
    // Posting lets Get or Post return the key before the callback runs. The handle drops the
    // answer when this object is gone by then.
    engine::Engine::Current().Post([self = engine::Handle<WebRequest>(this), result = std::move(result),
                                       finish = std::move(finish)] {
        if (self && finish)
            finish(std::move(result));
    });
}

void WebRequest::Send(int key, std::shared_ptr<engine::WebRequest> request, bool decrypt, bool unescape,
    FinishAction finish, const Headers& headers)
{
    request->SetTimeout(TimeOut);
    for (const auto& header : headers)
        request->SetRequestHeader(header.name, header.value);
    // Entered before sending, so that Forget finds the entry however early the completion comes.
    // An older request under the same key loses its entry here.
    _cacheRequests[key] = request;
    std::string url = request->GetUrl();
    request->SendWebRequest()->OnCompleted([self = engine::Handle<WebRequest>(this), key, url, request, decrypt,
                                               unescape, finish = std::move(finish)](engine::AsyncOperation&) {
        if (!self)
            return;
        self->Forget(key, request);
        // A reply without any header counts as unanswered, like a network or HTTP error, and falls
        // back to the cache. A reply that arrived but does not read gives "" and does not fall
        // back.
        bool answered = !request->IsNetworkError() && !request->IsHttpError() && !request->GetResponseHeaders().empty();
        auto result = answered ? self->ParseResult(key, url, request->GetText(), decrypt, unescape)
                               : self->ReadCached(key, url, decrypt, unescape);
        if (finish)
            finish(std::move(result));
    });
}

// A newer request of the same key may have replaced this one; its entry must stay cancellable.
void WebRequest::Forget(int key, const std::shared_ptr<engine::WebRequest>& request)
{
    auto found = _cacheRequests.find(key);
    // Say request A of key 7 was replaced by B: A's completion finds B here and leaves it, so
    // ClearRequest(7) can still abort B.
    if (found != _cacheRequests.end() && found->second == request)
        _cacheRequests.erase(found);
}

std::optional<std::string> WebRequest::ParseResult(
    int key, const std::string& url, const std::string& raw, bool decrypt, bool unescape)
{
    if (raw.empty())
        return std::nullopt;
    std::string result;
    try {
        std::string text = raw;
        // The layers come off from the outside in: the escapes cover the whole text, the envelope
        // can be parsed only without them, and the decrypted text is what HttpBean reads.
        if (unescape) {
            std::string error;
            auto unescaped = RegexUnescape(text, &error);
            if (!unescaped)
                throw std::runtime_error(error);
            text = std::move(*unescaped);
        }
        if (decrypt) {
            std::string cipher = CipherText(text);
            auto plain = Base::Util::Crypt::Rijndael128AesCryptUtil::Decrypt(
                cipher, _settings.decryptAes, _settings.decryptAes);
            if (!plain)
                throw std::runtime_error("the reply does not decrypt");
            text = std::move(*plain);
        }
        std::string error;
        auto bean = HttpBean::Parse(text, error);
        if (!bean)
            throw std::runtime_error(error);
        if (bean->status == 1) {
            // A string is taken without its quotes; any other value becomes compact JSON text, so
            // the array [1, 2] gives "[1,2]".
            result = bean->data.is_string() ? bean->data.get<std::string>() : bean->data.dump();
            // The raw text is kept so that ReadCached can repeat the same steps, which needs the
            // same decrypt and unescape flags. {"a":1234} has 10 characters and is not cached;
            // {"a":12345} has 11 and is.
            if (result.size() > 10)
                _cache.Write(key, raw);
            if (_settings.debug)
                Log::W(kTag, "{0} ===>: {1}", url, result);
        }
    } catch (const std::exception& error) {
        Log::W(kTag, "APIManager parse error:{0}", error.what());
        if (_settings.debug)
            Log::W(kTag, "{0} ===>: {1}", url, raw);
        // A step after the assignment may have thrown, so the result is emptied to keep "" the one
        // answer for an unreadable reply.
        result.clear();
    }
    Log::W(kTag, "APIManager get for result {0} \n\tresult:{1}", url, result);
    return result;
}

int WebRequest::DownloadPngImage(
    std::string url, int size, const std::function<void(int)>& keyAction, TextureAction finish)
{
    // Picture addresses come from server replies: anything but http or https (a local file above
    // all) is refused, so a reply cannot make the game read the device's files.
    if (!url.empty() && !engine::HttpClient::IsWebAddress(url))
        Log::W(kTag, "refused the image address \"{0}\": only http and https are fetched", url);
    if (url.empty() || !engine::HttpClient::IsWebAddress(url)) {
        if (keyAction)
            keyAction(-1);
        if (finish)
            finish(-1, nullptr);
        return -1;
    }
    // A URL that already has a query takes the resize parameter after '&'.
    if (size > 0)
        url += (url.find('?') == std::string::npos ? "?" : "&") + std::string("x-oss-process=image/resize,l_")
            + std::to_string(size);
    // The key is taken after the resize parameter is added, so each size has its own file:
    // "p.png?v=2" at size 200 is hashed as "p.png?v=2&x-oss-process=image/resize,l_200".
    int key = HttpCache::GetHashCode(url);
    // The key is told first because a memory hit calls finish before this method returns.
    if (keyAction)
        keyAction(key);
    if (auto texture = Manger::SpriteCacheManager::Instance()->GetTexture(key)) {
        if (finish)
            finish(key, texture);
        return key;
    }
    if (_cache.HasFile(key)) {
        // A cached thumbnail that does not decode would answer nothing on every request: it is
        // set aside and downloaded again.
        LoadLocalImage(_cache.GetCacheFile(key).string(), key,
            [self = engine::Handle<WebRequest>(this), url, finish = std::move(finish)](
                int loaded, std::shared_ptr<engine::Texture2D> texture) mutable {
                // With the owner gone nothing can be downloaded again, so the caller is still
                // answered, with a null texture.
                if (texture || !self) {
                    if (finish)
                        finish(loaded, std::move(texture));
                    return;
                }
                self->_cache.SetAside(loaded);
                self->FetchTexture(url, loaded, std::move(finish));
            });
        return key;
    }
    FetchTexture(url, key, std::move(finish));
    return key;
}

void WebRequest::FetchTexture(const std::string& url, int key, TextureAction finish)
{
    auto request = engine::WebRequest::GetTexture(url);
    request->SetTimeout(ThumbnailTimeOut);
    _cacheRequests[key] = request;
    request->SendWebRequest()->OnCompleted(
        [self = engine::Handle<WebRequest>(this), key, request, finish = std::move(finish)](engine::AsyncOperation&) {
            if (!self)
                return;
            self->Forget(key, request);
            auto texture = request->IsNetworkError() || request->IsHttpError() ? nullptr : request->GetTexture();
            if (texture) {
                // The job takes its own copy of the cache and a share of the texture, so it does
                // not depend on this object still existing.
                HttpCache cache = self->_cache;
                Loom::RunAsync([cache, key, texture] {
                    auto png = texture->EncodeToPNG();
                    cache.Write(key, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
                });
            }
            if (finish)
                finish(key, texture);
        });
}

void WebRequest::LoadLocalImage(const std::string& filePath, int key, TextureAction finish)
{
    auto& sprites = *Manger::SpriteCacheManager::Instance();
    if (auto texture = sprites.GetTexture(key)) {
        if (finish)
            finish(key, texture);
        return;
    }
    auto request = engine::WebRequest::GetTexture("file://" + filePath);
    // The callback touches only the sprite cache, never this object, so it needs no handle. The
    // load is not entered in _cacheRequests either, so ClearRequest cannot stop it.
    request->SendWebRequest()->OnCompleted([key, request, finish = std::move(finish)](engine::AsyncOperation&) {
        std::shared_ptr<engine::Texture2D> texture;
        if (request->IsNetworkError())
            Log::W(kTag, "{0}", request->GetError());
        else
            texture = request->GetTexture();
        // A failed load is not remembered, so the next request tries the file again.
        if (texture)
            Manger::SpriteCacheManager::Instance()->Cache(key, texture);
        if (finish)
            finish(key, texture);
    });
}

bool WebRequest::ClearRequest(int key)
{
    if (key == -1)
        return false;
    auto found = _cacheRequests.find(key);
    if (found == _cacheRequests.end())
        return false;
    // The local pointer keeps the request alive after the erase. The entry goes first, so a
    // completion run from within Abort finds nothing to forget.
    auto request = found->second;
    _cacheRequests.erase(found);
    request->Abort();
    return true;
}

bool WebRequest::ClearAllRequests()
{
    if (_cacheRequests.empty())
        return false;
    // The loop runs over a separate map, so a completion that adds or erases entries cannot
    // disturb it. A moved-from map has no specified content, hence the clear.
    auto requests = std::move(_cacheRequests);
    _cacheRequests.clear();
    for (auto& [key, request] : requests)
        request->Abort();
    return true;
}

}
