/*
 * Gives each object its id and passes destruction and keeping across loads to the current engine.
 * Null targets are ignored, and so are dead ones when destroying.
 */
#include "engine/core/Object.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <atomic>

namespace engine {

namespace {
// Atomic, so objects made on different threads still get different ids.
std::atomic<int> nextInstanceId {1};
}

Object::Object()
    : _instanceId(nextInstanceId.fetch_add(1))
{
}

Object::~Object() { _alive.Kill(); }

void Object::Destroy(Object* target, float delaySeconds)
{
    if (!target || !target->_alive.IsAlive())
        return;
    Engine::Current().RequestDestroy(target, delaySeconds);
}

void Object::DestroyImmediate(Object* target)
{
    if (!target || !target->_alive.IsAlive())
        return;
    Engine::Current().DestroyNow(target);
}

void Object::DontDestroyOnLoad(Object* target)
{
    if (!target)
        return;
    GameObject* object = dynamic_cast<GameObject*>(target);
    // A component stands for its owner, and the whole tree is kept from its root.
    if (auto* component = dynamic_cast<Component*>(target))
        object = component->GetGameObject();
    if (object)
        Engine::Current().KeepAcrossLoads(object->GetRoot());
}

}
