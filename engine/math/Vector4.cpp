/*
 * Implements the parts of the four-component vector that need a square root, Vector3's fields,
 * Mathf, a bounds check or text output. Normalized, Distance and Lerp hand their work to sibling
 * methods, so a change to Normalize, Magnitude or LerpUnclamped shows in them too.
 */
#include "engine/math/Vector4.h"

#include <cmath>
#include <ostream>
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

Vector4::Vector4(const Vector3& v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

Vector4::Vector4(const Vector3& v) : Vector4(v, 0.0f) {}

float Vector4::Magnitude() const
{
    return std::sqrt(SqrMagnitude());
}

Vector4 Vector4::Normalized() const
{
    Vector4 copy = *this;
    copy.Normalize();
    return copy;
}

// A length of 1e-5 or less gives the zero vector, which avoids dividing by zero; a NaN length
// fails the comparison and gives zero too. (3, 0, 4, 0) has length 5 and becomes (0.6, 0, 0.8, 0).
void Vector4::Normalize()
{
    const float length = Magnitude();
    if (length > 1e-5f) {
        *this /= length;
    } else {
        *this = Zero();
    }
}

Vector3 Vector4::XYZ() const
{
    return {x, y, z};
}

float& Vector4::operator[](int index)
{
    switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
    default: throw std::out_of_range("Vector4 index out of range");
    }
}

float Vector4::operator[](int index) const
{
    // The cast only lets the const overload share the switch and its throw; the element is read
    // and returned by value.
    return const_cast<Vector4&>(*this)[index];
}

Vector4 Vector4::Min(const Vector4& a, const Vector4& b)
{
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
}

Vector4 Vector4::Max(const Vector4& a, const Vector4& b)
{
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
}

float Vector4::Distance(const Vector4& a, const Vector4& b)
{
    return (a - b).Magnitude();
}

Vector4 Vector4::Lerp(const Vector4& a, const Vector4& b, float t)
{
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector4 Vector4::LerpUnclamped(const Vector4& a, const Vector4& b, float t)
{
    return a + (b - a) * t;
}

std::string ToString(const Vector4& v)
{
    return detail::FormatComponents({v.x, v.y, v.z, v.w});
}

std::ostream& operator<<(std::ostream& os, const Vector4& v)
{
    return os << ToString(v);
}

}  // namespace engine
