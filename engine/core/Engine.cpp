/*
 * Runs one game in a single loop: each call to Step moves the clocks, then runs posted actions,
 * hooks, starts, updates, invokes, async loads and destruction in a fixed order. Components are
 * started and stopped through Awaken and Deactivate, which compare flags with the state of the
 * parent chain and keep the per-frame list in step. Callbacks may change almost anything, so walks
 * use handles or copies, removals leave empty slots, and ownership of dead objects moves to a
 * graveyard that is freed at the end of Step. Scene loads reuse the same teardown and build paths.
 */
#include "engine/core/Engine.h"

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
Engine* current = nullptr;
constexpr const char* kKeptSceneName = "DontDestroyOnLoad";

// Erases at once, unlike RemoveFrameHook. That works because these lists are copied before being
// called; an entry removed during such a walk still gets the call already under way.
template<typename List>
void RemoveById(List& list, int id)
{
    std::erase_if(list, [id](const auto& entry) { return entry.id == id; });
}
}

// Sets up two scenes: index 0 holds objects kept across loads, and the last one is active.
// VisitObjects and KeepAcrossLoads rely on this order.
Engine::Engine(EngineConfig config)
    : _config(config)
    , _mainThread(std::this_thread::get_id())
    , _startedAt(std::chrono::steady_clock::now())
{
    assert(!current && "only one Engine may run at a time; destroy the previous one first");
    current = this;
    _scenes.push_back(std::make_unique<Scene>(kKeptSceneName));
    _scenes.push_back(std::make_unique<Scene>("Untitled"));
    _activeScene = _scenes.back().get();
}

Engine::~Engine()
{
    // Scenes go first, so that components may still use services in OnDestroy.
    for (auto it = _scenes.rbegin(); it != _scenes.rend(); ++it)
        ClearScene(it->get());
    // Frees the torn-down objects while hooks and services still exist, so their destructors run
    // before either goes away.
    _graveyard.clear();
    _invokes.clear();
    _hooks.clear();
    _services.clear();
    // With the map cleared, this list holds the engine's last references, so popping from the back
    // destroys services newest first. A service that fetched another in its constructor goes
    // before the one it uses.
    while (!_serviceOrder.empty())
        _serviceOrder.pop_back();
    // Cleared last, so OnDestroy callbacks and service destructors can still reach the engine
    // through Current().
    current = nullptr;
}

Engine& Engine::Current()
{
    assert(current && "no Engine is running; create one on the main thread first");
    return *current;
}

bool Engine::Exists() { return current != nullptr; }

// --- frame loop ---------------------------------------------------------------------------

void Engine::Step(float deltaSeconds)
{
    if (_inFrame) {
        Debug::LogError("Engine::Step called from inside a frame; ignored");
        return;
    }
    _inFrame = true;
    ++_frameCount;
    // A negative frame length counts as zero, so the clocks can't run backwards.
    if (deltaSeconds < 0)
        deltaSeconds = 0;
    if (_config.clock == ClockMode::Manual)
        _manualRealTime += deltaSeconds;
    _unscaledDeltaTime = deltaSeconds;
    _unscaledTime += deltaSeconds;
    // Only the scaled clock follows the time scale. At scale 0.5 a 0.2 s frame adds 0.1 to _time
    // and 0.2 to _unscaledTime; at scale 0 invokes and delayed destroys stand still, as both are
    // timed by _time.
    _deltaTime = deltaSeconds * _timeScale;
    _time += _deltaTime;

    RunPosted();
    RunPhase(FramePhase::EarlyUpdate);
    RunStarts();
    RunUpdates(false);
    RunInvokes();
    RunPhase(FramePhase::Routines);
    RunPhase(FramePhase::Tweens);
    RunUpdates(true);
    RunAsyncLoads();
    RunPhase(FramePhase::Render);
    RunPhase(FramePhase::EndOfFrame);
    // Destruction comes after the last hook phase, so an object destroyed during Update is still
    // there for Render and EndOfFrame.
    FlushDestroys();
    // Stopped components left null slots so that the walks kept their indices. Now that no walk is
    // running the list is packed and the indices rewritten: in [A, null, B], B moves from 2 to 1.
    // Unlist finds a component by this index.
    std::erase(_live, nullptr);
    for (size_t i = 0; i < _live.size(); ++i)
        _live[i]->_liveIndex = static_cast<int>(i);
    _inFrame = false;

    // Runs after _inFrame is cleared, so the old scene is torn down outside the loop. The request
    // is emptied as it is taken, or the same scene would load again on the next Step.
    if (!_pendingSyncLoad.empty())
        ActivateScene(std::exchange(_pendingSyncLoad, {}));
    // Memory is released only here, at the very end, so raw pointers held by callers further up
    // the stack stay valid through the frame. Objects destroyed between frames wait for the next
    // Step.
    _graveyard.clear();
}

