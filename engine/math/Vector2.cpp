/*
 * Implements the 2D vector operations that need a square root, trigonometry, Mathf or text
 * formatting. The clamped and by-value forms delegate to one core version, such as Lerp to
 * LerpUnclamped and Normalized to Normalize. SmoothDamp borrows the 3D version. Degenerate input
 * such as a zero-length vector gets a defined result instead of a division by zero.
 */
#include "engine/math/Vector2.h"

#include <cmath>
#include <ostream>
#include <stdexcept>

#include "engine/math/Vector3.h"

namespace engine {

Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

float Vector2::Magnitude() const
{
    return std::sqrt(SqrMagnitude());
}

Vector2 Vector2::Normalized() const
{
    Vector2 copy = *this;
    copy.Normalize();
    return copy;
}

void Vector2::Normalize()
{
    const float length = Magnitude();
    // Dividing by a tiny length would magnify rounding noise into an arbitrary direction, so such
    // vectors become zero.
    if (length > 1e-5f) {
        *this /= length;
    } else {
        *this = Zero();
    }
}

float& Vector2::operator[](int index)
{
    switch (index) {
    case 0: return x;
    case 1: return y;
    default: throw std::out_of_range("Vector2 index out of range");
    }
}

float Vector2::operator[](int index) const
{
    // The cast lets both overloads share one range check; the element is only read and returned by
    // value.
    return const_cast<Vector2&>(*this)[index];
}

Vector2 Vector2::Min(const Vector2& a, const Vector2& b)
{
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
}

Vector2 Vector2::Max(const Vector2& a, const Vector2& b)
{
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
}

float Vector2::Distance(const Vector2& a, const Vector2& b)
{
    return (a - b).Magnitude();
}

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t)
{
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector2 Vector2::LerpUnclamped(const Vector2& a, const Vector2& b, float t)
{
    return a + (b - a) * t;
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta)
{
    const Vector2 toTarget = target - current;
    const float sqrDistance = toTarget.SqrMagnitude();
    // The sign test matters because squaring would make a negative delta look like a reachable
    // distance. The zero test avoids dividing by zero below.
    if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    // From (0, 0) to (3, 4) with a delta of 2, the distance is 5 and the result is (1.2, 1.6). A
    // negative delta moves away from target.
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                            float smoothTime, float deltaTime, float maxSpeed)
{
    // The planar case of the 3D spring; going through it keeps one copy of the formula.
    Vector3 velocity(currentVelocity);
    // Both points and the velocity enter with z = 0, so the motion stays in the plane and dropping
    // z afterwards loses nothing.
    const Vector3 output =
        Vector3::SmoothDamp(Vector3(current), Vector3(target), velocity, smoothTime, deltaTime, maxSpeed);
    // The caller must pass the same velocity back on the next step, since it carries the spring's
    // state.
    currentVelocity = Vector2(velocity);
    return Vector2(output);
}

float Vector2::Angle(const Vector2& from, const Vector2& to)
{
    const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the ratio just past 1, where acos would return NaN.
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to)
{
    // The 2D cross product supplies the sign: from (1, 0) to (0, 1) it is 1, giving +90.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::Reflect(const Vector2& inDirection, const Vector2& inNormal)
{
    // inNormal must be unit length. (1, -1) against (0, 1) has dot product -1 and becomes (1, 1).
    return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength)
{
    // Comparing squares avoids a square root for vectors already short enough.
    if (v.SqrMagnitude() > maxLength * maxLength) {
        return v.Normalized() * maxLength;
    }
    return v;
}

std::string ToString(const Vector2& v)
{
    return detail::FormatComponents({v.x, v.y});
}

std::ostream& operator<<(std::ostream& os, const Vector2& v)
{
    return os << ToString(v);
}

}  // namespace engine
