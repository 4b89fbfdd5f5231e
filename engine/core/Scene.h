/*
 * Holds a scene's name, loaded flag and root objects. The roots are held by unique_ptr, so
 * destroying the scene destroys them, and Engine and GameObject reach the private state directly
 * as friends.
 */
#pragma once
#include "engine/core/Forward.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A loaded scene: the owner of its root objects.
class Scene {
public:
    explicit Scene(std::string name)
        : _name(std::move(name))
    {
    }
    // Copying is ruled out because each root has exactly one owner.
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& GetName() const { return _name; }
    bool IsLoaded() const { return _loaded; }
    int GetRootCount() const { return static_cast<int>(_roots.size()); }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class Engine;
    friend class GameObject;

    std::string _name;
    bool _loaded = true;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

}
