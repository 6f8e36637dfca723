#pragma once

#include <iosfwd>
#include <string>

#include "engine/math/MathText.h"
#include "engine/math/Vector3.h"

namespace engine {

// Unit quaternion rotation. a * b applies b first, then a; q * v rotates v.
// A positive angle about +y turns +z towards +x; a positive angle about +x turns +z towards -y (nose down).
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;  // default-constructed quaternions are the identity

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Degrees. Rotates about z first, then x, then y: Euler(x, y, z) == AngleAxis(y, Up) * AngleAxis(x, Right)
    // * AngleAxis(z, Forward).
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& degrees);
    // Angles that Euler() turns back into this rotation, each in 0..360. Pitch looking up reads above 180.
    Vector3 EulerAngles() const;

    static Quaternion AngleAxis(float degrees, const Vector3& axis);  // identity for a zero axis
    void ToAngleAxis(float& degrees, Vector3& axis) const;            // degrees in 0..360

    // Rotation whose forward is along forward and whose up is as close to up as possible. Identity for a zero
    // forward; when forward is parallel to up, the shortest turn from Forward() is used.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::Up());
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped to 0..1
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);  // normalised, t clamped
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

    static float Angle(const Quaternion& a, const Quaternion& b);  // degrees, 0..180
    static Quaternion Inverse(const Quaternion& q);
    static constexpr float Dot(const Quaternion& a, const Quaternion& b)
    {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static Quaternion Normalize(const Quaternion& q);  // identity for a zero quaternion
    Quaternion Normalized() const;
};

// Hamilton product: (a * b) * v == a * (b * v).
constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b)
{
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

constexpr Vector3 operator*(const Quaternion& q, const Vector3& v)
{
    const Vector3 axis(q.x, q.y, q.z);
    const Vector3 t = 2.0f * Vector3::Cross(axis, v);
    return v + q.w * t + Vector3::Cross(axis, t);
}

// Same rotation (q and -q included) within a tiny tolerance.
bool operator==(const Quaternion& a, const Quaternion& b);

std::string ToString(const Quaternion& q);  // "(x, y, z, w)"
std::ostream& operator<<(std::ostream& os, const Quaternion& q);

}  // namespace engine

template <>
struct fmt::formatter<engine::Quaternion> : engine::detail::ToStringFormatter<engine::Quaternion> {};
