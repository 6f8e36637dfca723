/*
 * Implements the 3D vector operations that are too heavy to be inline. Slerp and RotateTowards
 * share one pattern: split each vector into length and unit direction, turn the direction with
 * TurnToward, then scale it by a separately computed length. Vectors too short to have a direction
 * fall back to straight-line movement. SmoothDamp advances a damped spring whose velocity lives
 * with the caller. OrthoNormalize rewrites its arguments in order, each one made perpendicular to
 * those before it.
 */
#include "engine/math/Vector3.h"

#include <cmath>
#include <ostream>
#include <stdexcept>

#include "engine/math/Vector2.h"

namespace engine {

namespace {

// Shared by Normalize, Slerp and RotateTowards, so they agree on when a vector is too short to
// have a direction.
constexpr float kNormalizeMinLength = 1e-5f;

// Some unit vector perpendicular to the unit vector n.
Vector3 AnyPerpendicular(const Vector3& n)
{
    // A helper nearly parallel to n would give a cross product close to zero. Switching at 0.9
    // keeps its length above about 0.43.
    const Vector3 helper = std::fabs(n.x) < 0.9f ? Vector3::Right() : Vector3::Up();
    return Vector3::Cross(n, helper).Normalized();
}

// Turns unit vector from by angle radians in the plane it shares with unit vector to.
Vector3 TurnToward(const Vector3& from, const Vector3& to, float angle)
{
    // Removing the part of to that lies along from leaves the direction of the turn, at right
    // angles to from.
    Vector3 perpendicular = to - from * Vector3::Dot(from, to);
    if (perpendicular.SqrMagnitude() < 1e-12f) {
        // The inputs are nearly equal or opposite, so they define no plane. For opposite vectors
        // every half-turn is equally short and any perpendicular will do.
        perpendicular = AnyPerpendicular(from);
    } else {
        perpendicular.Normalize();
    }
    // Right turned towards Up by a quarter of PI gives about (0.707, 0.707, 0).
    return from * std::cos(angle) + perpendicular * std::sin(angle);
}

float AngleBetweenUnit(const Vector3& a, const Vector3& b)
{
    // Both inputs must be unit length. The clamp absorbs rounding that would otherwise make acos
    // return NaN.
    return std::acos(Mathf::Clamp(Vector3::Dot(a, b), -1.0f, 1.0f));
}

}  // namespace

Vector3::Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.0f) {}

float Vector3::Magnitude() const
{
    return std::sqrt(SqrMagnitude());
}

Vector3 Vector3::Normalized() const
{
    Vector3 copy = *this;
    copy.Normalize();
    return copy;
}

void Vector3::Normalize()
{
    const float length = Magnitude();
    if (length > kNormalizeMinLength) {
        *this /= length;
    } else {
        *this = Zero();
    }
}

float& Vector3::operator[](int index)
{
    switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    default: throw std::out_of_range("Vector3 index out of range");
    }
}

float Vector3::operator[](int index) const
{
    // Reading through the non-const overload keeps the index check in one place; nothing is
    // modified.
    return const_cast<Vector3&>(*this)[index];
}

Vector3 Vector3::Min(const Vector3& a, const Vector3& b)
{
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
}

Vector3 Vector3::Max(const Vector3& a, const Vector3& b)
{
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
}

