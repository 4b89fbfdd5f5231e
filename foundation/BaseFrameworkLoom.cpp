#include "foundation/BaseFrameworkLoom.h"

#include "engine/core/Debug.h"

#include <cmath>
#include <string>
#include <utility>

namespace BaseFramework {

MainThreadQueue& Loom::Queue()
{
    // Never destroyed: a pool thread may still queue while the process exits.
    static auto* queue = new MainThreadQueue();
    return *queue;
}

void Loom::QueueOnMainThread(std::function<void()> action, float seconds)
{
    if (std::fabs(seconds) <= 0.001f)
        Queue().Add(std::move(action));
    else
        Queue().AddDelayed(std::move(action), seconds);
    if (!engine::Engine::Exists())
        return;
    if (engine::Engine::Current().IsMainThread()) {
        Instance();
        return;
    }
    // The dispatcher is a scene object, so a worker thread asks the main thread to make it.
    engine::Engine::PostToMainThread([] { Instance(); });
}

void Loom::RunAsync(std::function<void()> action)
{
    RunCapped(_numThreads, MaxThreads, std::move(action),
        [](const std::exception& error) { engine::Debug::LogError(std::string(error.what()) + " \n \t  \n "); });
}

void Loom::Update()
{
    if (IsSingletonInstance())
        Queue().RunPass(engine::Engine::Current().GetTime(), "Loom");
}

void Loom::OnDestroy()
{
    const bool wasInstance = IsSingletonInstance();
    MonoSingleton::OnDestroy();
    // What has not run when the dispatcher goes away is lost.
    if (wasInstance)
        Queue().Clear();
}

}
