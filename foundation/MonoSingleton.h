#pragma once
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "foundation/ISingleton.h"
#include "foundation/TypeExtension.h"

namespace BaseFramework {

// A service that lives on a scene object, one per run of the engine (main thread only):
//
//     class SoundManager : public MonoSingleton<SoundManager> { ... };
//
// Instance() takes the first active T in the loaded scenes, or creates an object named
// "<ReadableName of T>_Singleton" carrying a new T. The first T to awake becomes the instance
// and survives scene loads; a later duplicate destroys its own object. Once the instance's
// object is destroyed, Instance() stays null until the engine is replaced by a new one.
template <typename T> class MonoSingleton : public engine::Component, public ISingleton {
public:
    static T* Instance()
    {
        if (!engine::Engine::Exists())
            return nullptr;
        auto& state = engine::Engine::Current().GetService<State>();
        if (state.instance)
            return state.instance.Get();
        if (state.finished)
            return nullptr;
        if (T* found = engine::Engine::Current().FindObjectOfType<T>()) {
            state.instance = engine::Handle<T>(found);
            found->InitOnce();
            return state.instance.Get();
        }
        engine::GameObject* object = engine::GameObject::Create(TypeExtension::ReadableName<T>() + "_Singleton");
        T* created = object->AddComponent<T>();
        // Awake has made it the instance unless awakening is held back (inside a build).
        if (!state.instance) {
            state.instance = engine::Handle<T>(created);
            created->InitOnce();
        }
        return state.instance.Get();
    }

    // Keeps the object's root across scene loads. Overrides call this first.
    void OnSingletonInit() override { engine::Object::DontDestroyOnLoad(this); }
    void OnSingletonDestroy() override { }
    // Destroys the scene object; Instance() is null afterwards.
    void Dispose() override { engine::Object::Destroy(GetGameObject()); }

protected:
    MonoSingleton() = default;

    // Whether this component is the registered instance; never creates one.
    bool IsSingletonInstance() const
    {
        return engine::Engine::Exists()
            && engine::Engine::Current().GetService<State>().instance.GetUnchecked() == this;
    }

    // Overrides call the base first.
    void Awake() override
    {
        auto& state = engine::Engine::Current().GetService<State>();
        if (!state.instance && !state.finished) {
            state.instance = engine::Handle<T>(static_cast<T*>(this));
            InitOnce();
        } else if (state.instance.Get() != this) {
            // The first instance wins; a duplicate placed in a later scene removes itself.
            engine::Object::Destroy(GetGameObject());
        } else {
            InitOnce();
        }
    }
    void OnDestroy() override
    {
        auto& state = engine::Engine::Current().GetService<State>();
        if (state.instance.GetUnchecked() != this)
            return;
        OnSingletonDestroy();
        state.instance.Reset();
        state.finished = true;
    }

private:
    // Per engine, so that a new engine (a new run) starts without an instance.
    struct State {
        explicit State(engine::Engine&) { }
        engine::Handle<T> instance;
        bool finished = false;
    };

    void InitOnce()
    {
        if (_singletonInitDone)
            return;
        _singletonInitDone = true;
        OnSingletonInit();
    }

    bool _singletonInitDone = false;
};

}
