#pragma once
#include "engine/core/Forward.h"
#include "engine/core/Object.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Behaviour attached to a GameObject. Lifecycle, in the order the engine calls it:
// Awake (first time the object is active), OnEnable, Start (before the first Update after
// every object of a newly loaded scene or template was created), Update, LateUpdate,
// OnDisable, OnDestroy (only if Awake ran). OnApplicationPause alternates true and false.
class Component : public Object {
public:
    GameObject* GetGameObject() const { return _gameObject; }
    Transform* GetTransform() const;
    RectTransform* GetRectTransform() const;
    const std::string& GetName() const;

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    template<typename T>
    T* GetComponent() const;

    // Game-time calls tied to this component: they never outlive it, and they are skipped
    // while its object is inactive. `key` names them for CancelInvoke.
    void Invoke(std::string key, std::function<void()> action, float delaySeconds);
    void InvokeRepeating(std::string key, std::function<void()> action, float firstSeconds, float intervalSeconds);
    void CancelInvoke(std::string_view key);
    void CancelInvoke();
    bool IsInvoking(std::string_view key) const;

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    friend class Engine;
    friend class GameObject;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enabledCalled = false;   // OnEnable ran and OnDisable has not yet
    bool _started = false;
    bool _startPending = false;
    int _liveIndex = -1;           // slot in the engine's update list while enabled
};

}

#include "engine/core/GameObject.h"
