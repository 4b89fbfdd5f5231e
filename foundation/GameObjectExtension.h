#pragma once
#include "engine/core/GameObject.h"
#include "foundation/ExtensionReceiver.h"
#include "foundation/Log.h"

namespace BaseFramework {

// Chainable helpers on scene objects; a receiver that is not alive is left alone.
class GameObjectExtension {
public:
    template <ReceiverOf<engine::GameObject> R> static R Active(R object)
    {
        if (engine::GameObject* alive = ExtensionReceiver::Alive(object))
            alive->SetActive(true);
        return object;
    }
    template <ReceiverOf<engine::GameObject> R> static R Inactive(R object)
    {
        if (engine::GameObject* alive = ExtensionReceiver::Alive(object))
            alive->SetActive(false);
        return object;
    }
    // The object's T, added when missing; null, with an error line, for an object that is gone.
    template <typename T, ReceiverOf<engine::GameObject> R> static T* GetComponentNotNull(const R& object)
    {
        engine::GameObject* alive = ExtensionReceiver::Alive(object);
        if (!alive) {
            Log::E(typeid(GameObjectExtension), "Null object can not get component!");
            return nullptr;
        }
        if (T* found = alive->template GetComponent<T>())
            return found;
        return alive->template AddComponent<T>();
    }
};

}
