#pragma once
#include "foundation/MonoSingleton.h"

#include <functional>

namespace BaseFramework {

// The hidden object under which every component pool keeps its cached components.
class MonoPoolManager : public MonoSingleton<MonoPoolManager> {
public:
    void OnSingletonInit() override;

    // Handlers of the engine's scene-unloaded notification; Register gives the id to remove.
    static int Register(std::function<void(engine::Scene&)> action);
    static void UnRegister(int id);
};

}
