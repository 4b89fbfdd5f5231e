#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "foundation/ExtensionReceiver.h"

#include <string>

namespace BaseFramework {

// Chainable helpers on any engine object (a scene object or a component).
class ObjectExtension {
public:
    // The receiver as a T, or null when it is something else or gone.
    template <typename T, typename R> static T* As(const R& receiver)
    {
        return dynamic_cast<T*>(ExtensionReceiver::Alive(receiver));
    }
    // Renames a scene object, or the object a component sits on.
    template <ReceiverOf<engine::Object> R> static R Name(R receiver, std::string name)
    {
        engine::Object* alive = ExtensionReceiver::Alive(receiver);
        if (auto* object = dynamic_cast<engine::GameObject*>(alive))
            object->SetName(std::move(name));
        else if (auto* component = dynamic_cast<engine::Component*>(alive); component && component->GetGameObject())
            component->GetGameObject()->SetName(std::move(name));
        return receiver;
    }
    template <ReceiverOf<engine::Object> R> static R Destroy(R receiver, float delay = 0)
    {
        if (engine::Object* alive = ExtensionReceiver::Alive(receiver))
            engine::Object::Destroy(alive, delay);
        return receiver;
    }
    // At once; never while the caller walks the target's parent's children.
    template <ReceiverOf<engine::Object> R> static void DestroyImmediate(const R& receiver)
    {
        if (engine::Object* alive = ExtensionReceiver::Alive(receiver))
            engine::Object::DestroyImmediate(alive);
    }
    template <ReceiverOf<engine::Object> R> static R DontDestroyOnLoad(R receiver)
    {
        if (engine::Object* alive = ExtensionReceiver::Alive(receiver))
            engine::Object::DontDestroyOnLoad(alive);
        return receiver;
    }
};

// The same cast under the name some callers use.
class objectExtension {
public:
    template <typename T, typename R> static T* As(const R& receiver) { return ObjectExtension::As<T>(receiver); }
};

}
