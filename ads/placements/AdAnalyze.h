#pragma once
#include "ads/core/IAdAnalyze.h"

// The SDK's analytics sink: its events and user properties go out as the game's own.
class AdAnalyze : public ADSDK::IAdAnalyze {
public:
    // Nothing is sent for an empty name or an empty map.
    void SendEvent(const std::string& eventName, const std::map<std::string, std::string>& eventContent) override;
    // Sets the user property and sends an event named after it, the value as its key.
    void SetUserProperty(const std::string& propertyName, const std::string& propertyValue) override;
    void TrackEvent(const std::string& eventName, const std::map<std::string, std::string>& eventContent);
};
