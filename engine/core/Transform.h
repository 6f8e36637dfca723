#pragma once

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Told when a transform's world pose may have changed (it, or one above it, moved or changed parent), once
// between two reads of the pose, so whoever caches something derived from it (bounds, a grid cell) redoes
// that only for what moved. It must read the pose when it redoes its work, or it hears of no further change.
class TransformListener {
public:
    virtual void OnTransformChanged() = 0;
    // The object's layer changed (whoever filters by layer redoes that at once).
    virtual void OnLayerChanged() {}

protected:
    ~TransformListener() = default;
};

// Position, rotation and scale of a game object, local to its parent, and its place in the hierarchy.
// Every game object has exactly one, made with the object; world values are cached and recomputed lazily.
class Transform final : public Component {
public:
    Vector3 Position() const;
    void SetPosition(const Vector3& value);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& value);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 LossyScale() const;
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    const Vector3& LocalPosition() const { return localPosition; }
    void SetLocalPosition(const Vector3& value);
    const Quaternion& LocalRotation() const { return localRotation; }
    void SetLocalRotation(const Quaternion& value);
    Vector3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    const Vector3& LocalScale() const { return localScale; }
    void SetLocalScale(const Vector3& value);

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    void SetForward(const Vector3& direction) { SetRotation(Quaternion::LookRotation(direction)); }

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const { return Quaternion::Inverse(Rotation()) * world; }
    Vector3 TransformVector(const Vector3& local) const;
    Vector3 InverseTransformVector(const Vector3& world) const;
    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;

    enum class Space { Self, World };
    void Translate(const Vector3& offset, Space space = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::Up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::Up()) { LookAt(target.Position(), worldUp); }

    // Hierarchy. A null parent makes the object a root of its scene.
    Transform* Parent() const { return parent; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform& Root();
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children; }
    // Room for `count` children, so a parent whose children come and go (a pool's root) stops growing its list.
    void ReserveChildren(std::size_t count) { children.reserve(count); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;
    void DetachChildren();
    // Finds a descendant by a path of child names separated by "/" ("metarig/hips"); null when absent.
    Transform* Find(const std::string& path) const;

    bool HasChanged() const { return changed; }
    void SetHasChanged(bool value) { changed = value; }

    // Changes whenever any transform changes parent or place among its siblings, so a cache of some part of
    // the hierarchy's order (the UI's drawing order) knows when to look again.
    static std::uint64_t HierarchyVersion() { return hierarchyVersion; }

    // A listener stays until removed; remove it before it goes. Listeners hear in the order they were added.
    void AddListener(TransformListener& listener);
    void RemoveListener(TransformListener& listener);

private:
    friend class GameObject;
    friend class Runtime;
    void MarkDirty();
    void LayerChanged() const;
    void UpdateWorld() const;
    void AttachTo(Transform* newParent, int index);

    // What a walk over the hierarchy reads (activation, marking poses dirty) comes first.
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    // Most transforms have one listener at most (a renderer or a collider): the first is kept here, so adding
    // and removing it touches no other memory.
    TransformListener* firstListener = nullptr;
    std::vector<TransformListener*> moreListeners;
    bool changed = true;
    mutable bool dirty = true;
    Vector3 localPosition = Vector3::Zero();
    Quaternion localRotation = Quaternion::Identity();
    Vector3 localScale = Vector3::One();
    static inline std::uint64_t hierarchyVersion = 0;

    mutable Vector3 worldPosition;
    mutable Quaternion worldRotation;
    mutable Vector3 worldScale;
};

} // namespace engine
