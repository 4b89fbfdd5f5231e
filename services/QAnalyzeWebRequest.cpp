#include "services/QAnalyzeWebRequest.h"

#include "engine/net/WebRequest.h"
#include "foundation/Log.h"

#include <cstdint>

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
    if (text.empty())
        return -1;
    // Over UTF-16 code units, so keys match those of the other platforms' builds.
    std::u16string units;
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        uint32_t point = c;
        size_t length = 1;
        if (c >= 0xF0 && i + 3 < text.size() + 0) {
            point = ((c & 0x07u) << 18) | ((text[i + 1] & 0x3Fu) << 12) | ((text[i + 2] & 0x3Fu) << 6)
                | (text[i + 3] & 0x3Fu);
            length = 4;
        } else if (c >= 0xE0 && i + 2 < text.size()) {
            point = ((c & 0x0Fu) << 12) | ((text[i + 1] & 0x3Fu) << 6) | (text[i + 2] & 0x3Fu);
            length = 3;
        } else if (c >= 0xC0 && i + 1 < text.size()) {
            point = ((c & 0x1Fu) << 6) | (text[i + 1] & 0x3Fu);
            length = 2;
        }
        if (point >= 0x10000) {
            point -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (point >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(point));
        }
        i += length;
    }
    uint32_t h1 = 5381, h2 = 5381;
    for (size_t i = 0; i < units.size(); i += 2) {
        h1 = (h1 * 33u) ^ units[i];
        if (i + 1 < units.size())
            h2 = (h2 * 33u) ^ units[i + 1];
    }
    return static_cast<int32_t>(h1 + h2 * 1566083941u);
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
