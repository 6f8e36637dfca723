/*
 * Creates, converts, compares and blends rotations held as quaternions. Euler composes AngleAxis
 * rotations, LookRotation goes through a basis of three axes, and the blends normalize their
 * result so that rounding does not build up. A quaternion and its negation are the same rotation,
 * so comparison and Angle use the absolute dot product and blends may flip one end. Zero-length
 * axes, directions and quaternions yield Identity in the builders, Normalize and Inverse.
 */
#include "engine/math/Quaternion.h"

#include <cmath>
#include <ostream>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Applied to cosines. Between unit quaternions the cosine is of half the angle, so rotations less
// than about 0.16 degrees apart count as equal.
constexpr float kDotTolerance = 1e-6f;

float WrapDegrees(double degrees)
{
    const float wrapped = Mathf::Repeat(static_cast<float>(degrees), 360.0f);
    // Repeat can return exactly 360 through rounding, for example for a tiny negative angle; this
    // folds it to 0.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

// Rotation whose local axes are the given orthonormal columns.
Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward)
{
    const float m00 = right.x, m10 = right.y, m20 = right.z;
    const float m01 = up.x, m11 = up.y, m21 = up.z;
    const float m02 = forward.x, m12 = forward.y, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch makes s four times the component it solves for directly, then divides by s for
    // the others. Choosing w when the trace is positive, and otherwise the largest diagonal
    // element, keeps s well away from zero. A half turn about y has diagonal -1, 1, -1, so w is 0
    // and the third branch finds y = 1 with s = 4.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z)
{
    // The rightmost factor acts first: z, then x, then y. EulerAngles takes apart this same order,
    // so the two must change together.
    return AngleAxis(y, Vector3::Up()) * AngleAxis(x, Vector3::Right()) * AngleAxis(z, Vector3::Forward());
}

Quaternion Quaternion::Euler(const Vector3& degrees)
{
    return Euler(degrees.x, degrees.y, degrees.z);
}

Vector3 Quaternion::EulerAngles() const
{
    // R = Ry * Rx * Rz, so R[1][2] = -sin(x), R[0][2] / R[2][2] give y and R[1][0] / R[1][1] give z.
    const Quaternion n = Normalized();
    const double qx = n.x, qy = n.y, qz = n.z, qw = n.w;
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m01 = 2.0 * (qx * qy - qw * qz);
    const double m02 = 2.0 * (qx * qz + qw * qy);
    const double m10 = 2.0 * (qx * qy + qw * qz);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m12 = 2.0 * (qy * qz - qw * qx);
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);

    // m10 and m11 are cos(x) times sin(z) and cos(z), so their length is |cos(x)|. Pitch therefore
    // falls in -90..90 before wrapping, and -30 is returned as 330.
    const double cosPitch = std::sqrt(m10 * m10 + m11 * m11);
    const double pitch = std::atan2(-m12, cosPitch);
    double yaw = 0.0;
    double roll = 0.0;
    if (cosPitch > 1e-6) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else if (m12 < 0.0) {
        // Looking straight down: only y - z is defined; put it all in y.
        yaw = std::atan2(m01, m00);
    } else {
        // Looking straight up: only y + z is defined.
        yaw = std::atan2(-m01, m00);
    }
    constexpr double kToDegrees = 180.0 / 3.14159265358979323846;
    return {WrapDegrees(pitch * kToDegrees), WrapDegrees(yaw * kToDegrees), WrapDegrees(roll * kToDegrees)};
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis)
{
    const Vector3 unit = axis.Normalized();
    if (unit == Vector3::Zero()) {
        return Identity();
    }
    // Quaternions store half the angle: 90 degrees about up gives about (0, 0.707, 0, 0.707).
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const
{
    const Quaternion n = Normalized();
    // Rounding can push w slightly past 1, where acos and the square root below would give NaN.
    const float w = Mathf::Clamp(n.w, -1.0f, 1.0f);
    degrees = 2.0f * std::acos(w) * Mathf::Rad2Deg;
    const float s = std::sqrt(1.0f - w * w);
    // With almost no sine part the axis is undefined, so a fixed unit axis is returned instead of
    // dividing by nearly zero.
    axis = s < 1e-6f ? Vector3::Right() : Vector3(n.x / s, n.y / s, n.z / s);
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up)
{
    const Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) {
        return Identity();
    }
    Vector3 right = Vector3::Cross(up, f);
    // A zero up, or one parallel to forward, gives no right axis. Roll is then undetermined, and
    // the shortest turn onto f is used.
    if (right.SqrMagnitude() < 1e-12f) {
        return FromToRotation(Vector3::Forward(), f);
    }
    // The cross product is shorter than 1 unless up is perpendicular to f. Up is only a hint: the
    // real up axis is recomputed from f and right.
    right.Normalize();
    return FromBasis(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to)
{
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a == Vector3::Zero() || b == Vector3::Zero()) {
        return Identity();
    }
    const float d = Vector3::Dot(a, b);
    if (d >= 1.0f - kDotTolerance) {
        return Identity();
    }
    if (d <= -1.0f + kDotTolerance) {
        // Half a turn about any axis perpendicular to from.
        Vector3 normal = a;
        Vector3 axis = Vector3::Up();
        Vector3::OrthoNormalize(normal, axis);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 axis = Vector3::Cross(a, b);
    // The parts are sin(angle) along the axis and 1 + cos(angle); normalizing turns them into the
    // sine and cosine of half the angle without trigonometry. Both vanish for opposite directions,
    // hence the separate case above.
    return Quaternion(axis.x, axis.y, axis.z, 1.0f + d).Normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t)
{
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t)
{
    Quaternion end = b;
    float cosine = Dot(a, b);
    if (cosine < 0.0f) {  // take the short way round
        end = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    // The sine below would be close to zero here, and over so small an angle a normalized linear
    // blend is practically the same.
    if (cosine > 1.0f - kDotTolerance) {
        return LerpUnclamped(a, end, t);
    }
    const float angle = std::acos(Mathf::Clamp(cosine, -1.0f, 1.0f));
    const float sine = std::sin(angle);
    // The weights keep the turning speed constant in t. For rotations 90 degrees apart, angle is
    // 45 degrees and t = 0.5 gives both ends 0.541.
    const float wa = std::sin((1.0f - t) * angle) / sine;
    const float wb = std::sin(t * angle) / sine;
    return Quaternion(a.x * wa + end.x * wb, a.y * wa + end.y * wb, a.z * wa + end.z * wb, a.w * wa + end.w * wb)
        .Normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t)
{
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t)
{
    // Flipping b's weight takes the short way round. The path matches Slerp, but its speed varies
    // along the way.
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float wa = 1.0f - t;
    const float wb = t * sign;
    return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb)
        .Normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta)
{
    const float angle = Angle(from, to);
    // Angle returns exactly 0 within its tolerance, so this snaps to the target and also avoids
    // dividing by zero.
    if (angle == 0.0f) {
        return to;
    }
    // With 90 degrees left and a step of 30, t is 1/3. The cap at 1 prevents overshoot; a negative
    // step turns away from the target.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b)
{
    // The absolute value limits the result to 0..180 degrees, and Min keeps rounding from pushing
    // acos out of its domain.
    const float cosine = Mathf::Min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    if (cosine > 1.0f - kDotTolerance) {
        return 0.0f;
    }
    return 2.0f * std::acos(cosine) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Inverse(const Quaternion& q)
{
    const float sqrLength = Dot(q, q);
    if (sqrLength == 0.0f) {
        return Identity();
    }
    // The conjugate over the squared length, so it also inverts quaternions that are not unit
    // length.
    return {-q.x / sqrLength, -q.y / sqrLength, -q.z / sqrLength, q.w / sqrLength};
}

Quaternion Quaternion::Normalize(const Quaternion& q)
{
    const float length = std::sqrt(Dot(q, q));
    if (length < 1e-12f) {
        return Identity();
    }
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

Quaternion Quaternion::Normalized() const
{
    return Normalize(*this);
}

bool operator==(const Quaternion& a, const Quaternion& b)
{
    // Expects unit quaternions, as nothing is normalized here; a zero quaternion is not even equal
    // to itself.
    return std::fabs(Quaternion::Dot(a, b)) > 1.0f - kDotTolerance;
}

std::string ToString(const Quaternion& q)
{
    return detail::FormatComponents({q.x, q.y, q.z, q.w});
}

std::ostream& operator<<(std::ostream& os, const Quaternion& q)
{
    return os << ToString(q);
}

}  // namespace engine