// Slots emptied since the last compaction are not counted.
int Engine::GetUpdatingCount() const
{
    return static_cast<int>(std::count_if(_live.begin(), _live.end(), [](const Component* c) { return c != nullptr; }));
}

bool Engine::IsUpdating(const Component* component) const
{
    return component && std::find(_live.begin(), _live.end(), component) != _live.end();
}

void Engine::StepFrames(int frames, float deltaSeconds)
{
    for (int i = 0; i < frames; ++i)
        Step(deltaSeconds);
}

void Engine::AdvanceRealTime(float seconds)
{
    if (_config.clock == ClockMode::Manual && seconds > 0)
        _manualRealTime += seconds;
}

// Under the manual clock this is the sum of the Step lengths and AdvanceRealTime calls, untouched
// by the time scale. Otherwise it is wall time since construction, whatever was passed to Step.
float Engine::GetRealtimeSinceStartup() const
{
    if (_config.clock == ClockMode::Manual)
        return static_cast<float>(_manualRealTime);
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - _startedAt).count();
}

void Engine::Post(std::function<void()> action)
{
    if (!action)
        return;
    std::lock_guard lock(_postedMutex);
    _posted.push_back(std::move(action));
}

void Engine::PostToMainThread(std::function<void()> action)
{
    if (current)
        current->Post(std::move(action));
}

void Engine::RunPosted()
{
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(_postedMutex);
        // The queue is taken under the lock but run outside it. An action can therefore call Post
        // without deadlocking, and what it posts runs next frame.
        batch.swap(_posted);
    }
    for (auto& action : batch) {
        try {
            action();
        } catch (const std::exception& e) {
            // An exception is logged here so that the remaining actions of the batch still run.
            Debug::LogException(e.what());
        }
    }
}

int Engine::AddFrameHook(FramePhase phase, std::function<void()> hook)
{
    // Hooks and listeners of every kind draw from this one counter, so an id is unique across
    // them, but it must go back to the matching Remove method.
    int id = _nextId++;
    _hooks.push_back({id, phase, std::move(hook)});
    return id;
}

void Engine::RemoveFrameHook(int id)
{
    for (auto& hook : _hooks)
        if (hook.id == id)
            hook.call = nullptr;   // removed after the walk; a hook may remove itself
}

void Engine::RunPhase(FramePhase phase)
{
    // The size is read again on each pass, so a hook added for the phase now running is called in
    // this same walk.
    for (size_t i = 0; i < _hooks.size(); ++i) {
        if (_hooks[i].phase != phase || !_hooks[i].call)
            continue;
        // The copy also keeps the closure alive when the hook removes itself, which empties the
        // stored function while it is executing.
        auto call = _hooks[i].call;   // a copy: the hook may add hooks and move the vector
        call();
    }
    std::erase_if(_hooks, [](const Hook& hook) { return !hook.call; });
}

int Engine::AddComponentStoppedHook(std::function<void(Component*)> hook)
{
    int id = _nextId++;
    _stoppedHooks.push_back({id, std::move(hook)});
    return id;
}

void Engine::RemoveComponentStoppedHook(int id) { RemoveById(_stoppedHooks, id); }

