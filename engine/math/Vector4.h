/*
 * Defines a four-float value type with componentwise arithmetic, much of it usable in constant
 * expressions. The compound operators change the vector in place, while the free operators build a
 * new one. Comparison goes through subtraction and SqrMagnitude, so it is tolerant rather than
 * exact.
 */
#pragma once

#include <iosfwd>
#include <string>

#include "engine/math/MathText.h"

namespace engine {

// A forward declaration is enough because Vector3 appears only in declarations here; the members
// that touch its fields are defined in the source file.
struct Vector3;

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    Vector4(const Vector3& v, float w_);
    // Explicit, so that a Vector3 does not silently become a Vector4.
    explicit Vector4(const Vector3& v);  // w = 0

    static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    float Magnitude() const;
    // Saves the square root where only lengths are compared. operator== tests it against 1e-10,
    // the square of 1e-5, so vectors count as equal when they lie less than about 1e-5 apart.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    Vector4 Normalized() const;  // zero for vectors shorter than 1e-5
    void Normalize();
    Vector3 XYZ() const;

    float& operator[](int index);  // throws std::out_of_range outside 0..3
    float operator[](int index) const;

    constexpr Vector4& operator+=(const Vector4& o) { x += o.x; y += o.y; z += o.z; w += o.w; return *this; }
    constexpr Vector4& operator-=(const Vector4& o) { x -= o.x; y -= o.y; z -= o.z; w -= o.w; return *this; }
    constexpr Vector4& operator*=(float s) { x *= s; y *= s; z *= s; w *= s; return *this; }
    // A zero `s` gives infinities or NaN under IEEE rules, which is why Normalize tests the length
    // before it divides.
    constexpr Vector4& operator/=(float s) { x /= s; y /= s; z /= s; w /= s; return *this; }

    static constexpr float Dot(const Vector4& a, const Vector4& b)
    {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b)
    {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static Vector4 Min(const Vector4& a, const Vector4& b);
    static Vector4 Max(const Vector4& a, const Vector4& b);
    static float Distance(const Vector4& a, const Vector4& b);
    static Vector4 Lerp(const Vector4& a, const Vector4& b, float t);  // t clamped to 0..1
    static Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t);
};

constexpr Vector4 operator+(const Vector4& a, const Vector4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
constexpr Vector4 operator-(const Vector4& a, const Vector4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
constexpr Vector4 operator-(const Vector4& v) { return {-v.x, -v.y, -v.z, -v.w}; }
constexpr Vector4 operator*(const Vector4& v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
constexpr Vector4 operator*(float s, const Vector4& v) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
constexpr Vector4 operator/(const Vector4& v, float s) { return {v.x / s, v.y / s, v.z / s, v.w / s}; }
// Equal when the squared length of the difference is below 1e-10.
constexpr bool operator==(const Vector4& a, const Vector4& b) { return (a - b).SqrMagnitude() < 1e-10f; }

std::string ToString(const Vector4& v);
std::ostream& operator<<(std::ostream& os, const Vector4& v);

}  // namespace engine

// Stands outside the engine namespace because a template can only be specialised from a namespace
// that encloses it.
template <>
struct fmt::formatter<engine::Vector4> : engine::detail::ToStringFormatter<engine::Vector4> {};
