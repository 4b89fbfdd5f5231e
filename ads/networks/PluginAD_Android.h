#pragma once
#include "ads/networks/BridgeListenerProxy.h"
#include "ads/networks/PluginBridge_Android.h"

#include <memory>
#include <string>

namespace ADSDK {

// One Java ad instance of a network plugin: its Java class, the instance id the plugin gave,
// and the listener it reports to. The concrete wrapper names the class and makes the instance
// in its constructor; the instance lives as long as the plugin keeps it.
class PluginAD_Android {
public:
    virtual ~PluginAD_Android();
    PluginAD_Android(const PluginAD_Android&) = delete;
    PluginAD_Android& operator=(const PluginAD_Android&) = delete;

    // The fully qualified Java ad class.
    virtual std::string android_class_name() const = 0;

    virtual void LoadAD() { Send("loadAd"); }
    virtual void Show() { Send("show"); }
    virtual void Hide() { Send("hide"); }
    virtual void Destroy() { Send("destroy"); }

    std::shared_ptr<BridgeListenerProxy> listener;
    std::string instanceUUID;

protected:
    explicit PluginAD_Android(PluginBridge_Android& bridge)
        : _bridge(bridge)
    { }

    // The construction steps: the listener for `events`, then the Java instance. Called by the
    // concrete wrapper's constructor, where android_class_name answers.
    void CreateJavaInstance(const std::string& adUnitId, PluginAdEvent& events);
    void Send(const std::string& method);
    bool Ask(const std::string& method);

private:
    PluginBridge_Android& _bridge;
};

}
