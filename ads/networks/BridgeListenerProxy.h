#pragma once
#include "ads/networks/PluginAdEvent.h"
#include "engine/java/JavaObject.h"

#include <memory>
#include <mutex>
#include <string>

namespace ADSDK {

// The Java listener an ad plugin reports one ad's events to. The plugin calls it by method
// name from its own threads; each call goes at once, on that thread, to the ad object's
// callback. The plugin may keep the proxy longer than the ad object lives, so the ad object's
// wrapper detaches it first, and later calls are dropped.
class BridgeListenerProxy : public engine::JavaProxy {
public:
    static constexpr const char* kInterface = "com.vek.base_plugin.adcommon.IAdListener";

    explicit BridgeListenerProxy(PluginAdEvent& adEvent);
    BridgeListenerProxy(PluginAdEvent& adEvent, std::string interfaceName);

    // Waits for a call that is picking its callback, so the ad object may go once this returns.
    void Detach();

protected:
    // The callback `pick` chooses, or none when detached, taken under the lock.
    template <typename Pick> auto Take(Pick pick)
    {
        std::lock_guard lock(_mutex);
        return adEvent ? pick(*adEvent) : decltype(pick(*adEvent)) {};
    }

private:
    void BindEvents();

    std::mutex _mutex;
    PluginAdEvent* adEvent = nullptr; // the ad object reported to; null once detached
};

// The rewarded-video listener: the plain events plus whether the reward was earned.
class RewardVideoBridgeListenerProxy : public BridgeListenerProxy {
public:
    static constexpr const char* kInterface = "com.vek.base_plugin.adcommon.IRewardAdListener";

    explicit RewardVideoBridgeListenerProxy(PluginRewardAdEvent& adEvent);
};

class BridgeListenerProxyFactory {
public:
    // The reward listener for a rewarded ad object, the plain one for any other.
    static std::shared_ptr<BridgeListenerProxy> CreateInstance(PluginAdEvent& events);
};

}
