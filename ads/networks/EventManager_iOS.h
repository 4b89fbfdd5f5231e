#pragma once
#include "ads/core/ADConfigUtils.h"
#include "ads/core/ADSDKLog.h"
#include "ads/networks/IOSEventCallback.h"
#include "ads/networks/PluginAdEvent.h"
#include "engine/core/GameObject.h"
#include "foundation/TypeExtension.h"

#include <map>
#include <memory>
#include <string>

namespace ADSDK {

// The iOS event path of one network: the scene object that receives the native messages, and
// the ad objects that hear them, keyed by instance id ("<ad unit id>--<32 hex digits>").
class EventManager_iOS {
public:
    EventManager_iOS() = default;
    ~EventManager_iOS() { DestroyEventHandle(); }
    EventManager_iOS(const EventManager_iOS&) = delete;
    EventManager_iOS& operator=(const EventManager_iOS&) = delete;

    // Makes the receiver once: a scene object named after the network + "IOSWrapper", kept
    // across scene loads, carrying a T.
    template <typename T> void CreateEventHandle(ADPlatform adPlatform)
    {
        ADSDKLog::Log("EventManager_iOS CreateEventHandle");
        if (eventsObj)
            return;
        ADSDKLog::Log("eventsObj is null");
        auto* object = engine::GameObject::Create(ADConfigUtils::GetADPlatformString(adPlatform) + "IOSWrapper");
        engine::Object::DontDestroyOnLoad(object);
        eventsObj = object;
        ADSDKLog::Log("eventsObj will add Component");
        T* receiver = object->AddComponent<T>();
        eventInstance = static_cast<IOSEventCallback*>(receiver);
        receiver->SetEventManager(this);
        ADSDKLog::Log("eventInstance SetEventManager" + BaseFramework::TypeExtension::GetTypeName<T>());
    }
    void DestroyEventHandle();

    // Null removes the entry. An ad object removes itself before it goes.
    void SetAdListener(const std::string& instanceId, PluginAdEvent* listener);
    PluginAdEvent* GetAdEvent(const std::string& instanceId);

    void OnAdLoad(const std::string& instanceId);
    void OnAdLoadFailed(const std::string& instanceId, const std::string& error, int errorCode);
    void OnAdClosed(const std::string& instanceId);
    void OnAdClicked(const std::string& instanceId);
    void OnAdShow(const std::string& instanceId);
    void OnAdReward(const std::string& instanceId);
    void OnAdClickedDislike(const std::string& instanceId);

    // The text before the first "--"; empty when there is none or it starts the id.
    static std::string GetAdUnitIdFromInstanceId(const std::string& instanceId);
    static std::string CreateInstanceIdFromAdUnitId(const std::string& adUnitId);

private:
    engine::Handle<engine::GameObject> eventsObj;
    engine::Handle<IOSEventCallback> eventInstance;
    std::unique_ptr<std::map<std::string, PluginAdEvent*>> eventHandles; // made with the first listener
};

}
