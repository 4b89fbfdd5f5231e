#include "services/QAnalyzeWebRequest.h"

#include "engine/net/WebRequest.h"
#include "foundation/Log.h"
#include "services/HttpCache.h"

namespace QAnalyze {

using BaseFramework::Log;

namespace {
constexpr BaseFramework::LogTag::Named kTag { "QuellAnalytics" };
}

std::string WebRequest::DictionaryToJson(const Logic::Base::EventContent& map)
{
    return Logic::Base::Analyze::DictionaryToJson(map);
}

int WebRequest::GetHashCode(const std::string& text)
{
    // The same key as the content client's requests.
    return Logic::Scripts::API::HttpCache::GetHashCode(std::string_view(text));
}

int WebRequest::Post(const std::string& url, const Logic::Base::EventContent& header,
    const Logic::Base::EventContent& parameter, std::function<void(const std::string& error)> finishAction)
{
    int key = GetHashCode(DictionaryToJson(parameter));
    if (key == -1)
        return key;
    for (const auto& [name, value] : parameter)
        Log::W(kTag, "QuellAnalytics send parameter.... {0} = {1}", name, value);
    auto request = engine::WebRequest::Post(url, parameter);
    request->SetTimeout(TIME_OUT);
    (*cacheRequests)[key] = request;
    for (const auto& [name, value] : header) {
        Log::W(kTag, "QuellAnalytics    send Header.... {0} = {1}", name, value);
        request->SetRequestHeader(name, value);
    }
    // The key table keeps the request alive while it runs; the completion only looks it up, so
    // the request and its own callback do not keep each other alive.
    std::weak_ptr requests = cacheRequests;
    std::weak_ptr<engine::WebRequest> weakRequest = request;
    request->SendWebRequest()->OnCompleted(
        [weakRequest, key, requests, finishAction = std::move(finishAction)](engine::AsyncOperation&) {
            auto live = weakRequest.lock();
            std::string error = live ? live->GetError() : std::string("Request aborted");
            if (auto table = requests.lock(); table && live) {
                auto found = table->find(key);
                if (found != table->end() && found->second == live)
                    table->erase(found);
            }
            if (!error.empty())
                Log::W(kTag, "QuellAnalytics:{0}", error);
            if (finishAction)
                finishAction(error);
        });
    return key;
}

void WebRequest::RemoveRequest(int key) { cacheRequests->erase(key); }

void WebRequest::ClearRequest(int key)
{
    auto found = cacheRequests->find(key);
    if (found == cacheRequests->end())
        return;
    auto request = found->second;
    cacheRequests->erase(found);
    request->Abort();
}

void WebRequest::ClearSpecialRequest(int key) { ClearRequest(key); }

void WebRequest::ClearAllRequests()
{
    auto requests = std::move(*cacheRequests);
    cacheRequests->clear();
    for (auto& [key, request] : requests)
        request->Abort();
}

}
