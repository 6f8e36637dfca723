/*
 * Sets up planes from a normal and a point, a normal and an offset, or three points, and answers
 * distance, side and ray queries. The constructors with arguments and both setters normalize the
 * normal, which GetDistanceToPoint needs to return real lengths; the other queries build on it.
 */
#include "engine/math/Plane.h"

#include "engine/math/Mathf.h"

namespace engine {

Plane::Plane(const Vector3& inNormal, const Vector3& inPoint)
{
    SetNormalAndPosition(inNormal, inPoint);
}

// d is not rescaled along with the normal, so it must already be measured along the unit normal.
Plane::Plane(const Vector3& inNormal, float d) : normal(inNormal.Normalized()), distance(d) {}

Plane::Plane(const Vector3& a, const Vector3& b, const Vector3& c)
{
    Set3Points(a, b, c);
}

void Plane::SetNormalAndPosition(const Vector3& inNormal, const Vector3& inPoint)
{
    normal = inNormal.Normalized();
    // An upward normal through y = 2 gives -2, so a point at y = 5 has distance 3.
    distance = -Vector3::Dot(normal, inPoint);
}

void Plane::Set3Points(const Vector3& a, const Vector3& b, const Vector3& c)
{
    SetNormalAndPosition(Vector3::Cross(b - a, c - a), a);
}

float Plane::GetDistanceToPoint(const Vector3& point) const
{
    return Vector3::Dot(normal, point) + distance;
}

bool Plane::GetSide(const Vector3& point) const
{
    return GetDistanceToPoint(point) > 0.0f;
}

Vector3 Plane::ClosestPointOnPlane(const Vector3& point) const
{
    return point - normal * GetDistanceToPoint(point);
}

bool Plane::Raycast(const Ray& ray, float& enter) const
{
    const float along = Vector3::Dot(ray.direction, normal);
    if (Mathf::Approximately(along, 0.0f)) {
        enter = 0.0f;
        return false;
    }
    // Signed height divided by the rate of approach: 4 above the plane, heading straight down at
    // unit length, gives -4 / -1 = 4. An origin on the plane gives 0 and returns false.
    enter = -GetDistanceToPoint(ray.origin) / along;
    return enter > 0.0f;
}

}  // namespace engine
