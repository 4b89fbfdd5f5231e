#pragma once
#include "engine/core/AsyncOperation.h"
#include "engine/core/Forward.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <chrono>
#include <utility>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

// Where a frame hook runs inside Engine::Step, in this order:
// posted actions, EarlyUpdate (input), Start, Update, invokes, Routines, Tweens, LateUpdate,
// scene activation, Render, EndOfFrame, destruction.
enum class FramePhase { EarlyUpdate, Routines, Tweens, Render, EndOfFrame };

enum class ClockMode { Manual, Wall };

struct EngineConfig {
    ClockMode clock = ClockMode::Manual;
};

// One running game: its scenes, clocks and frame loop. Exactly one exists at a time; the
// front end (or a test fixture) creates it on the main thread and calls Step once a frame.
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    static Engine& Current();
    static bool Exists();

    // Runs one frame that lasted `deltaSeconds` of real time.
    void Step(float deltaSeconds);
    // Runs `frames` frames of `deltaSeconds` each.
    void StepFrames(int frames, float deltaSeconds);
    // Manual clock only: real time passes without a frame (a slow load, a blocked main thread).
    void AdvanceRealTime(float seconds);
    bool IsInFrame() const { return _inFrame; }
    // The per-frame list, for checks: how many components it holds, and whether it holds one.
    // Compares addresses only, so a freed component still counts.
    int GetUpdatingCount() const;
    bool IsUpdating(const Component* component) const;

    bool IsMainThread() const { return std::this_thread::get_id() == _mainThread; }
    // Runs `action` on the main thread at the start of the next frame. Any thread.
    void Post(std::function<void()> action);
    // Posts to the running engine; dropped when none runs.
    static void PostToMainThread(std::function<void()> action);

    int AddFrameHook(FramePhase phase, std::function<void()> hook);
    void RemoveFrameHook(int id);
    // Called whenever a component stops (disabled or destroyed), before its OnDisable.
    int AddComponentStoppedHook(std::function<void(Component*)> hook);
    void RemoveComponentStoppedHook(int id);

    // The app went to the background (true) or came back (false); repeated values are ignored.
    void SetApplicationPaused(bool paused);
    bool IsApplicationPaused() const { return _paused; }

    // Scenes.
    Scene* GetActiveScene() const { return _activeScene; }
    std::vector<Scene*> GetLoadedScenes() const;
    void RegisterScene(std::string name, std::function<void(Scene&)> builder);
    bool HasScene(const std::string& name) const;
    // Loads at the end of the current frame (at once outside a frame). False for an unknown name.
    bool LoadScene(const std::string& name);
    // Loads over frames; stops at progress 0.9 while activation is held back. Null for an unknown name.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    int AddSceneUnloadedListener(std::function<void(Scene&)> listener);
    void RemoveSceneUnloadedListener(int id);
    int AddSceneLoadedListener(std::function<void(Scene&)> listener);
    void RemoveSceneLoadedListener(int id);

    // Templates: builders of object trees by name.
    void RegisterTemplate(std::string name, std::function<GameObject*(GameObject* parent)> builder);
    bool HasTemplate(const std::string& name) const;
    // Builds the tree under `parent`; every new object is created before any of it awakes.
    GameObject* Instantiate(const std::string& name, GameObject* parent = nullptr);
    // Runs `build` with awakening held back, then awakes what it created, in creation order.
    GameObject* Build(const std::function<GameObject*()>& build);

    // The first active and enabled component of type T in the loaded scenes.
    template<typename T>
    T* FindObjectOfType() const
    {
        T* found = nullptr;
        VisitObjects([&](GameObject& object) {
            if (found || !object.IsActiveInHierarchy())
                return;
            if (auto* component = object.GetComponent<T>(); component && component->IsEnabled())
                found = component;
        });
        return found;
    }
    template<typename T>
    std::vector<T*> FindObjectsOfType() const
    {
        std::vector<T*> found;
        VisitObjects([&](GameObject& object) {
            if (!object.IsActiveInHierarchy())
                return;
            for (auto* component : object.GetComponents<T>())
                if (component->IsEnabled())
                    found.push_back(component);
        });
        return found;
    }
    // First object (active or not) with the given name or path, in the loaded scenes.
    GameObject* FindGameObject(std::string_view nameOrPath) const;
    void VisitObjects(const std::function<void(GameObject&)>& visit) const;

    // Services owned by this engine, created on first use and destroyed with it.
    template<typename T>
    T& GetService()
    {
        auto it = _services.find(typeid(T));
        if (it == _services.end()) {
            auto service = std::make_shared<T>(*this);
            it = _services.emplace(typeid(T), service).first;
            _serviceOrder.push_back(service);
        }
        return *static_cast<T*>(it->second.get());
    }

    // Clocks.
    float GetTime() const { return _time; }
    float GetDeltaTime() const { return _deltaTime; }
    float GetUnscaledTime() const { return _unscaledTime; }
    float GetUnscaledDeltaTime() const { return _unscaledDeltaTime; }
    float GetRealtimeSinceStartup() const;
    float GetTimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    int GetFrameCount() const { return _frameCount; }

    // Object lifetime, used by Object and GameObject.
    void RequestDestroy(Object* target, float delaySeconds);
    void DestroyNow(Object* target);
    void KeepAcrossLoads(GameObject* root);
    void OnObjectCreated(GameObject* object);
    void OnActiveChanged(GameObject* object);
    void OnComponentAdded(Component* component);
    void OnComponentEnabledChanged(Component* component);

    // Invokes (see Component::Invoke).
    void AddInvoke(Component* host, std::string key, std::function<void()> action, float delay, float interval, bool repeating);
    void CancelInvokes(Component* host, std::string_view key, bool allKeys);
    bool HasInvoke(const Component* host, std::string_view key) const;

