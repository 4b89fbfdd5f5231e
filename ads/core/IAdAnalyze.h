#pragma once
#include <map>
#include <string>

namespace ADSDK {

// The game's analytics sink for the SDK's events.
class IAdAnalyze {
public:
    virtual ~IAdAnalyze() = default;

    virtual void SendEvent(const std::string& eventName, const std::map<std::string, std::string>& eventContent) = 0;
    virtual void SetUserProperty(const std::string& propertyName, const std::string& propertyValue) = 0;
};

}
