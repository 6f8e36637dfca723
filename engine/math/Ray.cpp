/*
 * Normalises the direction once at construction so GetPoint can multiply it by a distance.
 */
#include "engine/math/Ray.h"

namespace engine {

// A direction shorter than 1e-5 becomes zero, and GetPoint then returns origin.
Ray::Ray(const Vector3& origin_, const Vector3& direction_) : origin(origin_), direction(direction_.Normalized()) {}

Vector3 Ray::GetPoint(float distance) const
{
    return origin + direction * distance;
}

}  // namespace engine
