#pragma once
#include "foundation/Singleton.h"
#include "services/WebRequest.h"

#include <memory>
#include <string>

namespace Logic::Scripts::API {

// The game's client of the content server: each query builds its URL from the base address and a path
// of the settings, sends the fixed headers and answers through its finish action on the main thread.
// Every query returns its request key at once.
class APIManager : public BaseFramework::Singleton<APIManager> {
public:
    using FinishAction = WebRequest::FinishAction;

    // The base address and the path settings; "{0}" in a path stands for the query's argument.
    struct Endpoints {
        std::string baseUrl;
        std::string urlCategoryList;
        std::string urlHomeList;
        std::string urlCategoryItems;
        std::string urlPaintInfo;
        std::string urlDaily;
        std::string urlDisTheme;
        std::string urlThemeDetail;
    };

    APIManager(); // from the settings asset
    APIManager(Endpoints endpoints, WebRequest::Settings settings, HttpCache cache = HttpCache());

    int QueryCategoryList(FinishAction finishAction);
    int QueryHomeList(FinishAction finishAction);
    int QueryCategoryItems(const std::string& categoryId, int page, FinishAction finishAction);
    int QueryDiscoveryThemeList(int page, FinishAction finishAction); // one page: the page is not sent
    int QueryDiscoveryThemeDetail(const std::string& themeId, FinishAction finishAction);
    int QueryRecommendItems(FinishAction finishAction, const std::string& paintIds, const std::string& favIds);
    int QueryPaintInfo(const std::string& imageId, FinishAction finishAction);

    int DownloadPngImage(const std::string& url, int size, const std::function<void(int)>& keyAction,
        WebRequest::TextureAction finishAction);
    int LoadLocalImage(
        const std::string& path, const std::function<void(int)>& keyAction, WebRequest::TextureAction finishAction);

    // Aborts the request of `key`; -1 (an empty URL's key) aborts nothing.
    bool ClearRequests(int key);
    // Aborts every live request (start-up's teardown).
    bool ClearAllRequests();

    // Copies the packaged first-run reply "cache/1583810" into the cache folder unless one is there.
    void CopyAssetsCache();
    // The packaged first-run reply, for the key it is named after; it stands in for that key's
    // cached reply when the cached one is damaged.
    static std::optional<std::string> PackagedReply(int key);

    // The headers of every query, in the order they are sent; `extra` entries are set over them.
    static WebRequest::Headers GetRequestHeader(const WebRequest::Headers& extra = {});
    static std::string PlatformName(); // the engine's platform name: "Android", "IPhonePlayer", "LinuxPlayer"

    WebRequest& GetWebRequest() { return *_webRequest; }
    const std::string& GetBaseUrl() const { return _baseUrl; }

    static constexpr const char* kPackagedReply = "1583810";

private:
    std::string PathWith(const std::string& path, const std::string& argument) const;

    Endpoints _endpoints;
    std::unique_ptr<WebRequest> _webRequest;
    std::string _baseUrl;
};

}
