/*
 * Defines a 2D float vector as a plain value type, with simple arithmetic inline and constexpr and
 * the heavier operations defined out of line. Static functions take their operands by const
 * reference and return new values; Normalize, the compound operators and SmoothDamp's velocity
 * argument are what change in place. Equality is approximate, which affects any code that compares
 * vectors.
 */
#pragma once

#include <iosfwd>
#include <string>

#include "engine/math/MathText.h"
#include "engine/math/Mathf.h"

namespace engine {

// A declaration is enough because this header only refers to Vector3 by reference, which keeps the
// two vector headers from including each other.
struct Vector3;

// Because == has a tolerance, two vectors can each equal a third and still differ from each other.
// Compare x and y directly where an exact match matters.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Explicit, so a 3D value cannot lose its z through a silent conversion.
    explicit Vector2(const Vector3& v);  // drops z

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    float Magnitude() const;
    // Cheaper than Magnitude() when only comparing lengths; compare it with the square of the
    // limit.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    Vector2 Normalized() const;  // zero for vectors shorter than 1e-5
    void Normalize();

    // Returns a reference so that an element can be assigned by index.
    float& operator[](int index);  // throws std::out_of_range outside 0..1
    float operator[](int index) const;

    constexpr Vector2& operator+=(const Vector2& o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(const Vector2& o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Does not check s: dividing by zero yields infinities or NaN. Normalize tests the length
    // before using it.
    constexpr Vector2& operator/=(float s) { x /= s; y /= s; return *this; }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    // Multiplies component by component, unlike Dot, which sums the products into one number.
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Min(const Vector2& a, const Vector2& b);
    static Vector2 Max(const Vector2& a, const Vector2& b);
    static float Distance(const Vector2& a, const Vector2& b);
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);  // t clamped to 0..1
    // t outside 0..1 extrapolates: from (0, 0) to (2, 0), t = 1.5 gives (3, 0).
    static Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t);
    // Returns target itself once it is within reach, so repeated calls with a positive step can
    // finish on it exactly. A negative delta moves away.
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
    // Same spring as Mathf::SmoothDamp; maxSpeed limits the length of the step towards target.
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                              float smoothTime, float deltaTime, float maxSpeed = Mathf::Infinity);
    // Returns 0 when either vector is zero, so 0 does not prove that the two are aligned.
    static float Angle(const Vector2& from, const Vector2& to);        // degrees, 0..180
    static float SignedAngle(const Vector2& from, const Vector2& to);  // positive counter-clockwise
    // (1, 0) becomes (0, 1); the length is unchanged.
    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }  // turned 90 ccw
    // inNormal is not normalised here, so any other length distorts the result.
    static Vector2 Reflect(const Vector2& inDirection, const Vector2& inNormal);
    // Shortens v to maxLength but never lengthens it.
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
};

constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(const Vector2& v) { return {-v.x, -v.y}; }
constexpr Vector2 operator*(const Vector2& v, float s) { return {v.x * s, v.y * s}; }
constexpr Vector2 operator*(float s, const Vector2& v) { return {v.x * s, v.y * s}; }
constexpr Vector2 operator/(const Vector2& v, float s) { return {v.x / s, v.y / s}; }
// Equal when the squared length of the difference is below 1e-10.
constexpr bool operator==(const Vector2& a, const Vector2& b) { return (a - b).SqrMagnitude() < 1e-10f; }

std::string ToString(const Vector2& v);
// Writes the same text as ToString.
std::ostream& operator<<(std::ostream& os, const Vector2& v);

}  // namespace engine

// Placed after engine closes because a specialisation of fmt's template cannot be declared inside
// an unrelated namespace.
template <>
struct fmt::formatter<engine::Vector2> : engine::detail::ToStringFormatter<engine::Vector2> {};
