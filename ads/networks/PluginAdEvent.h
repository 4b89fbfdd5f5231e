#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <utility>

namespace ADSDK {

// One callback of an ad object. The view sets and clears it on the main thread while the plugin
// may raise it from its own thread, so it is guarded; a raise calls a copy outside the lock, so
// the callback may clear itself or destroy its ad object.
template <typename... Args> class PluginAdCallback {
public:
    using Function = std::function<void(Args...)>;

    PluginAdCallback() = default;
    PluginAdCallback(const PluginAdCallback&) = delete;
    PluginAdCallback& operator=(const PluginAdCallback&) = delete;

    PluginAdCallback& operator=(Function function)
    {
        std::lock_guard lock(_mutex);
        _function = std::move(function);
        return *this;
    }
    explicit operator bool() const { return static_cast<bool>(Get()); }
    Function Get() const
    {
        std::lock_guard lock(_mutex);
        return _function;
    }
    // Does nothing while unset.
    void Raise(Args... args) const
    {
        if (Function function = Get())
            function(std::forward<Args>(args)...);
    }

private:
    mutable std::mutex _mutex;
    Function _function;
};

// The events of one ad as its plugin reports them, each empty until a view sets it. Raised on
// the plugin's thread: a view moves them to the main thread itself.
class PluginAdEvent {
public:
    virtual ~PluginAdEvent() = default;

    void EventOnAdLoaded() { onAdLoaded.Raise(); }
    void EventOnAdFailedToLoad(const std::string& errorReason, int errorCode)
    {
        onAdLoadFailed.Raise(errorReason, errorCode);
    }
    void EventOnAdShow() { onAdShow.Raise(); }
    void EventOnAdClose() { onAdClosed.Raise(); }
    void EventOnAdClick() { onAdClick.Raise(); }
    void EventOnAdClickDislike() { onAdClickDislike.Raise(); }
    void EventOnAdLeftApplication() { onAdLeavingApplication.Raise(); }

    PluginAdCallback<> onAdLoaded;
    PluginAdCallback<const std::string&, int> onAdLoadFailed; // (errorReason, errorCode)
    PluginAdCallback<> onAdClick;
    PluginAdCallback<> onAdShow; // the plugin's "opened"; views report their show themselves
    PluginAdCallback<> onAdShowFailed; // no plugin reports it
    PluginAdCallback<> onAdClosed;
    PluginAdCallback<> onAdClickDislike; // dismissed through the ad's dislike control
    PluginAdCallback<> onAdLeavingApplication;
};

// A rewarded video's events: whether the player earned the reward.
class PluginRewardAdEvent : public PluginAdEvent {
public:
    void EventOnAdReward() { onAdReward.Raise(); }
    void EventOnAdNotReward() { onAdNotReward.Raise(); }

    PluginAdCallback<> onAdReward;
    PluginAdCallback<> onAdNotReward;
};

}
