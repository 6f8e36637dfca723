#pragma once

// Internal to the physics module: the Bullet objects behind colliders and bodies. Never included by headers
// that game code sees.

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Collider;
class GameObject;
class Joint;
class Rigidbody;

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// Both sides use (x, y, z, w) with the same Hamilton product, so rotations carry over component by component.
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

namespace detail {

class Simulation;

template <typename T>
void EraseValue(std::vector<T*>& list, T* value)
{
    if (auto it = std::find(list.begin(), list.end(), value); it != list.end())
        list.erase(it);
}

// A fresh T made in `storage` (a T left over, or null for a new one): Bullet objects are remade in place rather
// than allocated again.
template <typename T, typename Base, typename... Args>
std::unique_ptr<Base> MadeIn(std::unique_ptr<Base> storage, const Args&... args)
{
    if (!storage)
        return std::make_unique<T>(args...);
    Base* place = storage.release();
    place->~Base();
    return std::unique_ptr<Base>(::new (static_cast<void*>(place)) T(args...));
}

inline std::uint32_t LayerBit(int layer) { return 1u << (layer & 31); }

// What the simulation knows about one of its collision objects (its user pointer).
struct ObjectInfo {
    Collider* collider = nullptr; // the only collider of this object; null for a body's compound
    Rigidbody* body = nullptr;    // the body it moves with
    int layer = 0;        // of the collider's object (of the body's for a body), kept up to date
    bool trigger = false;
    bool dynamic = false; // a simulated, non-kinematic body
    bool own = false;     // a collider's own object: `collider` is all it holds, with `layer` its layer
    int excludeLayers = 0; // of `collider`: the layers it never pairs with
    // Of all it holds, a bit each: its own layer and its colliders' objects' layers as the object was last built
    // or put in the world (a collider below a body that changes layer by itself is seen at the next).
    std::uint32_t layers = 0;
};

struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::One();
    bool operator==(const Pose&) const = default;
};

// A collider with an object of its own watches its transform, so a step pushes only the colliders that moved.
struct ColliderBinding final : TransformListener {
    // A spare, made ahead for a collider to come.
    explicit ColliderBinding(Simulation& simulation) : simulation(simulation) {}
    ColliderBinding(Simulation& simulation, Collider& collider) : simulation(simulation), collider(&collider) {}
    void OnTransformChanged() override;
    void OnLayerChanged() override;

    // What a transform write reads (the flag, then where to queue) shares the vptr's cache line: every moved
    // object calls its listeners, and the rest of the binding is read only in the push.
    Simulation& simulation;
    Collider* collider = nullptr; // none in a spare
    bool queued = false; // in the list of colliders to push before the next step
    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btCollisionShape> shape; // user pointer: the Collider
    // Own collision object: colliders without a body, and triggers (which never join a body's compound).
    std::unique_ptr<btCollisionObject> object;
    std::size_t ownIndex = 0; // in the simulation's list of own objects
    bool inserted = false;    // the object is in the Bullet world (it waits until the next push or query)
    std::size_t waitingIndex = 0; // in the simulation's list of objects waiting, while not inserted
    ObjectInfo info;
    Rigidbody* body = nullptr; // part of this body's compound
    Pose pushed;               // the pose last given to the simulation
    Vector3 shapeScale = Vector3::One();
    bool awake = false;  // a static object woken for one step because it was moved
    // The contact tracker's slot of the latest pair it is in, the rest chained through the slots; none: ~0.
    std::uint32_t firstPair = ~0u;
};

// A body watches its transform, so a step looks only at bodies moved by hand.
struct BodyBinding final : TransformListener {
    static constexpr std::size_t PartsRoom = 16; // of each list of its colliders and of its joints

    // A spare, made ahead for a body to come, with room in its lists.
    explicit BodyBinding(Simulation& simulation);
    BodyBinding(Simulation& simulation, Rigidbody& rigidbody) : simulation(simulation), rigidbody(&rigidbody) {}
    void OnTransformChanged() override { Queue(); }
    void OnLayerChanged() override;
    // Looks at the body in the next push (moved by hand, or MovePosition / MoveRotation).
    void Queue();
    // The velocity at the start of the current step (a body asleep then was still).
    Vector3 VelocityBefore() const;

    // As for a collider: what a transform write reads first, beside the vptr (the compound is hundreds of bytes).
    Simulation& simulation;
    Rigidbody* rigidbody = nullptr; // none in a spare
    bool queued = false;
    btCompoundShape compound{false};
    std::unique_ptr<btRigidBody> body;
    std::vector<Collider*> colliders;
    std::vector<Collider*> ownParts; // colliders below it with objects of their own (triggers, meshes)
    std::vector<Joint*> joints;      // built on it, from either side
    int depth = 0;                   // bodies above it: it is written back after them
    int wheelCount = 0;              // wheel colliders on it, sharing its weight
    std::size_t index = 0;           // in the simulation's list of bodies
    ObjectInfo info;
    Vector3 centerOfMass; // local, in the transform's frame
    Pose written;         // the transform pose after the last write-back
    Pose previous;        // interpolated: the pose the last step started from
    Pose shown;           // interpolated: the blended pose its transform shows, while `showing`
    bool showing = false;
    bool interpolated = false; // listed among the simulation's interpolated bodies
    Vector3 velocityBefore; // at the start of step `velocityStep`, for contact reports
    std::uint64_t velocityStep = 0;
    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    Vector3 movePosition;
    Quaternion moveRotation;
};

// The Bullet constraint behind a joint, remade whenever either body is rebuilt; the joint's frame in the
// connected body's transform (or the world) is kept from the first build, so a remade joint holds the same pose.
struct JointBinding {
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    btJointFeedback feedback;
    Rigidbody* own = nullptr;       // the bodies it is built on, while built
    Rigidbody* connected = nullptr;
    bool framed = false;
    Vector3 connectedPosition;      // the joint's origin and axes in the connected transform's frame
    Quaternion connectedRotation;
    std::size_t index = 0; // in the simulation's list of joints
    bool pending = true;   // waits to be built at the next push
};

} // namespace detail
} // namespace engine
