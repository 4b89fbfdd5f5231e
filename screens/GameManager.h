#pragma once
#include "foundation/MonoSingleton.h"

#include <string>

// Starts the game's services in a fixed order when the first scene creates it, reports logins
// and the time spent in the foreground, and cancels content requests when it goes. It lives for
// the whole process; a second copy (the first scene loaded again) removes itself.
class GameManager : public BaseFramework::MonoSingleton<GameManager> {
public:
    static constexpr int kAbTestId = 100;
    static constexpr const char* kMediaSource = "0";

    void OnSingletonInit() override;
    void OnSingletonDestroy() override;

    void Init();
    void InitDebugConfig();
    // At most once per process.
    void InitGame();
    void InitedAD();
    // The login analytics of this run.
    void TrackEvent();

    void OnABTestRemoteLoaded(const std::string&) { }
    void OnABTestLocalLoaded(const std::string&) { }

    bool Debug() const { return _debug; }
    bool Inited() const { return _inited; }

protected:
    void OnApplicationPause(bool paused) override;

private:
    bool _debug = false;
    bool _inited = false;
    float _durTime = 0; // the real time of the last resume, then the last foreground period
};
