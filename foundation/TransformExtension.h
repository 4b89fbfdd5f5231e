#pragma once
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "foundation/ExtensionReceiver.h"

#include <functional>
#include <optional>
#include <string>

namespace BaseFramework {

// Chainable helpers on transforms: each changes a live receiver and returns it as given.
// Rotations are Euler angles in degrees, as the engine keeps them.
class TransformExtension {
public:
    using Vector3 = engine::Vector3;

    template <ReceiverOf<engine::Transform> R> static R LocalPosition(R t, Vector3 v)
    {
        return With(t, [&](engine::Transform& a) { a.SetLocalPosition(v); });
    }
    template <ReceiverOf<engine::Transform> R> static R LocalPositionX(R t, float x)
    {
        return With(t, [&](engine::Transform& a) { a.SetLocalPosition(Set(a.GetLocalPosition(), 0, x)); });
    }
    template <ReceiverOf<engine::Transform> R> static R LocalPositionY(R t, float y)
    {
        return With(t, [&](engine::Transform& a) { a.SetLocalPosition(Set(a.GetLocalPosition(), 1, y)); });
    }
    template <ReceiverOf<engine::Transform> R> static R LocalPositionZ(R t, float z)
    {
        return With(t, [&](engine::Transform& a) { a.SetLocalPosition(Set(a.GetLocalPosition(), 2, z)); });
    }
    template <ReceiverOf<engine::Transform> R> static R LocalPositionReset(R t) { return LocalPosition(t, {}); }

    template <ReceiverOf<engine::Transform> R> static R Position(R t, Vector3 v)
    {
        return With(t, [&](engine::Transform& a) { a.SetPosition(v); });
    }
    template <ReceiverOf<engine::Transform> R> static R PositionX(R t, float x)
    {
        return With(t, [&](engine::Transform& a) { a.SetPosition(Set(a.GetPosition(), 0, x)); });
    }
    template <ReceiverOf<engine::Transform> R> static R PositionY(R t, float y)
    {
        return With(t, [&](engine::Transform& a) { a.SetPosition(Set(a.GetPosition(), 1, y)); });
    }
    template <ReceiverOf<engine::Transform> R> static R PositionZ(R t, float z)
    {
        return With(t, [&](engine::Transform& a) { a.SetPosition(Set(a.GetPosition(), 2, z)); });
    }
    template <ReceiverOf<engine::Transform> R> static R PositionReset(R t) { return Position(t, {}); }

    template <ReceiverOf<engine::Transform> R> static R LocalScale(R t, Vector3 v)
    {
        return With(t, [&](engine::Transform& a) { a.SetLocalScale(v); });
    }
    template <ReceiverOf<engine::Transform> R> static R LocalScale(R t, float value)
    {
        return LocalScale(t, Vector3 { value, value, value });
    }
    template <ReceiverOf<engine::Transform> R> static R LocalScaleX(R t, float x)
    {
        return With(t, [&](engine::Transform& a) { a.SetLocalScale(Set(a.GetLocalScale(), 0, x)); });
    }
    template <ReceiverOf<engine::Transform> R> static R LocalScaleY(R t, float y)
    {
        return With(t, [&](engine::Transform& a) { a.SetLocalScale(Set(a.GetLocalScale(), 1, y)); });
    }
    template <ReceiverOf<engine::Transform> R> static R LocalScaleZ(R t, float z)
    {
        return With(t, [&](engine::Transform& a) { a.SetLocalScale(Set(a.GetLocalScale(), 2, z)); });
    }
    template <ReceiverOf<engine::Transform> R> static R LocalScaleReset(R t) { return LocalScale(t, 1.0f); }

    template <ReceiverOf<engine::Transform> R> static R LocalEulerAngles(R t, Vector3 degrees)
    {
        return With(t, [&](engine::Transform& a) { a.SetLocalEulerAngles(degrees); });
    }
    template <ReceiverOf<engine::Transform> R> static R LocalEulerAnglesReset(R t) { return LocalEulerAngles(t, {}); }
    template <ReceiverOf<engine::Transform> R> static R LocalRotationReset(R t) { return LocalEulerAngles(t, {}); }
    template <ReceiverOf<engine::Transform> R> static R RotationReset(R t)
    {
        return With(t, [&](engine::Transform& a) { a.SetEulerAngles({}); });
    }

    // Current values; zero (one for scales) for a receiver that is gone.
    template <ReceiverOf<engine::Transform> R> static Vector3 GetLocalPosition(const R& t)
    {
        return Read(t, &engine::Transform::GetLocalPosition, {});
    }
    template <ReceiverOf<engine::Transform> R> static Vector3 GetPosition(const R& t)
    {
        return Read(t, &engine::Transform::GetPosition, {});
    }
    template <ReceiverOf<engine::Transform> R> static Vector3 GetLocalScale(const R& t)
    {
        return Read(t, &engine::Transform::GetLocalScale, { 1, 1, 1 });
    }
    template <ReceiverOf<engine::Transform> R> static Vector3 GetLossyScale(const R& t)
    {
        return Read(t, &engine::Transform::GetLossyScale, { 1, 1, 1 });
    }
    template <ReceiverOf<engine::Transform> R> static Vector3 GetLocalEulerAngles(const R& t)
    {
        return Read(t, &engine::Transform::GetLocalEulerAngles, {});
    }
    template <ReceiverOf<engine::Transform> R> static Vector3 GetEulerAngles(const R& t)
    {
        return Read(t, &engine::Transform::GetEulerAngles, {});
    }