void Engine::SetApplicationPaused(bool paused)
{
    if (paused == _paused)
        return;
    _paused = paused;
    // Handles are collected before the first call, because OnApplicationPause may enable, disable
    // or destroy other components. Each target is checked again just before its turn.
    std::vector<Handle<Component>> targets;
    for (auto* component : _live)
        if (component)
            targets.emplace_back(component);
    for (auto& target : targets)
        if (target && target->IsActiveAndEnabled())
            target->OnApplicationPause(paused);
}

void Engine::RunStarts()
{
    // The list is taken whole, so components first enabled from inside a Start wait for the next
    // frame.
    auto pending = std::move(_pendingStart);
    _pendingStart.clear();
    std::vector<Handle<Component>> handles(pending.begin(), pending.end());
    for (auto& handle : handles) {
        Component* component = handle.Get();
        if (!component)
            continue;
        component->_startPending = false;
        // Reached when a component is switched off and on again by another's Start during this
        // walk: it is queued a second time, then started here, and the next frame's entry must be
        // skipped.
        if (component->_started)
            continue;
        if (!component->IsActiveAndEnabled()) {
            continue;   // starts when it is next enabled
        }
        // Set before the call, so a component that disables and re-enables itself inside Start is
        // not queued for another one.
        component->_started = true;
        component->Start();
    }
}

void Engine::RunUpdates(bool late)
{
    // Slots are nulled during the walk, not erased, so this count stays valid. A component
    // re-enabled during Update is appended behind it and misses that pass, but the LateUpdate pass
    // takes a fresh count and can include it.
    size_t count = _live.size();   // components enabled during the walk update next frame
    for (size_t i = 0; i < count; ++i) {
        Component* component = _live[i];
        if (!component || !component->_started || component->_destroyRequested)
            continue;
        if (late)
            component->LateUpdate();
        else
            component->Update();
    }
}

// --- invokes ------------------------------------------------------------------------------

void Engine::AddInvoke(Component* host, std::string key, std::function<void()> action, float delay, float interval, bool repeating)
{
    if (!host || !action)
        return;
    // The due time is on the scaled clock, and a negative delay counts as zero. The raw address is
    // kept beside the handle for comparing only; the handle tells whether the host still exists.
    _invokes.push_back({Handle<Component>(host), host, std::move(key), std::move(action), _time + std::max(delay, 0.0f),
        interval, repeating});
}

// Only empties the action, as the caller may be an invoke that RunInvokes is in the middle of. The
// entry itself is erased at the end of that walk.
void Engine::CancelInvokes(Component* host, std::string_view key, bool allKeys)
{
    for (auto& invoke : _invokes)
        if (invoke.hostKey == host && (allKeys || invoke.key == key))
            invoke.action = nullptr;
}

// A one-shot invoke is emptied before it runs, so from inside its own action this already reports
// false for it, while a repeating one still reports true.
bool Engine::HasInvoke(const Component* host, std::string_view key) const
{
    return std::any_of(_invokes.begin(), _invokes.end(), [&](const Invocation& invoke) {
        return invoke.hostKey == host && invoke.action && invoke.host && invoke.key == key;
    });
}

void Engine::RunInvokes()
{
    // Invokes added by an action lie beyond this count and wait for the next frame, even with zero
    // delay.
    size_t count = _invokes.size();
    for (size_t i = 0; i < count; ++i) {
        if (!_invokes[i].action || !_invokes[i].host) {
            _invokes[i].action = nullptr;
            continue;
        }
        // An invoke on an inactive object is held, not dropped, and runs once the object is active
        // again. The component's own enabled flag plays no part here.
        if (_invokes[i].due > _time || !_invokes[i].host->GetGameObject()->IsActiveInHierarchy())
            continue;
        auto action = _invokes[i].action;
        // The next due time builds on the last one, not on the current time, so the rhythm doesn't
        // drift: with interval 0.5, an invoke due at 1.0 and run at 1.2 is next due at 1.5. After
        // a long frame it catches up by one call per frame. The small floor keeps the due time
        // moving when the interval is zero or negative.
        if (_invokes[i].repeating)
            _invokes[i].due += std::max(_invokes[i].interval, 0.0001f);
        else
            _invokes[i].action = nullptr;
        action();   // may add invokes: index access only from here on
    }
    std::erase_if(_invokes, [](const Invocation& invoke) { return !invoke.action; });
}

