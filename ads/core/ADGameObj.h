#pragma once
#include "ads/core/ADGameObjEvent.h"
#include "engine/core/Component.h"

#include <string>

namespace ADSDK {

// The scene object "ADSDK_GameObj" that tells one view when the app is paused or resumes. It is
// kept across scene loads until the view uninitialises it.
class ADGameObj : public engine::Component {
public:
    static ADGameObj* CreateInstance();
    static bool IsNull(const engine::Handle<ADGameObj>& obj) { return !obj; }

    void Initialize();
    void SetEventNotify(ADGameObjEvent* notify) { mEventNotify = notify; }
    void SetID(std::string id) { mId = std::move(id); }
    // Drops the listener and destroys the scene object.
    void UnInit();

protected:
    void OnApplicationPause(bool paused) override;

private:
    bool mInitialized = false;
    ADGameObjEvent* mEventNotify = nullptr;
    std::string mId;
};

}