    // The anchored position of a rect transform with z 0; zero for anything else.
    static Vector3 GetAnchoredPosition(const engine::Transform* t);
    template <ReceiverOf<engine::Transform> R> static R AnchoredPosition(R t, Vector3 v)
    {
        return With(t, [&](engine::Transform& a) {
            if (auto* rect = dynamic_cast<engine::RectTransform*>(&a))
                rect->SetAnchoredPosition({ v.x, v.y });
        });
    }

    // Local position zero, rotation none, scale one.
    template <ReceiverOf<engine::Transform> R> static R Reset(R t)
    {
        return With(t, [&](engine::Transform& a) {
            a.SetLocalPosition({});
            a.SetLocalEulerAngles({});
            a.SetLocalScale({ 1, 1, 1 });
        });
    }
    // Null `parent` makes it a root.
    template <ReceiverOf<engine::Transform> R>
    static R Parent(R t, engine::Transform* parent, bool worldPositionStays = true)
    {
        return With(
            t, [&](engine::Transform& a) { a.SetParent(ExtensionReceiver::Alive(parent), worldPositionStays); });
    }
    template <ReceiverOf<engine::Transform> R> static R LastSibling(R t)
    {
        return With(t, [](engine::Transform& a) { a.SetAsLastSibling(); });
    }
    template <ReceiverOf<engine::Transform> R> static R FirstSibling(R t)
    {
        return With(t, [](engine::Transform& a) { a.SetAsFirstSibling(); });
    }
    template <ReceiverOf<engine::Transform> R> static R SiblingIndex(R t, int index)
    {
        return With(t, [&](engine::Transform& a) { a.SetSiblingIndex(index); });
    }
    // Only rect transforms have a size; others are returned unchanged.
    template <ReceiverOf<engine::Transform> R> static R SetSizeDelta(R t, engine::Vector2 size)
    {
        return With(t, [&](engine::Transform& a) {
            if (auto* rect = dynamic_cast<engine::RectTransform*>(&a))
                rect->SetSizeDelta(size);
        });
    }
    template <ReceiverOf<engine::Transform> R> static R SetSizeDeltaHeightAdd(R t, float height)
    {
        return With(t, [&](engine::Transform& a) {
            if (auto* rect = dynamic_cast<engine::RectTransform*>(&a))
                rect->SetSizeDelta(rect->GetSizeDelta() + engine::Vector2 { 0, height });
        });
    }
    template <ReceiverOf<engine::Transform> R> static R DestroyAllChildren(R t, float delay = 0)
    {
        return With(t, [&](engine::Transform& a) { DestroyChildren(a, delay); });
    }
    template <ReceiverOf<engine::Transform> R> static R SetActiveAllChildren(R t, bool active, bool recursive = false)
    {
        return With(t, [&](engine::Transform& a) { SetChildrenActive(a, active, recursive); });
    }
    // Takes the target's parent, local position, rotation and scale.
    template <ReceiverOf<engine::Transform> R> static R CopyInfo(R t, engine::Transform* target)
    {
        return With(t, [&](engine::Transform& a) {
            if (auto* source = ExtensionReceiver::Alive(target))
                CopyFrom(a, *source);
        });
    }

    // The first direct child in order for which `predicate` holds (any child for a null one);
    // null when there is none or the receiver is gone.
    static engine::Transform* FindChild(
        const engine::Transform* t, const std::function<bool(engine::Transform*)>& predicate);
    static engine::Transform* FindFirstActiveChild(const engine::Transform* t);
    static engine::Transform* FindFirstInactiveChild(const engine::Transform* t);
    // The same over the children's T components; children without one are skipped.
    template <typename T> static T* FindChild(const engine::Transform* t, const std::function<bool(T*)>& predicate)
    {
        T* found = nullptr;
        FindChild(t, [&](engine::Transform* child) {
            auto* component = child->GetComponent<T>();
            if (component && (!predicate || predicate(component)))
                found = component;
            return found != nullptr;
        });
        return found;
    }
    template <typename T> static T* FindFirstActiveChild(const engine::Transform* t)
    {
        return FindChild<T>(t, [](T* c) { return c->GetGameObject()->IsActiveSelf(); });
    }
    template <typename T> static T* FindFirstInactiveChild(const engine::Transform* t)
    {
        return FindChild<T>(t, [](T* c) { return !c->GetGameObject()->IsActiveSelf(); });
    }

    // "Root/Child/Grandchild"; empty for a receiver that is gone.
    static std::string GetPath(const engine::Transform* t);
    // A rect transform's rectangle in world space: its size times its lossy scale, centred on
    // its world position. Empty, with an error line, for anything that is not a rect transform.
    static std::optional<engine::Rect> GetWordRect(const engine::Transform* t);
    // Whether a point lies in GetWordRect scaled by `rectScale` about its centre. A screen point
    // (`worldSpace` false) goes through the main camera first, when there is one.
    static bool IsPositionIn(const engine::Transform* t, Vector3 position, bool worldSpace, float rectScale = 1);
    // The local scale times the local scales of every ancestor but the root.
    static Vector3 GetScaleWithParent(const engine::Transform* t);

private:
    template <typename R, typename F> static R With(R t, F&& change)
    {
        if (engine::Transform* alive = ExtensionReceiver::Alive(t))
            change(*alive);
        return t;
    }
    template <typename R>
    static Vector3 Read(const R& t, Vector3 (engine::Transform::*getter)() const, Vector3 fallback)
    {
        engine::Transform* alive = ExtensionReceiver::Alive(t);
        return alive ? (alive->*getter)() : fallback;
    }
    static Vector3 Set(Vector3 v, int axis, float value);
    static void DestroyChildren(engine::Transform& t, float delay);
    static void SetChildrenActive(engine::Transform& t, bool active, bool recursive);
    static void CopyFrom(engine::Transform& t, engine::Transform& source);
};

}
