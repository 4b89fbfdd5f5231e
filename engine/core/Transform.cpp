/*
 * Stores position, Euler angles and scale relative to the parent and derives world values from
 * them on demand. Setters store a local value and call Touch, which raises one counter shared by
 * all transforms; GetLocalToWorld rebuilds its cached matrix when that counter has moved since the
 * last build. The matrix is 2-D, so z positions are summed separately up the parent chain.
 * Hierarchy calls go through the owning GameObject.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <atomic>

namespace engine {

namespace {
// Starts at 1 while a new transform's _worldVersion is 0, so the first GetLocalToWorld computes
// the matrix.
std::atomic<uint64_t> transformVersion {1};
}

uint64_t Transform::Version() { return transformVersion.load(std::memory_order_relaxed); }
void Transform::Touch() { transformVersion.fetch_add(1, std::memory_order_relaxed); }

void Transform::SetLocalPosition(Vector3 position)
{
    _localPosition = position;
    Touch();
}

void Transform::SetLocalEulerAngles(Vector3 degrees)
{
    _localEuler = degrees;
    Touch();
}

void Transform::SetLocalScale(Vector3 scale)
{
    _localScale = scale;
    Touch();
}

// Reads the position through the virtual getter, so a subclass that overrides it, as RectTransform
// does, is placed by its own position.
Matrix2D Transform::LocalMatrix() const
{
    Vector3 p = GetLocalPosition();
    return Matrix2D::TRS({p.x, p.y}, _localEuler, {_localScale.x, _localScale.y});
}

const Matrix2D& Transform::GetLocalToWorld() const
{
    uint64_t version = Version();
    // A change to any transform makes every cached matrix stale, so children need no notice when
    // an ancestor moves. The recursive call brings the parent's matrix up to date before it is
    // used.
    if (_worldVersion != version) {
        Transform* parent = GetParent();
        _worldCache = parent ? parent->GetLocalToWorld() * LocalMatrix() : LocalMatrix();
        _worldVersion = version;
    }
    return _worldCache;
}

Vector3 Transform::GetPosition() const
{
    Vector2 p = GetLocalToWorld().Apply({0, 0});
    float z = GetLocalPosition().z;
    for (Transform* parent = GetParent(); parent; parent = parent->GetParent())
        z += parent->GetLocalPosition().z;
    return {p.x, p.y, z};
}

void Transform::SetPosition(Vector3 world)
{
    Transform* parent = GetParent();
    Vector2 local = parent ? parent->GetWorldToLocal().Apply({world.x, world.y}) : Vector2 {world.x, world.y};
    // The stored z is relative: a world z of 5 under a parent whose world z is 2 is kept as 3.
    float parentZ = parent ? parent->GetPosition().z : 0;
    SetLocalPosition({local.x, local.y, world.z - parentZ});
}

Vector3 Transform::GetEulerAngles() const
{
    Vector3 angles = _localEuler;
    for (Transform* parent = GetParent(); parent; parent = parent->GetParent())
        angles.z += parent->_localEuler.z;
    return angles;
}

void Transform::SetEulerAngles(Vector3 degrees)
{
    // Parent z angles of 30 and 15 add up to 45, so a world z of 90 is stored as 45. The x and y
    // angles are stored as given, because GetEulerAngles sums z alone.
    float parentZ = 0;
    for (Transform* parent = GetParent(); parent; parent = parent->GetParent())
        parentZ += parent->_localEuler.z;
    SetLocalEulerAngles({degrees.x, degrees.y, degrees.z - parentZ});
}

// Multiplies the scales axis by axis without regard to rotation: a local x scale of 3 under a
// parent's 2 gives 6.
Vector3 Transform::GetLossyScale() const
{
    Vector3 scale = _localScale;
    for (Transform* parent = GetParent(); parent; parent = parent->GetParent())
        scale = Vector3::Scale(scale, parent->_localScale);
    return scale;
}

Vector3 Transform::TransformPoint(Vector3 local) const
{
    Vector2 p = GetLocalToWorld().Apply({local.x, local.y});
    return {p.x, p.y, GetPosition().z + local.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const
{
    Vector2 p = GetWorldToLocal().Apply({world.x, world.y});
    return {p.x, p.y, world.z - GetPosition().z};
}

Vector3 Transform::TransformVector(Vector3 local) const
{
    Vector2 v = GetLocalToWorld().ApplyVector({local.x, local.y});
    return {v.x, v.y, local.z};
}

Vector3 Transform::InverseTransformVector(Vector3 world) const
{
    Vector2 v = GetWorldToLocal().ApplyVector({world.x, world.y});
    return {v.x, v.y, world.z};
}

// Null for a root, and also for a transform without a game object; this is what ends the loops
// that climb the chain.
Transform* Transform::GetParent() const
{
    GameObject* parent = GetGameObject() ? GetGameObject()->GetParent() : nullptr;
    return parent ? parent->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    GetGameObject()->SetParent(parent ? parent->GetGameObject() : nullptr, worldPositionStays);
}

int Transform::GetChildCount() const { return GetGameObject()->GetChildCount(); }

Transform* Transform::GetChild(int index) const
{
    GameObject* child = GetGameObject()->GetChild(index);
    return child ? child->GetTransform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const
{
    GameObject* found = GetGameObject()->Find(path);
    return found ? found->GetTransform() : nullptr;
}

int Transform::GetSiblingIndex() const { return GetGameObject()->GetSiblingIndex(); }
void Transform::SetSiblingIndex(int index) { GetGameObject()->SetSiblingIndex(index); }
void Transform::SetAsFirstSibling() { GetGameObject()->SetAsFirstSibling(); }
void Transform::SetAsLastSibling() { GetGameObject()->SetAsLastSibling(); }
Transform* Transform::GetRoot() const { return GetGameObject()->GetRoot()->GetTransform(); }

}
