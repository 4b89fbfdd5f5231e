#pragma once
#include "engine/core/Handle.h"

#include <string>

namespace engine {

// Base of everything that lives in a scene: game objects and their components.
// The scene owns them; everyone else keeps a Handle.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    int GetInstanceID() const { return _instanceId; }
    const AliveToken& GetAliveToken() const { return _alive; }
    // True once Destroy was asked for; the handle still tests true until the end of the frame.
    bool IsDestroyRequested() const { return _destroyRequested; }

    // Destroys a game object (with its children) or a component at the end of the current
    // frame, or `delaySeconds` of game time later. Handles test false from then on.
    static void Destroy(Object* target, float delaySeconds = 0);
    // Destroys at once. Never while the caller walks the target's parent's children.
    static void DestroyImmediate(Object* target);
    // Keeps a root object (or the root of a component's object) across scene loads.
    static void DontDestroyOnLoad(Object* target);

protected:
    Object();

private:
    friend class Engine;
    friend class GameObject;

    int _instanceId;
    bool _destroyRequested = false;
    bool _dying = false;   // being torn down now: nothing under it may start running again
    AliveToken _alive;
};

}
