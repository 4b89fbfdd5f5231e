/*
 * Carries out the transform work that does not depend on the receiver's type. Helpers taking a
 * reference are reached through the header's With, which has already checked that the receiver is
 * alive. Those taking a pointer check it themselves through ExtensionReceiver::Alive and give a
 * neutral answer when it is gone. The child searches all run through one FindChild loop, and the
 * hit test builds on the world rectangle.
 */
#include "foundation/TransformExtension.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Camera.h"
#include "foundation/Log.h"

#include <vector>

namespace BaseFramework {

using engine::Transform;
using engine::Vector3;

// Works on its own copy of `v`, so the caller has to write the result back. An axis other than 0
// or 1 lands on z: Set({1, 2, 3}, 1, 9) gives {1, 9, 3}.
Vector3 TransformExtension::Set(Vector3 v, int axis, float value)
{
    (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
    return v;
}

Vector3 TransformExtension::GetAnchoredPosition(const Transform* t)
{
    // Casting a null pointer yields null, so a receiver that is gone and a transform without a
    // rect take the same exit below.
    auto* rect = dynamic_cast<const engine::RectTransform*>(ExtensionReceiver::Alive(t));
    if (!rect)
        return {};
    auto position = rect->GetAnchoredPosition();
    return { position.x, position.y, 0 };
}

void TransformExtension::DestroyChildren(Transform& t, float delay)
{
    for (int i = 0; i < t.GetChildCount(); ++i)
        engine::Object::Destroy(t.GetChild(i)->GetGameObject(), delay);
}

void TransformExtension::SetChildrenActive(Transform& t, bool active, bool recursive)
{
    // Collected first: activating a child may run code that changes this child list.
    std::vector<engine::Handle<Transform>> children;
    for (int i = 0; i < t.GetChildCount(); ++i)
        children.emplace_back(t.GetChild(i));
    for (auto& child : children) {
        // A child destroyed by an earlier SetActive leaves an empty handle here and is passed
        // over.
        if (!child)
            continue;
        child->GetGameObject()->SetActive(active);
        // Tested again because the SetActive just above may itself have destroyed this child.
        if (recursive && child)
            SetChildrenActive(*child, active, true);
    }
}

void TransformExtension::CopyFrom(Transform& t, Transform& source)
{
    // The parent comes first because the local values copied below are relative to it.
    t.SetParent(source.GetParent(), false);
    t.SetLocalPosition(source.GetLocalPosition());
    t.SetLocalEulerAngles(source.GetLocalEulerAngles());
    t.SetLocalScale(source.GetLocalScale());
}

Transform* TransformExtension::FindChild(const Transform* t, const std::function<bool(Transform*)>& predicate)
{
    auto* alive = ExtensionReceiver::Alive(t);
    if (!alive)
        return nullptr;
    for (int i = 0; i < alive->GetChildCount(); ++i) {
        Transform* child = alive->GetChild(i);
        if (!predicate || predicate(child))
            return child;
    }
    return nullptr;
}

Transform* TransformExtension::FindFirstActiveChild(const Transform* t)
{
    return FindChild(t, [](Transform* child) { return child->GetGameObject()->IsActiveSelf(); });
}

Transform* TransformExtension::FindFirstInactiveChild(const Transform* t)
{
    return FindChild(t, [](Transform* child) { return !child->GetGameObject()->IsActiveSelf(); });
}

std::string TransformExtension::GetPath(const Transform* t)
{
    auto* alive = ExtensionReceiver::Alive(t);
    return alive ? alive->GetGameObject()->GetPath() : std::string();
}

std::optional<engine::Rect> TransformExtension::GetWordRect(const Transform* t)
{
    auto* rect = dynamic_cast<const engine::RectTransform*>(ExtensionReceiver::Alive(t));
    if (!rect) {
        Log::E(typeid(TransformExtension), "[GetWordRect] transform is null");
        return std::nullopt;
    }
    // With size 100 x 50, scale 2 and world position (10, 20), the result is 200 wide and 100 high
    // with its corner at (-90, -30). Rotation plays no part, so the rectangle stays aligned to the
    // axes.
    Vector3 scale = rect->GetLossyScale();
    engine::Vector2 size = rect->GetSize();
    float width = size.x * scale.x;
    float height = size.y * scale.y;
    Vector3 centre = rect->GetPosition();
    return engine::Rect { centre.x - width * 0.5f, centre.y - height * 0.5f, width, height };
}

bool TransformExtension::IsPositionIn(const Transform* t, Vector3 position, bool worldSpace, float rectScale)
{
    auto rect = GetWordRect(t);
    if (!rect)
        return false;
    // Without a main camera the screen point is compared unconverted.
    if (!worldSpace)
        if (auto* camera = engine::ui::Camera::GetMain())
            position = camera->ScreenToWorldPoint(position);
    engine::Vector2 centre = rect->Center();
    // A width of 200 with `rectScale` 1.5 reaches 150 to each side of the centre; points exactly
    // on an edge count as inside.
    float halfWidth = rect->width * rectScale * 0.5f;
    float halfHeight = rect->height * rectScale * 0.5f;
    return position.x >= centre.x - halfWidth && position.x <= centre.x + halfWidth
        && position.y >= centre.y - halfHeight && position.y <= centre.y + halfHeight;
}

Vector3 TransformExtension::GetScaleWithParent(const Transform* t)
{
    auto* alive = ExtensionReceiver::Alive(t);
    if (!alive)
        return { 1, 1, 1 };
    Vector3 scale = alive->GetLocalScale();
    // Stops at the ancestor that has no parent, leaving its scale out. With scales root 2, middle
    // 3 and own 0.5 the result is 1.5, and a direct child of the root gets just its own scale.
    for (Transform* parent = alive->GetParent(); parent && parent->GetParent(); parent = parent->GetParent()) {
        Vector3 s = parent->GetLocalScale();
        scale = { scale.x * s.x, scale.y * s.y, scale.z * s.z };
    }
    return scale;
}

}
