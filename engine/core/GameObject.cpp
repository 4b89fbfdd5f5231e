/*
 * Builds and rearranges the tree of game objects. Each node is owned by one list: its parent's
 * children or, for a root, its scene's roots; the parent and scene pointers only refer back.
 * Moving a node therefore means moving its owning pointer between lists and then updating those
 * back pointers. Creation, activation and reparenting report to the current Engine last, once the
 * tree is consistent.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

// Leaves the component list empty, so GetTransform() must not be called until CreateWith has put a
// transform in slot 0.
GameObject::GameObject(std::string name, Scene* scene)
    : _name(std::move(name))
    , _scene(scene)
{
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent)
{
    return CreateWith(std::move(name), parent, std::make_unique<Transform>());
}

GameObject* GameObject::CreateUI(std::string name, GameObject* parent)
{
    return CreateWith(std::move(name), parent, std::make_unique<RectTransform>());
}

GameObject* GameObject::CreateWith(std::string name, GameObject* parent, std::unique_ptr<Transform> transform)
{
    Engine& engine = Engine::Current();
    // A child takes its parent's scene; the active scene is used for new roots only.
    Scene* scene = parent ? parent->_scene : engine.GetActiveScene();
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name), scene));
    GameObject* object = owned.get();
    // The transform is linked by hand, not through AttachComponent, so slot 0 is filled before the
    // Engine hears of the object.
    transform->_gameObject = object;
    object->_components.push_back(std::move(transform));
    if (parent) {
        object->_parent = parent;
        parent->_children.push_back(std::move(owned));
    } else {
        scene->_roots.push_back(std::move(owned));
    }
    engine.OnObjectCreated(object);
    engine.OnComponentAdded(object->_components.front().get());
    return object;
}

bool GameObject::IsActiveInHierarchy() const
{
    for (const GameObject* object = this; object; object = object->_parent)
        if (!object->_activeSelf)
            return false;
    return true;
}

void GameObject::SetActive(bool active)
{
    if (_activeSelf == active || !GetAliveToken().IsAlive())
        return;
    _activeSelf = active;
    Engine::Current().OnActiveChanged(this);
}

// The unchecked cast holds because slot 0 is a transform from CreateWith on, and AttachComponent
// swaps that slot only for a RectTransform.
Transform* GameObject::GetTransform() const { return static_cast<Transform*>(_components.front().get()); }

RectTransform* GameObject::GetRectTransform() const { return dynamic_cast<RectTransform*>(_components.front().get()); }

GameObject* GameObject::GetRoot()
{
    GameObject* object = this;
    while (object->_parent)
        object = object->_parent;
    return object;
}

GameObject* GameObject::GetChild(int index) const
{
    if (index < 0 || index >= GetChildCount())
        return nullptr;
    return _children[index].get();
}

// An object counts as a child of itself, which lets SetParent refuse the object as its own parent
// with the same test.
bool GameObject::IsChildOf(const GameObject* ancestor) const
{
    for (const GameObject* object = this; object; object = object->_parent)
        if (object == ancestor)
            return true;
    return false;
}

// Hands ownership to the caller: dropping the result destroys this object and its subtree. The
// scene pointer stays as it was.
std::unique_ptr<GameObject> GameObject::DetachFromParent()
{
    auto& list = _parent ? _parent->_children : _scene->_roots;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& owned) { return owned.get() == this; });
    if (it == list.end())
        return nullptr;
    // Moved out first, since erasing a slot that still owned this object would delete it.
    auto owned = std::move(*it);
    list.erase(it);
    _parent = nullptr;
    return owned;
}

void GameObject::SetSceneRecursive(Scene* scene)
{
    _scene = scene;
    for (auto& child : _children)
        child->SetSceneRecursive(scene);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays)
{
    if (parent == _parent)
        return;
    if (parent && parent->IsChildOf(this))
        return;   // a cycle would orphan the subtree
    // World values are read while the old parent is still linked, as they depend on it.
    Transform* transform = GetTransform();
    Vector3 position = transform->GetPosition();
    Vector3 euler = transform->GetEulerAngles();
    Vector3 scale = transform->GetLossyScale();

    auto owned = DetachFromParent();
    if (parent) {
        _parent = parent;
        SetSceneRecursive(parent->_scene);
        parent->_children.push_back(std::move(owned));
    } else {
        Scene* scene = _scene ? _scene : Engine::Current().GetActiveScene();
        SetSceneRecursive(scene);
        scene->_roots.push_back(std::move(owned));
    }
    if (worldPositionStays) {
        transform->SetPosition(position);
        transform->SetEulerAngles(euler);
        Vector3 parentScale = parent ? parent->GetTransform()->GetLossyScale() : Vector3::One();
        // World scale 2 under a parent scale of 4 gives local scale 0.5. A parent axis scaled to 0
        // cannot be divided by, so the world value is used unchanged.
        auto divide = [](float a, float b) { return b == 0 ? a : a / b; };
        transform->SetLocalScale({divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)});
    } else {
        transform->SetLocalPosition(transform->GetLocalPosition());
    }
    // The object's own flag has not changed, but its new ancestors may make it active or inactive
    // in the hierarchy.
    Engine::Current().OnActiveChanged(this);
}

// Takes one name per step: "A/B" looks for "A" here, then "B" under it. The first match in child
// order wins and there is no backtracking into a later sibling of the same name. An empty path
// gives null.
GameObject* GameObject::Find(std::string_view path) const
{
    const GameObject* object = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : object->_children)
            if (child->_name == part && !child->IsDestroyRequested()) {
                next = child.get();
                break;
            }
        if (!next)
            return nullptr;
        object = next;
        path = slash == std::string_view::npos ? std::string_view {} : path.substr(slash + 1);
    }
    return object == this ? nullptr : const_cast<GameObject*>(object);
}

int GameObject::GetSiblingIndex() const
{
    const auto& list = _parent ? _parent->_children : _scene->_roots;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this)
            return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index)
{
    auto& list = _parent ? _parent->_children : _scene->_roots;
    int from = GetSiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == index)
        return;
    auto owned = std::move(list[from]);
    // The index is the final position, counted after removal: moving A to 2 in [A, B, C, D] gives
    // [B, C, A, D].
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(owned));
}

std::string GameObject::GetPath() const
{
    return _parent ? _parent->GetPath() + "/" + _name : _name;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component)
{
    Component* raw = component.get();
    raw->_gameObject = this;
    if (auto* rect = dynamic_cast<RectTransform*>(raw)) {
        // A RectTransform replaces the plain Transform, as it does in the editor.
        if (!GetRectTransform()) {
            rect->CopyFrom(*GetTransform());
            // Handles to the plain Transform go dead before the assignment below frees it; its
            // values were copied out above.
            _components.front()->_alive.Kill();
            _components.front() = std::move(component);
        }
        return;
    }
    _components.push_back(std::move(component));
    Engine::Current().OnComponentAdded(raw);
}

}
