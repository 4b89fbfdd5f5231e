#pragma once
#include "engine/core/Component.h"

#include <string>

namespace ADSDK {

class EventManager_iOS;

// The receiver of an iOS build's native ad messages, "<instance id>:<event>", sent by name to
// its scene object. It hands each event to its manager, which routes it to the ad object
// registered under that instance id. Android never makes one.
class IOSEventCallback : public engine::Component {
public:
    static inline const std::string ERROR_CODE = "error_code";
    static inline const std::string ERROR_DESCRIPTION = "error_description";
    static inline const std::string INSTANCE_ID_KEY = "instanceId";
    static inline const std::string PLACEMENT_KEY = "placement";

    // The name of its scene object, which the native side sends to.
    virtual std::string GetName() = 0;
    virtual void onEvent(const std::string& instanceId, const std::string& message);

    // The native entry point.
    void onEventReceived(const std::string& finalMsg);
    void SetEventManager(EventManager_iOS* eventManager) { eventManager_iOS = eventManager; }

    const std::string Event_OnAdLoad = "OnAdLoad";
    const std::string Event_OnAdLoadFailed = "OnAdLoadFailed";
    const std::string Event_OnAdClosed = "OnAdClosed";
    const std::string Event_OnAdClicked = "OnAdClicked";
    const std::string Event_OnAdShow = "OnAdShow";
    const std::string Event_OnAdReward = "OnAdReward";
    const std::string Event_OnAdClickDislike = "OnAdClickDislike";

protected:
    void Awake() override;

    // The manager owns the receiver's scene object and destroys it before it goes.
    EventManager_iOS* eventManager_iOS = nullptr;
};

}
