#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// Half-line from origin. The constructor normalises direction; code that assigns direction directly must
// assign a unit vector, since distances along the ray (GetPoint, hit distances) assume one.
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::Forward();

    Ray() = default;
    Ray(const Vector3& origin_, const Vector3& direction_);

    Vector3 GetPoint(float distance) const;
};

}  // namespace engine
