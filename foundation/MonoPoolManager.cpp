/*
 * Keeps the pools' parent object inactive, so whatever is parented below it stays inactive too,
 * and forwards scene-unloaded handlers to the current engine, which must exist.
 */
#include "foundation/MonoPoolManager.h"

#include <utility>

namespace BaseFramework {

void MonoPoolManager::OnSingletonInit()
{
    MonoSingleton::OnSingletonInit();
    GetGameObject()->SetActive(false);
}

int MonoPoolManager::Register(std::function<void(engine::Scene&)> action)
{
    return engine::Engine::Current().AddSceneUnloadedListener(std::move(action));
}

void MonoPoolManager::UnRegister(int id) { engine::Engine::Current().RemoveSceneUnloadedListener(id); }

}