float Vector3::Distance(const Vector3& a, const Vector3& b)
{
    return (a - b).Magnitude();
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t)
{
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::LerpUnclamped(const Vector3& a, const Vector3& b, float t)
{
    return a + (b - a) * t;
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t)
{
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t)
{
    const float lengthA = a.Magnitude();
    const float lengthB = b.Magnitude();
    // Without a direction at one end there is no arc to follow, and the divisions below would blow
    // up.
    if (lengthA < kNormalizeMinLength || lengthB < kNormalizeMinLength) {
        return LerpUnclamped(a, b, t);
    }
    const Vector3 dirA = a / lengthA;
    const Vector3 dirB = b / lengthB;
    const float angle = AngleBetweenUnit(dirA, dirB);
    // From (2, 0, 0) to (0, 4, 0) at t = 0.5, the direction turns 45 degrees and the length is 3,
    // giving about (2.12, 2.12, 0).
    return TurnToward(dirA, dirB, angle * t) * Mathf::LerpUnclamped(lengthA, lengthB, t);
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta)
{
    const Vector3 toTarget = target - current;
    const float sqrDistance = toTarget.SqrMagnitude();
    // A negative delta must not be squared into an apparent arrival; it goes on to the last line
    // and moves away from target.
    if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta)
{
    const float lengthCurrent = current.Magnitude();
    const float lengthTarget = target.Magnitude();
    if (lengthCurrent < kNormalizeMinLength || lengthTarget < kNormalizeMinLength) {
        return MoveTowards(current, target, maxMagnitudeDelta);
    }
    const Vector3 dirCurrent = current / lengthCurrent;
    const Vector3 dirTarget = target / lengthTarget;
    const float angle = AngleBetweenUnit(dirCurrent, dirTarget);
    // The upper bound stops the turn at target, the lower one at the direction opposite it. With
    // target 30 degrees away, the step may run from -150 to 30 degrees.
    const float step = Mathf::Clamp(maxRadiansDelta, angle - Mathf::PI, angle);
    // Length changes independently of the turn, so either can arrive first.
    const float length = Mathf::MoveTowards(lengthCurrent, lengthTarget, maxMagnitudeDelta);
    return TurnToward(dirCurrent, dirTarget, step) * length;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                            float smoothTime, float deltaTime, float maxSpeed)
{
    // The floor prevents a division by zero in omega when smoothTime is zero or negative.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: x = 1 gives 1 / 2.715, about 0.368. With deltaTime
    // 0 it is 1, and position and velocity stay as they were.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const Vector3 originalTarget = target;
    Vector3 change = current - target;
    // Capping the distance that the spring sees is what limits speed. The default infinite
    // maxSpeed leaves it uncapped.
    const float maxChange = maxSpeed * smoothTime;
    const float sqrChange = change.SqrMagnitude();
    if (sqrChange > maxChange * maxChange) {
        change = change / std::sqrt(sqrChange) * maxChange;
    }
    // The spring aims at this nearer point when the distance was capped; the real target is kept
    // for the overshoot test.
    const Vector3 clampedTarget = current - change;

    // Must be computed before currentVelocity is overwritten, since both the new velocity and the
    // output depend on the old one.
    const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector3 output = clampedTarget + (change + temp) * decay;

    // Never step past the real target.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        // A positive dot product means output lies beyond the target in the direction of travel,
        // as when moving from 0 to 10 lands on 11.
        output = originalTarget;
        // Leftover speed would carry the next step past the target again.
        currentVelocity = Zero();
    }
    return output;
}

float Vector3::Angle(const Vector3& from, const Vector3& to)
{
    const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    // The angle to a zero vector is undefined; returning 0 avoids dividing by zero.
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis)
{
    // axis only picks the sign. The size is the full angle between the vectors, not the angle seen
    // along axis.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal)
{
    const float sqrLength = onNormal.SqrMagnitude();
    if (sqrLength < Mathf::Epsilon) {
        return Zero();
    }
    // Dividing by the squared length means onNormal need not be unit length: (3, 4, 0) onto (2, 0,
    // 0) scales it by 6 / 4, giving (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqrLength);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal)
{
    // A zero planeNormal projects to zero, so v comes back unchanged.
    return v - Project(v, planeNormal);
}

Vector3 Vector3::Reflect(const Vector3& inDirection, const Vector3& inNormal)
{
    // Unlike Project, this relies on inNormal being unit length.
    return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength)
{
    if (v.SqrMagnitude() > maxLength * maxLength) {
        return v.Normalized() * maxLength;
    }
    return v;
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent)
{
    normal.Normalize();
    // Normalize leaves either a unit vector or zero, so this catches input that had no usable
    // direction.
    if (normal == Zero()) {
        normal = Forward();
    }
    // normal must already be unit length for this to remove all of tangent's part along it.
    tangent = (tangent - normal * Dot(tangent, normal)).Normalized();
    if (tangent == Zero()) {
        // tangent was zero or parallel to normal, so any perpendicular direction is acceptable.
        tangent = AnyPerpendicular(normal);
    }
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent, Vector3& binormal)
{
    // Runs first because the next line subtracts along normal and tangent, which works only once
    // they are unit length and perpendicular to each other.
    OrthoNormalize(normal, tangent);
    binormal = (binormal - normal * Dot(binormal, normal) - tangent * Dot(binormal, tangent)).Normalized();
    if (binormal == Zero()) {
        // The cross product of two perpendicular unit vectors is already unit length. A usable
        // binormal keeps its own side instead, so the frame's handedness follows the input.
        binormal = Cross(normal, tangent);
    }
}

std::string ToString(const Vector3& v)
{
    return detail::FormatComponents({v.x, v.y, v.z});
}

std::ostream& operator<<(std::ostream& os, const Vector3& v)
{
    return os << ToString(v);
}

}  // namespace engine
