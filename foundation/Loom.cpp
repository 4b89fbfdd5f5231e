#include "foundation/Loom.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "foundation/Log.h"

#include <mutex>
#include <utility>

namespace {

bool OnMainThread() { return engine::Engine::Exists() && engine::Engine::Current().IsMainThread(); }

std::mutex& HookMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::function<void()>& TimerHook()
{
    static std::function<void()> hook;
    return hook;
}

}

// Per engine: a new engine is a new run with no dispatcher yet.
struct Loom::State {
    explicit State(engine::Engine&) { }
    bool initialized = false;
    bool ticking = false;
    engine::Handle<engine::GameObject> gObj;
};

Loom::State& Loom::RunState() { return engine::Engine::Current().GetService<State>(); }

BaseFramework::MainThreadQueue& Loom::Queue()
{
    // Never destroyed: a pool thread may still queue while the process exits.
    static auto* queue = new BaseFramework::MainThreadQueue();
    return *queue;
}

void Loom::Initialize()
{
    if (!engine::Engine::Exists())
        return;
    if (!OnMainThread()) {
        // The scene object is made on the main thread only.
        if (!_current.load())
            engine::Engine::PostToMainThread([] { Initialize(); });
        return;
    }
    auto& state = RunState();
    if (state.initialized) {
        if (auto* current = _current.load(); current && !state.ticking)
            StartTick(*current);
        return;
    }
    state.initialized = true;
    auto* object = engine::GameObject::Create("Loom_For_ADSDK");
    engine::Object::DontDestroyOnLoad(object);
    state.gObj = object;
    auto* loom = object->AddComponent<Loom>();
    _current = loom;
    StartTick(*loom);
}

void Loom::StartTick(Loom& loom)
{
    RunState().ticking = true;
    loom.InvokeRepeating(
        "OnTimer",
        [loom = engine::Handle<Loom>(&loom)] {
            if (loom)
                loom->OnTimer();
        },
        1, 1);
}

void Loom::StopTick()
{
    if (!OnMainThread())
        return;
    auto& state = RunState();
    if (auto* current = _current.load(); current && state.ticking)
        current->CancelInvoke("OnTimer");
    state.ticking = false;
}

void Loom::UnInit()
{
    if (!OnMainThread())
        return;
    auto& state = RunState();
    if (!state.initialized)
        return;
    if (auto* object = state.gObj.Get()) {
        if (auto* current = _current.load())
            current->CancelInvoke("OnTimer");
        engine::Object::Destroy(object);
    }
    _current = nullptr;
    state.gObj.Reset();
    state.initialized = false;
    state.ticking = false;
    // What the old dispatcher had not run is lost; the next one starts empty.
    Queue().Clear();
}

Loom* Loom::Current()
{
    Initialize();
    return _current.load();
}

void Loom::QueueOnMainThread(std::function<void()> action) { Enqueue(std::move(action), 0); }

void Loom::QueueOnMainThread(std::function<void()> action, float seconds) { Enqueue(std::move(action), seconds); }

void Loom::Enqueue(std::function<void()> action, float seconds)
{
    if (!Current() && OnMainThread())
        return;
    // Off the main thread the dispatcher may still be on its way (Initialize was posted).
    if (!engine::Engine::Exists())
        return;
    if (seconds == 0)
        Queue().Add(std::move(action));
    else
        Queue().AddDelayed(std::move(action), seconds);
}

void Loom::RunAsync(std::function<void()> action)
{
    Initialize();
    BaseFramework::RunCapped(numThreads, maxThreads, std::move(action), [](const std::exception& error) {
        // Kept to one warning: callers report their own failures, but a silent one hides bugs.
        BaseFramework::Log::W(typeid(Loom), "pool action failed: {0}", error.what());
    });
}

void Loom::SetTimerHook(std::function<void()> hook)
{
    std::lock_guard lock(HookMutex());
    TimerHook() = std::move(hook);
}

void Loom::OnTimer()
{
    std::function<void()> hook;
    {
        std::lock_guard lock(HookMutex());
        hook = TimerHook();
    }
    if (hook)
        hook();
}

void Loom::Update()
{
    if (_current.load() == this)
        Queue().RunPass(engine::Engine::Current().GetTime(), "Loom");
}

void Loom::OnDisable()
{
    if (_current.load() != this)
        return;
    CancelInvoke("OnTimer");
    RunState().ticking = false;
    _current = nullptr;
}

void Loom::OnDestroy()
{
    // Destroyed without UnInit (the engine shutting down): its queued work is lost with it.
    auto& state = RunState();
    if (state.gObj.GetUnchecked() == GetGameObject())
        Queue().Clear();
}
