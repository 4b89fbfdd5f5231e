#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "foundation/ExtensionReceiver.h"

namespace BaseFramework {

// Chainable helpers that act on a component's scene object; nothing happens unless both live.
class ComponentExtension {
public:
    template <ReceiverOf<engine::Component> R> static R Active(R component)
    {
        SetObjectActive(ExtensionReceiver::Alive(component), true);
        return component;
    }
    template <ReceiverOf<engine::Component> R> static R Inactive(R component)
    {
        SetObjectActive(ExtensionReceiver::Alive(component), false);
        return component;
    }
    // Destroys the component's object `delay` seconds of game time from now.
    template <ReceiverOf<engine::Component> R> static R DestroyGameObj(R component, float delay = 0)
    {
        if (engine::Component* alive = ExtensionReceiver::Alive(component))
            if (engine::GameObject* object = ExtensionReceiver::Alive(alive->GetGameObject()))
                engine::Object::Destroy(object, delay);
        return component;
    }
    // Destroys the object's T, when it has one.
    template <typename T, ReceiverOf<engine::Component> R> static R RemoveComponent(R component)
    {
        if (engine::Component* alive = ExtensionReceiver::Alive(component))
            if (T* found = alive->template GetComponent<T>())
                engine::Object::Destroy(found);
        return component;
    }

private:
    static void SetObjectActive(engine::Component* component, bool active)
    {
        if (!component)
            return;
        if (engine::GameObject* object = ExtensionReceiver::Alive(component->GetGameObject()))
            object->SetActive(active);
    }
};

// Switches a component on and off, when it lives.
class BehaviourExtension {
public:
    template <ReceiverOf<engine::Component> R> static R Enable(R component)
    {
        if (engine::Component* alive = ExtensionReceiver::Alive(component))
            alive->SetEnabled(true);
        return component;
    }
    template <ReceiverOf<engine::Component> R> static R Disable(R component)
    {
        if (engine::Component* alive = ExtensionReceiver::Alive(component))
            alive->SetEnabled(false);
        return component;
    }
};

}
