#pragma once

#include <iosfwd>
#include <string>

#include "engine/math/MathText.h"
#include "engine/math/Mathf.h"

namespace engine {

struct Vector2;

// World frame: left-handed, y up, z forward; Cross(Up(), Forward()) == Right().
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    explicit Vector3(const Vector2& v);  // z = 0

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vector3 PositiveInfinity() { return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity}; }
    static constexpr Vector3 NegativeInfinity()
    {
        return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    }

    float Magnitude() const;
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 Normalized() const;  // zero for vectors shorter than 1e-5
    void Normalize();

    float& operator[](int index);  // throws std::out_of_range outside 0..2
    float operator[](int index) const;

    constexpr Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }

    static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b)
    {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Min(const Vector3& a, const Vector3& b);
    static Vector3 Max(const Vector3& a, const Vector3& b);
    static float Distance(const Vector3& a, const Vector3& b);

    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);  // t clamped to 0..1
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
    // Direction turns on the great circle, length changes linearly. t clamped to 0..1.
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
    static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
    // Turns current towards target by at most maxRadiansDelta (negative turns away, up to the opposite
    // direction) and moves its length by at most maxMagnitudeDelta.
    static Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                                 float maxMagnitudeDelta);
    // Same spring as Mathf::SmoothDamp; maxSpeed limits the length of the step towards target.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                              float smoothTime, float deltaTime, float maxSpeed = Mathf::Infinity);

    static float Angle(const Vector3& from, const Vector3& to);  // degrees, 0..180
    // Signed like Quaternion::AngleAxis(angle, axis): Forward to Right about Up is +90.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);

    static Vector3 Project(const Vector3& v, const Vector3& onNormal);
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
    static Vector3 Reflect(const Vector3& inDirection, const Vector3& inNormal);
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
    // Normalises normal and makes tangent (and binormal) unit length and perpendicular to the ones before.
    static void OrthoNormalize(Vector3& normal, Vector3& tangent);
    static void OrthoNormalize(Vector3& normal, Vector3& tangent, Vector3& binormal);
};

constexpr Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(const Vector3& v) { return {-v.x, -v.y, -v.z}; }
constexpr Vector3 operator*(const Vector3& v, float s) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vector3 operator*(float s, const Vector3& v) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vector3 operator/(const Vector3& v, float s) { return {v.x / s, v.y / s, v.z / s}; }
// Equal when the squared length of the difference is below 1e-10.
constexpr bool operator==(const Vector3& a, const Vector3& b) { return (a - b).SqrMagnitude() < 1e-10f; }

std::string ToString(const Vector3& v);
std::ostream& operator<<(std::ostream& os, const Vector3& v);

}  // namespace engine

template <>
struct fmt::formatter<engine::Vector3> : engine::detail::ToStringFormatter<engine::Vector3> {};