// --- lifecycle ----------------------------------------------------------------------------

void Engine::OnObjectCreated(GameObject* object)
{
    if (_buildDepth > 0)
        _built.emplace_back(object);
}

// Builds may nest: the depth counter makes the inner ones only collect objects, and the outermost
// awakes the lot. If the builder throws, the result is null, but objects made before the throw are
// still awakened.
GameObject* Engine::Build(const std::function<GameObject*()>& build)
{
    ++_buildDepth;
    GameObject* root = nullptr;
    try {
        root = build();
    } catch (const std::exception& e) {
        Debug::LogException(e.what());
    }
    if (--_buildDepth > 0)
        return root;
    // Taken out of the member first, because an Awake below may start a build of its own, which
    // fills and empties the same list. An object may be listed several times; Awaken skips what is
    // already done.
    auto built = std::move(_built);
    _built.clear();
    for (auto& object : built)
        if (object && Runs(object.Get()))
            Awaken(object.Get());
    return root;
}

// Switched on all the way up and not being torn down. Objects of a tree that is being
// destroyed may still be active, but nothing in it may start running again.
bool Engine::Runs(const GameObject* object)
{
    for (; object; object = object->_parent)
        if (!object->_activeSelf || object->_dying)
            return false;
    return true;
}

bool Engine::ShouldRun(const Component* component)
{
    return component->_enabled && !component->_dying && Runs(component->_gameObject);
}

namespace {
// Walks below take copies: any callback may add, remove or destroy components and children.
template<typename T>
std::vector<Handle<T>> HandlesOf(const std::vector<std::unique_ptr<T>>& owned)
{
    std::vector<Handle<T>> handles;
    handles.reserve(owned.size());
    for (const auto& item : owned)
        handles.emplace_back(item.get());
    return handles;
}
}

// Awakes and enables this object's components, not its children's. Awake needs only a running
// object, so a disabled component gets it too; OnEnable also needs the component enabled.
// Conditions are tested again for each component, since an earlier callback may have switched the
// object off. Calling it again is harmless, as the flags record what has already happened.
void Engine::Awaken(GameObject* object)
{
    for (auto& handle : HandlesOf(object->_components)) {
        Component* component = handle.Get();
        if (!component || component->_destroyRequested || component->_dying || !Runs(object))
            continue;
        if (!component->_awoken) {
            component->_awoken = true;
            component->Awake();
        }
        // The handle is tested before the pointer is used again, because Awake may have destroyed
        // its own component.
        if (handle && !component->_enabledCalled && ShouldRun(component))
            EnableComponent(component);
    }
}

// Parents are awakened before their children. A child that is switched off is skipped with its
// whole subtree.
void Engine::Activate(GameObject* object)
{
    Awaken(object);
    for (auto& child : HandlesOf(object->_children))
        if (child && child->_activeSelf && !child->_destroyRequested)
            Activate(child.Get());
}

// Stops whatever no longer should run below `object`. Every child is visited, switched off or
// not: a callback earlier in the walk may have switched one off after it stopped counting as
// active, and its components must not stay on the frame list.
void Engine::Deactivate(GameObject* object)
{
    for (auto& handle : HandlesOf(object->_components))
        if (Component* component = handle.Get(); component && component->_enabledCalled && !ShouldRun(component))
            DisableComponent(component);
    for (auto& child : HandlesOf(object->_children))
        if (child)
            Deactivate(child.Get());
}

void Engine::OnActiveChanged(GameObject* object)
{
    // Both ways walk the whole subtree and only change what disagrees with it, so a change
    // made from inside another walk's callback is settled whichever walk sees it first.
    if (!Runs(object)) {
        Deactivate(object);
        return;
    }
    if (_buildDepth > 0) {
        // Awakened with the rest of the build, parents before children.
        std::function<void(GameObject*)> add = [&](GameObject* o) {
            // Only records objects and calls nothing, so it can walk the child lists directly.
            // Build tests each object again before awakening it.
            _built.emplace_back(o);
            for (auto& child : o->_children)
                if (child->_activeSelf)
                    add(child.get());
        };
        add(object);
        return;
    }
    Activate(object);
}

