#pragma once
#include "ads/core/ADEnums.h"
#include "ads/core/ADGameObj.h"
#include "ads/core/Forward.h"
#include "engine/core/Forward.h"

#include <any>
#include <memory>
#include <string>

namespace ADSDK {

// One network ad view in a slot of its task. The network views derive from it, fill the
// operations below and report what their network says through the Handle calls, always on the
// main thread. The task owns its views; a view keeps itself alive while it reports, because a
// report may end with the task destroying the very view that reported.
class ADContainer : public std::enable_shared_from_this<ADContainer> {
public:
    virtual ~ADContainer();

    // The view's class name, as log lines show it.
    virtual std::string GetName();
    virtual ADTask_State GetState() { return mState; }
    virtual void StartRequest();
    virtual void ShowView();
    virtual void HideView() { IsShowing = false; }
    virtual void Destroy();
    // The network shows the ad by itself as soon as it loads.
    virtual bool IsAutoShowByPlatform() { return false; }

    // Reports of the network, passed to the owning task.
    void HandleOnAdLoaded(const std::string& msg);
    void HandleOnAdLoadFailed(const std::string& msg, int rawErrorCode);
    void HandleOnAdClicked();
    void HandleOnAdShow();
    void HandleOnAdClosed(const std::string& msg);
    void HandleOnAdLeavingApplication(const std::string& msg);
    void HandleOnRewarded(const std::any& data, const std::string& dataClazz);
    void HandleOnNotRewarded(const std::any& data, const std::string& dataClazz);

    void SetLastError(ErrorCode error) { mLastError = error; }
    ErrorCode GetLastError() const { return mLastError; }
    void SetTag(int slot) { tagData = slot; }
    int GetTag() const { return tagData; } // the slot; -1 before the task placed the view
    void SetADTask(ADCacheTask* task) { mAttachTask = task; }
    bool GetIsShowing() const { return IsShowing; }

    // The view's pause object, made once per view; `listener` (when given) hears pause and
    // resume until UnInitGameObj.
    engine::GameObject* CreateGameObj(ADGameObjEvent* listener = nullptr);
    void UnInitGameObj();

    const engine::AliveToken& GetAliveToken() const { return _aliveToken; }

protected:
    ADContainer() = default;

    bool IsShowing = false;
    ADCacheTask* mAttachTask = nullptr;
    ADTask_State mState = ADTask_State::None;
    ErrorCode mLastError = ErrorCode::None;
    engine::Handle<ADGameObj> mRegisterObj;
    int tagData = -1;

private:
    engine::AliveToken _aliveToken;
};

}
