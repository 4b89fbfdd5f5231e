#pragma once
#include "engine/core/Handle.h"
#include "engine/ui/EventSystem.h"
#include "foundation/MonoSingleton.h"

// Switches all UI input off and on (scene switches, closing screens, tab changes) and sets the
// drag threshold from the screen height.
class EventSystemManager : public BaseFramework::MonoSingleton<EventSystemManager> {
public:
    // Also sets the drag threshold, for a system given after the manager awoke.
    void SetEventSystem(engine::ui::EventSystem* system);
    engine::ui::EventSystem* GetEventSystem() const { return eventSystem.Get(); }

    void EventDisable();
    void EventEnable();

    void OnSingletonInit() override;
    void OnSingletonDestroy() override;

private:
    engine::Handle<engine::ui::EventSystem> eventSystem;
    int _beforeHook = 0;
    int _afterHook = 0;
};
