/*
 * Turns each query into a URL, a header list and flags, and passes them to the one `WebRequest`
 * this object owns, which runs the request. Base address and paths are read once, at construction,
 * and an argument is put into its path on each call. The key a query returns is the one
 * `ClearRequests` takes to abort it. The packaged reply is tied to the cache by a shared file
 * name, used both for copying it and for reading it directly.
 */
#include "services/APIManager.h"

#include "engine/core/Application.h"
#include "engine/core/FileIo.h"
#include "foundation/AppSetting.h"
#include "foundation/Localization.h"
#include "foundation/StreamingAssetsFile.h"
#include "services/TimeInfo.h"

namespace Logic::Scripts::API {

namespace {

// Values are matched to the fields of `Endpoints` by position. All of those are strings, so a
// swapped pair would still compile; keep both orders the same. The debug switch changes the base
// address alone, not the paths.
APIManager::Endpoints EndpointsFromSettings()
{
    const auto& setting = ::Base::AppSetting::AppSetting::instance();
    return { setting.debug ? setting.urlHttpBaseDebug : setting.urlHttpBase, setting.urlCategoryList,
        setting.urlHomeList, setting.urlCategoryItems, setting.urlPaintInfo, setting.urlDaily, setting.urlDisTheme,
        setting.urlThemeDetail };
}

WebRequest::Settings RequestSettings()
{
    const auto& setting = ::Base::AppSetting::AppSetting::instance();
    // `PackagedReply` is static, so its address can be handed over while the manager is still
    // being constructed.
    return { setting.debug, setting.decryptAes, &APIManager::PackagedReply };
}

}

APIManager::APIManager()
    : APIManager(EndpointsFromSettings(), RequestSettings())
{ }

// `_baseUrl` is copied from the member, since the parameter has already been moved from. This
// relies on `_endpoints` being declared before `_baseUrl`, as members are initialised in
// declaration order.
APIManager::APIManager(Endpoints endpoints, WebRequest::Settings settings, HttpCache cache)
    : _endpoints(std::move(endpoints))
    , _webRequest(std::make_unique<WebRequest>(std::move(settings), std::move(cache)))
    , _baseUrl(_endpoints.baseUrl)
{ }

std::string APIManager::PlatformName()
{
    // Linux leaves the switch for the final return, which also covers a value that none of the
    // cases name.
    switch (engine::Application::GetPlatform()) {
    case engine::RuntimePlatform::Android:
        return "Android";
    case engine::RuntimePlatform::IPhonePlayer:
        return "IPhonePlayer";
    case engine::RuntimePlatform::LinuxPlayer:
        break;
    }
    return "LinuxPlayer";
}

WebRequest::Headers APIManager::GetRequestHeader(const WebRequest::Headers& extra)
{
    const std::string& version = engine::Application::GetVersion();
    std::string platform = PlatformName();
    const auto& timeInfo = ::TimeInfo::Instance();
    WebRequest::Headers headers {
        { "app", engine::Application::GetIdentifier() },
        { "version", version },
        { "apiVersion", "1" },
        { "LANGUAGE", BaseFramework::Localization::Instance()->GetLanguage() },
        { "USE-ACTIVE-DAY", std::to_string(timeInfo.loginDayCount()) },
        { "DURATION-ACTIVE-DAY", std::to_string(timeInfo.installDayCount) },
        { "User-Agent", "Lumen/" + version + " (" + platform + "; " + platform + " " + version + "; Scale/2.00)" },
        { "platform", "Android" },
        { "CHANNEL", "android" },
    };
    // An entry with a known name replaces the value in place, so the sending order stays as it
    // was; a new name goes to the end. Names must match exactly, case included. Added entries are
    // searched too, so of two extras with the same name the later one wins.
    for (const auto& header : extra) {
        bool replaced = false;
        for (auto& existing : headers) {
            if (existing.name == header.name) {
                existing.value = header.value;
                replaced = true;
            }
        }
        if (!replaced)
            headers.push_back(header);
    }
    return headers;
}

// The argument lands in a URL path, so it is escaped: an id cannot add a path, query or fragment.
std::string APIManager::PathWith(const std::string& path, const std::string& argument) const
{
    std::string result = path;
    std::string escaped = engine::HttpClient::EscapeUrl(argument);
    // Replaces each "{0}": with argument 42, "a/{0}/b/{0}" becomes "a/42/b/42". The search resumes
    // behind the inserted text, so the loop ends whatever the argument holds. A path without the
    // mark is kept as it is and the argument is dropped.
    for (auto at = result.find("{0}"); at != std::string::npos; at = result.find("{0}", at + escaped.size()))
        result.replace(at, 3, escaped);
    return _baseUrl + result;
}

int APIManager::QueryCategoryList(FinishAction finishAction)
{
    return _webRequest->Get(
        _baseUrl + _endpoints.urlCategoryList, false, false, true, std::move(finishAction), GetRequestHeader());
}

int APIManager::QueryHomeList(FinishAction finishAction)
{
    return _webRequest->Get(
        _baseUrl + _endpoints.urlHomeList, true, true, false, std::move(finishAction), GetRequestHeader());
}

int APIManager::QueryCategoryItems(const std::string& categoryId, int page, FinishAction finishAction)
{
    // The page is appended after `PathWith` has run, so its question mark is not escaped. The
    // configured path must not carry a query of its own.
    std::string url = PathWith(_endpoints.urlCategoryItems, categoryId) + "?page=" + std::to_string(page);
    return _webRequest->Get(url, false, true, false, std::move(finishAction), GetRequestHeader());
}

int APIManager::QueryDiscoveryThemeList(int /*page*/, FinishAction finishAction)
{
    return _webRequest->Get(
        _baseUrl + _endpoints.urlDisTheme, false, true, false, std::move(finishAction), GetRequestHeader());
}

int APIManager::QueryDiscoveryThemeDetail(const std::string& themeId, FinishAction finishAction)
{
    // The theme page keeps this key and aborts with it when another theme is opened or the page is
    // disabled.
    return _webRequest->Get(
        PathWith(_endpoints.urlThemeDetail, themeId), false, true, false, std::move(finishAction), GetRequestHeader());
}

int APIManager::QueryRecommendItems(FinishAction finishAction, const std::string& paintIds, const std::string& favIds)
{
    // Both id lists travel as fields of the POST, so they do not pass through `PathWith`.
    return _webRequest->Post(_baseUrl + _endpoints.urlDaily, true, false, std::move(finishAction),
        { { "use.paint", paintIds }, { "fav.paint", favIds } }, GetRequestHeader());
}

int APIManager::QueryPaintInfo(const std::string& imageId, FinishAction finishAction)
{
    return _webRequest->Get(
        PathWith(_endpoints.urlPaintInfo, imageId), false, true, false, std::move(finishAction), GetRequestHeader());
}

int APIManager::DownloadPngImage(
    const std::string& url, int size, const std::function<void(int)>& keyAction, WebRequest::TextureAction finishAction)
{
    return _webRequest->DownloadPngImage(url, size, keyAction, std::move(finishAction));
}

int APIManager::LoadLocalImage(
    const std::string& path, const std::function<void(int)>& keyAction, WebRequest::TextureAction finishAction)
{
    int key = HttpCache::GetHashCode(path);
    // The caller learns the key before loading starts, so it already has it even if the answer
    // arrives during the call below. The key is the hash of the path, so the same path gives the
    // same key.
    if (keyAction)
        keyAction(key);
    _webRequest->LoadLocalImage(path, key, std::move(finishAction));
    return key;
}

bool APIManager::ClearRequests(int key) { return _webRequest->ClearRequest(key); }

bool APIManager::ClearAllRequests() { return _webRequest->ClearAllRequests(); }

std::optional<std::string> APIManager::PackagedReply(int key)
{
    // The file is named after the key's absolute value, as cache files are.
    const long long magnitude = key < 0 ? -static_cast<long long>(key) : key;
    // Both 1583810 and -1583810 match; for other keys no file is read. The magnitude is widened
    // before it is negated because the lowest int has no positive counterpart of its own type.
    if (std::to_string(magnitude) != kPackagedReply)
        return std::nullopt;
    return engine::ReadFileText(engine::Application::GetStreamingAssetsPath() / "cache" / kPackagedReply);
}

void APIManager::CopyAssetsCache()
{
    // Folder and name must stay those that `PackagedReply` reads. The target folder comes from the
    // `WebRequest`, so the copy lands in the cache that object uses.
    Logic::Base::AssetsFile::StreamingAssetsFile::CopyAsset(
        "cache", kPackagedReply, _webRequest->GetCacheFilePath().string());
}

}
