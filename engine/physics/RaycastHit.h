#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// One hit of a ray or shape cast. The collider pointer is valid within the current frame only.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;

    // The body the collider belongs to (its own or a parent's), or null for a static collider.
    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

} // namespace engine