// Outside a build the component awakes inside the call that adds it. Within one, its object is
// queued so that sibling objects exist first.
void Engine::OnComponentAdded(Component* component)
{
    GameObject* object = component->_gameObject;
    if (_buildDepth > 0) {
        _built.emplace_back(object);
        return;
    }
    if (Runs(object))
        Awaken(object);
}

void Engine::OnComponentEnabledChanged(Component* component)
{
    // Compares the wanted state with _enabledCalled, which records whether OnEnable has run
    // without a matching stop. Setting the same value twice thus calls nothing.
    if (!component->_enabled && component->_enabledCalled)
        DisableComponent(component);
    else if (component->_enabled && !component->_enabledCalled && Runs(component->_gameObject)) {
        if (_buildDepth > 0)
            _built.emplace_back(component->_gameObject);
        else
            Awaken(component->_gameObject);
    }
}

// The flag and the lists are updated before OnEnable, so a component that disables itself in there
// is found and removed properly. Start is queued only for a component that has not had one.
void Engine::EnableComponent(Component* component)
{
    component->_enabledCalled = true;
    component->_liveIndex = static_cast<int>(_live.size());
    _live.push_back(component);
    if (!component->_started && !component->_startPending) {
        component->_startPending = true;
        _pendingStart.push_back(component);
    }
    component->OnEnable();
}

// Unlist clears _enabledCalled first, so a change made from inside OnDisable can't lead to a
// second OnDisable.
void Engine::DisableComponent(Component* component)
{
    Unlist(component);   // off the lists, then the stopped hooks, before OnDisable
    component->OnDisable();
}

// --- destruction --------------------------------------------------------------------------

void Engine::RequestDestroy(Object* target, float delaySeconds)
{
    // A delayed target isn't marked yet and keeps updating until it is due on the scaled clock.
    // With _time at 2, a delay of 3 destroys it at the end of the first frame where _time reaches
    // 5.
    if (delaySeconds > 0) {
        _delayedDestroys.push_back({Handle<Object>(target), _time + delaySeconds});
        return;
    }
    if (target->_destroyRequested)
        return;
    // The mark makes repeated requests harmless, and from now on updates and VisitObjects skip the
    // target. The teardown itself waits for FlushDestroys.
    target->_destroyRequested = true;
    _pendingDestroys.emplace_back(target);
}

void Engine::FlushDestroys()
{
    // RequestDestroy with zero delay adds only to _pendingDestroys, so the list being walked here
    // doesn't change.
    for (auto& delayed : _delayedDestroys)
        if (delayed.target && delayed.due <= _time)
            RequestDestroy(delayed.target.Get(), 0);
    std::erase_if(_delayedDestroys, [this](const DelayedDestroy& d) { return !d.target || d.due <= _time; });

    // Destroy callbacks may ask for more destruction; those go in this frame too.
    while (!_pendingDestroys.empty()) {
        auto batch = std::move(_pendingDestroys);
        _pendingDestroys.clear();
        for (auto& target : batch)
            if (target)
                DestroyNow(target.Get());
    }
}

// Only components that had Awake get OnDestroy, parents before children. The flag is cleared
// before the call, so it comes once even if the callback leads back here.
void Engine::CallOnDestroy(GameObject* object)
{
    for (auto& handle : HandlesOf(object->_components)) {
        Component* component = handle.Get();
        if (component && component->_awoken) {
            component->_awoken = false;
            component->OnDestroy();
        }
    }
    for (auto& child : HandlesOf(object->_children))
        if (child)
            CallOnDestroy(child.Get());
}

