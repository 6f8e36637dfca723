#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Game::Character::Utils {

// Angle helpers of the camera modes. Angles are radians: rotX from world forward toward world right
// (atan2(x, z)), rotZ the elevation, positive upwards.
class Math {
public:
    // `dir` need not be normalised.
    static void ToSpherical(const engine::Vector3& dir, float& rotX, float& rotZ);
    // A unit vector.
    static void ToCartesian(float rotX, float rotZ, engine::Vector3& dir);
    // (v.x, 0, v.z) normalised; zero when v is vertical.
    static engine::Vector3 VectorXZ(const engine::Vector3& v);
    // Removes roll: the rotation that looks the same way with world up.
    static void CorrectRotationUp(engine::Quaternion& rot);
    static void Swap(float& a, float& b);
};

} // namespace Game::Character::Utils
