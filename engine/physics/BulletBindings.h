#pragma once

// Internal to the physics module: the Bullet objects behind colliders and bodies. Never included by headers
// that game code sees.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// Both sides use (x, y, z, w) with the same Hamilton product, so rotations carry over component by component.
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

namespace detail {

// What the simulation knows about one of its collision objects (its user pointer).
struct ObjectInfo {
    Collider* collider = nullptr; // the only collider of this object; null for a body's compound
    Rigidbody* body = nullptr;    // the body it moves with
    int layer = 0;
    bool trigger = false;
    bool dynamic = false; // a simulated, non-kinematic body
};

struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::One();
    bool operator==(const Pose&) const = default;
};

struct ColliderBinding {
    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btCollisionShape> shape; // user pointer: the Collider
    // Own collision object: colliders without a body, and triggers (which never join a body's compound).
    std::unique_ptr<btCollisionObject> object;
    ObjectInfo info;
    Rigidbody* body = nullptr; // part of this body's compound
    Pose pushed;               // the pose last given to the simulation
    Vector3 shapeScale = Vector3::One();
};

struct BodyBinding {
    btCompoundShape compound{false};
    std::unique_ptr<btRigidBody> body;
    std::vector<Collider*> colliders;
    ObjectInfo info;
    Vector3 centerOfMass; // local, in the transform's frame
    Pose written;         // the transform pose after the last write-back
    Vector3 velocityBefore; // at the start of the last step, for contact reports
    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    Vector3 movePosition;
    Quaternion moveRotation;
};

} // namespace detail
} // namespace engine
