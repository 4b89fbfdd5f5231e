#pragma once
#include "engine/core/Component.h"
#include "engine/core/Forward.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A named node of a scene: active flags, parent and children, components.
// Every object has a Transform as its first component (a RectTransform for UI objects).
class GameObject final : public Object {
public:
    // A new active root object in the active scene, or a child of `parent`.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // The same, with a RectTransform.
    static GameObject* CreateUI(std::string name, GameObject* parent = nullptr);

    ~GameObject() override;

    const std::string& GetName() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& GetTag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    bool IsActiveSelf() const { return _activeSelf; }
    bool IsActiveInHierarchy() const;
    void SetActive(bool active);

    Transform* GetTransform() const;
    RectTransform* GetRectTransform() const;   // null for a non-UI object
    Scene* GetScene() const { return _scene; }

    // Hierarchy.
    GameObject* GetParent() const { return _parent; }
    GameObject* GetRoot();
    int GetChildCount() const { return static_cast<int>(_children.size()); }
    GameObject* GetChild(int index) const;
    // Moves this object under `parent` (null: a root of its scene). With `worldPositionStays`
    // the world position, rotation and scale are kept.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    bool IsChildOf(const GameObject* ancestor) const;
    // Descendant by relative path "A/B/C", active or not; null when there is none.
    GameObject* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    std::string GetPath() const;   // "Root/Child/Grandchild"

    // Components.
    template<typename T, typename... Args>
    T* AddComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AttachComponent(std::move(component));
        return raw;
    }
    template<typename T>
    T* GetComponent() const
    {
        for (const auto& component : _components)
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->IsDestroyRequested())
                return typed;
        return nullptr;
    }
    template<typename T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> found;
        for (const auto& component : _components)
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->IsDestroyRequested())
                found.push_back(typed);
        return found;
    }
    // This object first, then its descendants depth first, in child order.
    template<typename T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !IsActiveInHierarchy())
            return nullptr;
        if (auto* own = GetComponent<T>())
            return own;
        for (const auto& child : _children)
            if (auto* found = child->GetComponentInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }
    template<typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> found;
        CollectInChildren<T>(found, includeInactive);
        return found;
    }
    template<typename T>
    T* GetComponentInParent() const
    {
        for (const GameObject* object = this; object; object = object->_parent)
            if (auto* found = object->GetComponent<T>())
                return found;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& GetAllComponents() const { return _components; }
    const std::vector<std::unique_ptr<GameObject>>& GetChildren() const { return _children; }

private:
    friend class Engine;
    friend class Component;
    friend class Scene;

    GameObject(std::string name, Scene* scene);
    static GameObject* CreateWith(std::string name, GameObject* parent, std::unique_ptr<Transform> transform);

    void AttachComponent(std::unique_ptr<Component> component);
    template<typename T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const
    {
        if (!includeInactive && !IsActiveInHierarchy())
            return;
        for (auto* component : GetComponents<T>())
            found.push_back(component);
        for (const auto& child : _children)
            child->CollectInChildren<T>(found, includeInactive);
    }
    std::unique_ptr<GameObject> DetachFromParent();
    void SetSceneRecursive(Scene* scene);

    std::string _name;
    std::string _tag = "Untagged";
    bool _activeSelf = true;
    Scene* _scene = nullptr;
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;   // [0] is the transform
};

}

namespace engine {
template<typename T>
T* Component::GetComponent() const
{
    return _gameObject ? _gameObject->GetComponent<T>() : nullptr;
}
}