private:
    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> call;
    };
    struct Invocation {
        Handle<Component> host;
        const Component* hostKey;
        std::string key;
        std::function<void()> action;
        float due;
        float interval;
        bool repeating;
    };
    struct DelayedDestroy {
        Handle<Object> target;
        float due;
    };
    struct PendingLoad {
        std::string name;
        std::shared_ptr<AsyncOperation> operation;
    };
    template<typename F>
    struct Listener {
        int id;
        F call;
    };

    void RunPhase(FramePhase phase);
    void RunPosted();
    void RunStarts();
    void RunUpdates(bool late);
    void RunInvokes();
    void RunAsyncLoads();
    void FlushDestroys();
    static bool Runs(const GameObject* object);
    static bool ShouldRun(const Component* component);
    void Awaken(GameObject* object);
    void AwakenAfterBuild(GameObject* object);
    void Activate(GameObject* object);
    void Deactivate(GameObject* object);
    void EnableComponent(Component* component);
    void DisableComponent(Component* component);
    void CallOnDestroy(GameObject* object);
    void KillTokens(GameObject* object);
    void Unlist(Component* component);
    void DestroyComponentNow(Component* component);
    void ActivateScene(const std::string& name);
    void UnloadScene(Scene* scene);
    void ClearScene(Scene* scene);

    EngineConfig _config;
    std::thread::id _mainThread;
    std::chrono::steady_clock::time_point _startedAt;
    bool _inFrame = false;
    bool _paused = false;

    float _time = 0, _deltaTime = 0, _unscaledTime = 0, _unscaledDeltaTime = 0, _timeScale = 1;
    double _manualRealTime = 0;
    int _frameCount = 0;

    std::mutex _postedMutex;
    std::vector<std::function<void()>> _posted;

    int _nextId = 1;
    std::vector<Hook> _hooks;
    std::vector<Listener<std::function<void(Component*)>>> _stoppedHooks;
    std::vector<Listener<std::function<void(Scene&)>>> _unloadedListeners;
    std::vector<Listener<std::function<void(Scene&)>>> _loadedListeners;

    std::vector<Component*> _live;           // enabled components; null slots are compacted after Update
    std::vector<Component*> _pendingStart;
    std::vector<Invocation> _invokes;
    std::vector<DelayedDestroy> _delayedDestroys;
    std::vector<Handle<Object>> _pendingDestroys;
    std::vector<std::unique_ptr<Object>> _graveyard;

    int _buildDepth = 0;
    std::vector<Handle<GameObject>> _built;

    std::unordered_map<std::string, std::function<void(Scene&)>> _sceneBuilders;
    std::unordered_map<std::string, std::function<GameObject*(GameObject*)>> _templates;
    std::vector<std::unique_ptr<Scene>> _scenes;   // [0] keeps objects across loads
    Scene* _activeScene = nullptr;
    std::vector<PendingLoad> _pendingLoads;
    std::string _pendingSyncLoad;

    std::unordered_map<std::type_index, std::shared_ptr<void>> _services;
    std::vector<std::shared_ptr<void>> _serviceOrder;
};

}

#include "engine/core/GameObject.h"
