/*
 * Lists a scene's root objects as borrowed pointers, in stored order, while the scene keeps
 * ownership.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

// Defined where GameObject is complete, because unique_ptr needs the full type to delete the
// roots.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const
{
    std::vector<GameObject*> roots;
    roots.reserve(_roots.size());
    for (const auto& root : _roots)
        roots.push_back(root.get());
    return roots;
}

}
