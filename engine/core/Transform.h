#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

// Position, rotation and scale of an object relative to its parent. The UI is 2-D: the world
// transform uses the z rotation only; x and y angles are kept for callers that read them back.
class Transform : public Component {
public:
    Transform() = default;

    virtual Vector3 GetLocalPosition() const { return _localPosition; }
    virtual void SetLocalPosition(Vector3 position);
    Vector3 GetLocalEulerAngles() const { return _localEuler; }
    void SetLocalEulerAngles(Vector3 degrees);
    Vector3 GetLocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale);

    Vector3 GetPosition() const;            // world
    void SetPosition(Vector3 world);
    Vector3 GetEulerAngles() const;         // world, z summed up the chain
    void SetEulerAngles(Vector3 degrees);
    Vector3 GetLossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformVector(Vector3 local) const;
    Vector3 InverseTransformVector(Vector3 world) const;

    // Hierarchy, forwarded to the object.
    Transform* GetParent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int GetChildCount() const;
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    Transform* GetRoot() const;

    const Matrix2D& GetLocalToWorld() const;
    Matrix2D GetWorldToLocal() const { return GetLocalToWorld().Inverse(); }

    // Bumped by any change to any transform; cached world matrices compare against it.
    static uint64_t Version();

protected:
    static void Touch();
    virtual Matrix2D LocalMatrix() const;

    Vector3 _localPosition {};
    Vector3 _localEuler {};
    Vector3 _localScale {1, 1, 1};

private:
    mutable Matrix2D _worldCache;
    mutable uint64_t _worldVersion = 0;
};

}