// Takes a component off the frame and start lists without calling it. The walks above have
// normally stopped it already; this is what keeps a freed component from ever being listed.
void Engine::Unlist(Component* component)
{
    // The slot must still hold this very component, so an outdated index can't remove another one.
    // It is nulled, not erased, because RunUpdates may be walking the list.
    if (component->_liveIndex >= 0 && component->_liveIndex < static_cast<int>(_live.size())
        && _live[component->_liveIndex] == component)
        _live[component->_liveIndex] = nullptr;
    component->_liveIndex = -1;
    if (component->_startPending) {
        std::erase(_pendingStart, component);
        component->_startPending = false;
    }
    if (component->_enabledCalled) {
        // Cleared before the hooks run, so a hook that leads back here doesn't set them off again.
        // They are walked as a copy because one may remove itself.
        component->_enabledCalled = false;
        auto hooks = _stoppedHooks;
        for (auto& hook : hooks)
            hook.call(component);
    }
}

// After this, handles to the subtree are empty although the memory lives on in the graveyard. Each
// component is unlisted before its token dies, so stopped hooks still see it alive.
void Engine::KillTokens(GameObject* object)
{
    for (auto& component : object->_components) {
        Unlist(component.get());
        component->_alive.Kill();
    }
    for (auto& child : object->_children)
        KillTokens(child.get());
    object->_alive.Kill();
}

void Engine::DestroyComponentNow(Component* component)
{
    GameObject* object = component->_gameObject;
    if (dynamic_cast<Transform*>(component) == object->GetTransform()) {
        Debug::LogError("Can't destroy Transform component of '" + object->GetName() + "'; destroy the object instead");
        // The request was already marked; left set, it would keep the surviving Transform out of
        // updates for good.
        component->_destroyRequested = false;
        return;
    }
    // Makes ShouldRun false, so nothing in OnDisable or OnDestroy can enable the component again.
    component->_dying = true;
    if (component->_enabledCalled)
        DisableComponent(component);
    if (component->_awoken) {
        component->_awoken = false;
        component->OnDestroy();
    }
    Unlist(component);
    component->_alive.Kill();
    auto& list = object->_components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& owned) { return owned.get() == component; });
    if (it != list.end()) {
        // Ownership moves to the graveyard instead of being freed, because the component's own
        // code may still be on the call stack.
        _graveyard.push_back(std::move(*it));
        list.erase(it);
    }
}

void Engine::DestroyNow(Object* target)
{
    if (auto* component = dynamic_cast<Component*>(target)) {
        DestroyComponentNow(component);
        return;
    }
    auto* object = dynamic_cast<GameObject*>(target);
    // The target may have been torn down already, for example along with its parent earlier in the
    // same batch.
    if (!object || !object->_alive.IsAlive())
        return;
    object->_destroyRequested = true;
    // Marking the root is enough to stop the whole tree, since Runs looks at every ancestor.
    // OnDisable then reaches the full subtree before the first OnDestroy, and handles stay valid
    // until both are done.
    object->_dying = true;
    Deactivate(object);
    CallOnDestroy(object);
    KillTokens(object);
    auto owned = object->DetachFromParent();
    if (owned)
        _graveyard.push_back(std::move(owned));
}

// Works on root objects only; a child, null or an already kept object is left as it is. The
// changed scene pointer is also how ClearScene notices a root rescued during its teardown.
void Engine::KeepAcrossLoads(GameObject* root)
{
    if (!root || root->GetParent() || root->_scene == _scenes[0].get())
        return;
    auto owned = root->DetachFromParent();
    if (!owned)
        return;
    root->SetSceneRecursive(_scenes[0].get());
    _scenes[0]->_roots.push_back(std::move(owned));
}

// --- scenes -------------------------------------------------------------------------------

std::vector<Scene*> Engine::GetLoadedScenes() const
{
    std::vector<Scene*> scenes;
    for (const auto& scene : _scenes)
        scenes.push_back(scene.get());
    return scenes;
}

void Engine::RegisterScene(std::string name, std::function<void(Scene&)> builder)
{
    _sceneBuilders[std::move(name)] = std::move(builder);
}

bool Engine::HasScene(const std::string& name) const { return _sceneBuilders.contains(name); }

