#pragma once

namespace ADSDK {

// A view that must know when the app is paused (true) or resumes (false).
class ADGameObjEvent {
public:
    virtual void OnPause(bool bPause) = 0;

protected:
    ~ADGameObjEvent() = default;
};

}
