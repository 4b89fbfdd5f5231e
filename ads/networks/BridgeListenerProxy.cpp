/*
 * Routes the Java listener calls of an ad plugin to the callbacks of one ad object. The
 * constructor binds a handler to each Java method name; when a call comes in, the handler has Take
 * fetch the matching callback under the lock and runs it once the lock is released. Detach uses
 * the same lock to cut the link, and the factory picks the proxy that fits the ad object.
 */
#include "ads/networks/BridgeListenerProxy.h"

namespace ADSDK {

using engine::JavaArgs;
using engine::JavaResult;
using engine::JavaValue;

BridgeListenerProxy::BridgeListenerProxy(PluginAdEvent& adEvent)
    : BridgeListenerProxy(adEvent, kInterface)
{ }

BridgeListenerProxy::BridgeListenerProxy(PluginAdEvent& adEvent, std::string interfaceName)
    : engine::JavaProxy(std::move(interfaceName))
    , adEvent(&adEvent)
{
    BindEvents();
}

void BridgeListenerProxy::Detach()
{
    std::lock_guard lock(_mutex);
    adEvent = nullptr;
}

void BridgeListenerProxy::BindEvents()
{
    // Each Java callback and the ad object's callback it raises.
    struct Forward {
        const char* method;
        PluginAdCallback<> PluginAdEvent::*callback;
    };
    const Forward forwards[] = {
        { "onAdLoaded", &PluginAdEvent::onAdLoaded },
        { "onAdOpened", &PluginAdEvent::onAdShow },
        { "onAdClosed", &PluginAdEvent::onAdClosed },
        { "onAdClick", &PluginAdEvent::onAdClick },
        { "onAdClickDislike", &PluginAdEvent::onAdClickDislike },
        { "onAdLeftApplication", &PluginAdEvent::onAdLeavingApplication },
    };
    for (const auto& forward : forwards)
        Bind(forward.method, [this, callback = forward.callback](const JavaArgs&) -> JavaResult {
            // Take has returned before function runs, so the callback may itself call Detach
            // without locking the mutex twice. A detached proxy gives an empty function and the
            // event is dropped.
            if (auto function = Take([callback](PluginAdEvent& events) { return (events.*callback).Get(); }))
                function();
            return JavaValue();
        });
    Bind("onAdFailedToLoad", [this](const JavaArgs& args) -> JavaResult {
        // Missing arguments are tolerated: a call with only a message gives that message and code
        // 0, a call with none an empty message and 0.
        std::string errorReason = args.size() > 0 ? args[0].AsString() : std::string();
        int errorCode = args.size() > 1 ? args[1].AsInt() : 0;
        if (auto function = Take([](PluginAdEvent& events) { return events.onAdLoadFailed.Get(); }))
            function(errorReason, errorCode);
        return JavaValue();
    });
}

// The base constructor has already bound the plain events under this class's interface name, so
// only the reward results are added here.
RewardVideoBridgeListenerProxy::RewardVideoBridgeListenerProxy(PluginRewardAdEvent& adEvent)
    : BridgeListenerProxy(adEvent, kInterface)
{
    struct Forward {
        const char* method;
        PluginAdCallback<> PluginRewardAdEvent::*callback;
    };
    const Forward forwards[] = {
        { "onAdReward", &PluginRewardAdEvent::onAdReward },
        { "onAdNotReward", &PluginRewardAdEvent::onAdNotReward },
    };
    for (const auto& forward : forwards)
        Bind(forward.method, [this, callback = forward.callback](const JavaArgs&) -> JavaResult {
            // Only a rewarded ad object is ever given this proxy.
            auto pick = [callback](PluginAdEvent& events) {
                return (static_cast<PluginRewardAdEvent&>(events).*callback).Get();
            };
            if (auto function = Take(pick))
                function();
            return JavaValue();
        });
}

std::shared_ptr<BridgeListenerProxy> BridgeListenerProxyFactory::CreateInstance(PluginAdEvent& events)
{
    // The cast looks at the object's real type, so a rewarded ad passed as a plain PluginAdEvent
    // still gets the reward listener.
    if (auto* reward = dynamic_cast<PluginRewardAdEvent*>(&events))
        return std::make_shared<RewardVideoBridgeListenerProxy>(*reward);
    return std::make_shared<BridgeListenerProxy>(events);
}

}
