#pragma once
#include "foundation/MonoSingleton.h"

#include <atomic>
#include <functional>
#include <thread>

namespace Firebase {

// Placed in the first scene: checks the analytics client's dependencies when the scene starts,
// then, on the main thread, switches collection on and sets the player's user properties.
class FirebaseInit : public BaseFramework::MonoSingleton<FirebaseInit> {
public:
    FirebaseInit();
    void SetInitSuccess(std::function<void()> action) { _initSuccessAction = std::move(action); }

    // Set on the main thread once set-up completed; read by the analytics facade.
    static inline std::atomic<bool> firebaseInitialized = false;
    std::atomic<int> dependencyStatus = 7; // "unavailable (other)" until the check answers
    std::thread::id MainThreadId;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnDependencyChecked(int status);
    void InitializeFirebase();

    std::function<void()> _initSuccessAction;
};

}
