#pragma once

#include "engine/math/Vector3.h"

#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class GameObject;

struct ContactPoint {
    Vector3 point;
    // Points from the other collider towards the receiving one (out of the other's surface).
    Vector3 normal;
    float separation = 0.0f; // negative while penetrating
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// A contact between two solid colliders, as seen by the receiver of the callback. Valid during the callback.
//
// relativeVelocity is the other body's velocity minus the receiver's, taken before the step resolved the contact
// (static colliders count as still). With the contact normal pointing towards the receiver, a positive
// Dot(relativeVelocity, normal) is the closing speed of an impact.
// impulse is the total impulse the solver applied to the receiver in this step.
struct Collision {
    Collider* collider = nullptr; // the other collider
    Rigidbody* rigidbody = nullptr; // the other body, or null when it is static
    Vector3 relativeVelocity;
    Vector3 impulse;
    std::vector<ContactPoint> contacts;

    GameObject& gameObject() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
};

} // namespace engine
