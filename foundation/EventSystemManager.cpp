/*
 * Deactivates the event system's scene object before a scene change and activates it again
 * afterwards, through two hooks registered at init and removed at destroy. The event system is
 * kept in a handle, and nothing happens while that handle yields none.
 */
#include "foundation/EventSystemManager.h"

#include "engine/core/Screen.h"
#include "foundation/SceneHelper.h"

void EventSystemManager::EventDisable()
{
    if (auto* system = eventSystem.Get())
        system->GetGameObject()->SetActive(false);
}

// Calls are not counted: one enable undoes any number of earlier disables.
void EventSystemManager::EventEnable()
{
    if (auto* system = eventSystem.Get())
        system->GetGameObject()->SetActive(true);
}

void EventSystemManager::OnSingletonInit()
{
    MonoSingleton::OnSingletonInit();
    auto* helper = BaseFramework::SceneHelper::Instance();
    // The hooks capture a handle instead of a bare `this`, so they can test whether the manager
    // still exists.
    auto self = engine::Handle<EventSystemManager>(this);
    _beforeHook = helper->AddBeforeSceneChange([self](const std::string&, const std::string&) {
        if (self)
            self->EventDisable();
    });
    _afterHook = helper->AddAfterSceneChange([self](const std::string&, const std::string&) {
        if (self)
            self->EventEnable();
    });
    // A screen height of 1000 gives a threshold of 20 pixels.
    if (auto* system = eventSystem.Get())
        system->SetPixelDragThreshold(engine::Screen::GetHeight() / 50);
}

void EventSystemManager::OnSingletonDestroy()
{
    MonoSingleton::OnSingletonDestroy();
    // Exactly our own two hooks: the scene helper outlives us and others may have hooks there.
    auto* helper = BaseFramework::SceneHelper::Instance();
    helper->RemoveBeforeSceneChange(_beforeHook);
    helper->RemoveAfterSceneChange(_afterHook);
}

void EventSystemManager::SetEventSystem(engine::ui::EventSystem* system)
{
    eventSystem = engine::Handle<engine::ui::EventSystem>(system);
    if (system)
        system->SetPixelDragThreshold(engine::Screen::GetHeight() / 50);
}
