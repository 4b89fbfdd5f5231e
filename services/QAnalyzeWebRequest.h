#pragma once
#include "services/Analyze.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {
class WebRequest;
}

namespace QAnalyze {

// The tracker's own form POST, with its requests kept by key while they run.
class WebRequest {
public:
    static constexpr int TIME_OUT = 60; // seconds

    // `finishAction` gets an empty text on success, else the error. Returns the request key;
    // -1 (nothing sent) for an empty parameter text.
    int Post(const std::string& url, const Logic::Base::EventContent& header,
        const Logic::Base::EventContent& parameter, std::function<void(const std::string& error)> finishAction);
    static std::string DictionaryToJson(const Logic::Base::EventContent& map);
    static int GetHashCode(const std::string& text);
    void RemoveRequest(int key);
    void ClearRequest(int key);
    void ClearSpecialRequest(int key);
    void ClearAllRequests();

private:
    std::shared_ptr<std::map<int, std::shared_ptr<engine::WebRequest>>> cacheRequests
        = std::make_shared<std::map<int, std::shared_ptr<engine::WebRequest>>>();
};

}
