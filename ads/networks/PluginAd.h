#pragma once
#include "ads/networks/PluginAdEvent.h"

#include <memory>
#include <string>

namespace ADSDK {

// An ad object: the events a view wires, and the wrapper of its one Java ad instance, made
// with the object. Each ad object makes public the operations its plugin offers.
template <typename Wrapper, typename Events = PluginAdEvent> class PluginAd : public Events {
public:
    explicit PluginAd(const std::string& adUnitId)
        : _ad(std::make_unique<Wrapper>(adUnitId, *this))
    { }
    PluginAd(const PluginAd&) = delete;
    PluginAd& operator=(const PluginAd&) = delete;

    const Wrapper& GetWrapper() const { return *_ad; }

protected:
    void LoadAD() { _ad->LoadAD(); }
    void Show() { _ad->Show(); }
    void Hide() { _ad->Hide(); }
    void Destroy() { _ad->Destroy(); }

    std::unique_ptr<Wrapper> _ad;
};

}