bool Engine::LoadScene(const std::string& name)
{
    if (!HasScene(name)) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return false;
    }
    // Inside a frame the load is only noted, so true means accepted, not finished. A second call
    // in the same frame replaces the first: the last name wins.
    if (_inFrame)
        _pendingSyncLoad = name;
    else
        ActivateScene(name);
    return true;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name)
{
    if (!HasScene(name)) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    _pendingLoads.push_back({name, operation});
    return operation;
}

void Engine::RunAsyncLoads()
{
    if (_pendingLoads.empty())
        return;
    // One load at a time, like a loading thread: it reads in one frame, then waits for activation.
    auto& load = _pendingLoads.front();
    // A load therefore spans at least two frames: requested during Update of frame 10, it reaches
    // 0.9 in that frame and can activate in frame 11. While activation is held back, loads queued
    // behind it wait too.
    if (load.operation->GetProgress() < 0.9f) {
        load.operation->SetProgress(0.9f);
        return;
    }
    if (!load.operation->GetAllowSceneActivation())
        return;
    // Moved out and erased before activation, because scene code may queue more loads and so move
    // the vector that `load` refers to.
    auto finished = std::move(load);
    _pendingLoads.erase(_pendingLoads.begin());
    ActivateScene(finished.name);
    finished.operation->Complete();
}

void Engine::ClearScene(Scene* scene)
{
    // Objects made by the teardown's own callbacks land in this scene too; they go in the
    // next round, so each one is switched off and destroyed like the rest.
    constexpr int kRounds = 8;
    for (int round = 0; round < kRounds && !scene->_roots.empty(); ++round) {
        // Each step covers every root before the next begins: all are marked dying, then disabled,
        // then told of destruction, then cut off from their handles. The tests are repeated
        // because any callback may destroy a root or move it to the kept scene.
        auto roots = HandlesOf(scene->_roots);
        for (auto& root : roots)
            root->_dying = true;
        for (auto& root : roots)
            if (root && root->_scene == scene)
                Deactivate(root.Get());
        for (auto& root : roots)
            if (root && root->_scene == scene)
                CallOnDestroy(root.Get());
        for (auto& root : roots)
            if (root && root->_scene == scene)
                KillTokens(root.Get());
        for (auto& root : roots)
            if (root && root->_scene != scene) {
                root->_dying = false;   // kept across loads from inside the teardown
                if (Runs(root.Get()))
                    Activate(root.Get());
            }
        // Only roots whose tokens were killed go. Those created by callbacks in this round are
        // still alive and stay listed for the next one.
        for (auto& root : scene->_roots)
            if (!root->_alive.IsAlive())
                _graveyard.push_back(std::move(root));
        std::erase(scene->_roots, nullptr);
    }
    for (auto& root : scene->_roots) {
        Debug::LogError("Objects kept being made while scene '" + scene->GetName() + "' was torn down; '" + root->GetName() + "' is dropped unannounced");
        // These objects get no OnDisable or OnDestroy, but KillTokens still takes them off the
        // frame lists and runs the stopped hooks.
        KillTokens(root.get());
        _graveyard.push_back(std::move(root));
    }
    scene->_roots.clear();
    // Packed here as well, since a load can happen between frames. No update walk is running at
    // this point: loads requested inside a frame are deferred or run in their own step.
    std::erase(_live, nullptr);
    for (size_t i = 0; i < _live.size(); ++i)
        _live[i]->_liveIndex = static_cast<int>(i);
}

void Engine::UnloadScene(Scene* scene)
{
    ClearScene(scene);
    scene->_loaded = false;
    // Listeners hear of the unload once the objects are gone, while the Scene itself still exists;
    // ActivateScene deletes it afterwards. The copy lets a listener remove itself.
    auto listeners = _unloadedListeners;
    for (auto& listener : listeners)
        listener.call(*scene);
}

