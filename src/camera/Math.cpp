/*
 * Converts between directions and a pair of angles, and flattens or levels orientations.
 * ToCartesian undoes ToSpherical except for the length, which the angles do not carry.
 */
#include "src/camera/Math.h"

#include <cmath>
#include <utility>

namespace Game::Character::Utils {

void Math::ToSpherical(const engine::Vector3& dir, float& rotX, float& rotZ)
{
    rotX = std::atan2(dir.x, dir.z);
    // Measured against the horizontal length, so the elevation stays within a quarter turn either
    // way.
    rotZ = std::atan2(dir.y, std::sqrt(dir.x * dir.x + dir.z * dir.z));
}

void Math::ToCartesian(float rotX, float rotZ, engine::Vector3& dir)
{
    dir = {std::cos(rotZ) * std::sin(rotX), std::sin(rotZ), std::cos(rotZ) * std::cos(rotX)};
}

engine::Vector3 Math::VectorXZ(const engine::Vector3& v) { return engine::Vector3(v.x, 0.0f, v.z).Normalized(); }

void Math::CorrectRotationUp(engine::Quaternion& rot)
{
    rot = engine::Quaternion::LookRotation(rot * engine::Vector3::Forward(), engine::Vector3::Up());
}

void Math::Swap(float& a, float& b) { std::swap(a, b); }

} // namespace Game::Character::Utils
