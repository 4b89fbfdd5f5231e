#pragma once
#include "engine/resources/Resources.h"

#include <functional>
#include <memory>
#include <string>

namespace Base::ResManager::_Resources {

// Typed loads of packaged resources by path (see engine::Resources for how names find files).
class ResourcesManager {
public:
    static ResourcesManager* Instance()
    {
        static ResourcesManager manager;
        return &manager;
    }

    // The resource of type T at `path`, or null.
    template <typename T> std::shared_ptr<T> Load(const std::string& path) { return engine::Resources::Load<T>(path); }

    // Loads on a later frame and calls `finish` with the resource or null. Needs a running engine.
    template <typename T> void LoadAsync(const std::string& path, std::function<void(std::shared_ptr<T>)> finish)
    {
        auto request = engine::Resources::LoadAsync<T>(path);
        request->OnCompleted([request, finish](engine::AsyncOperation&) {
            if (finish)
                finish(request->asset);
        });
    }
};

}