void Engine::ActivateScene(const std::string& name)
{
    // A copy, so the builder can register its own name again while it runs. The name must be
    // registered, as at() throws otherwise.
    auto builder = _sceneBuilders.at(name);
    auto scene = std::make_unique<Scene>(name);
    Scene* raw = scene.get();
    if (_activeScene) {
        UnloadScene(_activeScene);
        std::erase_if(_scenes, [this](const auto& s) { return s.get() == _activeScene; });
    }
    _scenes.push_back(std::move(scene));
    _activeScene = raw;
    // The whole scene is created before any of it awakes. Loaded listeners run after Awake and
    // OnEnable, unless the load happens inside another build; Start comes with the next Step.
    Build([&]() -> GameObject* {
        builder(*raw);
        return nullptr;
    });
    auto listeners = _loadedListeners;
    for (auto& listener : listeners)
        listener.call(*raw);
}

int Engine::AddSceneUnloadedListener(std::function<void(Scene&)> listener)
{
    int id = _nextId++;
    _unloadedListeners.push_back({id, std::move(listener)});
    return id;
}

void Engine::RemoveSceneUnloadedListener(int id) { RemoveById(_unloadedListeners, id); }

int Engine::AddSceneLoadedListener(std::function<void(Scene&)> listener)
{
    int id = _nextId++;
    _loadedListeners.push_back({id, std::move(listener)});
    return id;
}

void Engine::RemoveSceneLoadedListener(int id) { RemoveById(_loadedListeners, id); }

// --- templates and lookups ----------------------------------------------------------------

void Engine::RegisterTemplate(std::string name, std::function<GameObject*(GameObject* parent)> builder)
{
    _templates[std::move(name)] = std::move(builder);
}

bool Engine::HasTemplate(const std::string& name) const { return _templates.contains(name); }

GameObject* Engine::Instantiate(const std::string& name, GameObject* parent)
{
    auto it = _templates.find(name);
    if (it == _templates.end()) {
        Debug::LogError("No template named '" + name + "'");
        return nullptr;
    }
    // A copy for the same reason as in ActivateScene: the running builder may replace its own
    // entry.
    auto builder = it->second;
    return Build([&] { return builder(parent); });
}

void Engine::VisitObjects(const std::function<void(GameObject&)>& visit) const
{
    // An object marked for destruction hides its whole subtree. The walk uses the child lists
    // directly, so `visit` must not create, move or remove objects; requesting destruction is
    // fine, as that only queues.
    std::function<void(GameObject&)> walk = [&](GameObject& object) {
        if (object._destroyRequested)
            return;
        visit(object);
        for (auto& child : object._children)
            walk(*child);
    };
    // The active scene first, then the kept objects, as lookups expect.
    for (auto it = _scenes.rbegin(); it != _scenes.rend(); ++it)
        for (auto& root : (*it)->_roots)
            walk(*root);
}

// Any object in the tree can match the first part, not just a root. For "Menu/Panel/Button", an
// object named "Menu" is asked for "Panel/Button", and if it has none the search goes on to the
// next "Menu". A path ending in its first slash finds nothing.
GameObject* Engine::FindGameObject(std::string_view nameOrPath) const
{
    auto slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    GameObject* found = nullptr;
    VisitObjects([&](GameObject& object) {
        if (found || object.GetName() != first)
            return;
        if (slash == std::string_view::npos)
            found = &object;
        else if (slash + 1 < nameOrPath.size())
            found = object.Find(nameOrPath.substr(slash + 1));
    });
    return found;
}

// --- clocks -------------------------------------------------------------------------------

namespace Time {
// These forward to the running engine, so they need one to exist; Current() asserts it.
float GetTime() { return Engine::Current().GetTime(); }
float GetDeltaTime() { return Engine::Current().GetDeltaTime(); }
float GetUnscaledTime() { return Engine::Current().GetUnscaledTime(); }
float GetUnscaledDeltaTime() { return Engine::Current().GetUnscaledDeltaTime(); }
float GetRealtimeSinceStartup() { return Engine::Current().GetRealtimeSinceStartup(); }
float GetTimeScale() { return Engine::Current().GetTimeScale(); }
void SetTimeScale(float scale) { Engine::Current().SetTimeScale(scale); }
int GetFrameCount() { return Engine::Current().GetFrameCount(); }
}

}
