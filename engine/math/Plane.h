#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

// Points p with Dot(normal, p) + distance == 0. The normal is kept unit length; its side is "positive".
struct Plane {
    Vector3 normal = Vector3::Up();
    float distance = 0.0f;

    Plane() = default;
    Plane(const Vector3& inNormal, const Vector3& inPoint);
    Plane(const Vector3& inNormal, float d);
    Plane(const Vector3& a, const Vector3& b, const Vector3& c);  // normal follows Cross(b - a, c - a)

    void SetNormalAndPosition(const Vector3& inNormal, const Vector3& inPoint);
    void Set3Points(const Vector3& a, const Vector3& b, const Vector3& c);

    float GetDistanceToPoint(const Vector3& point) const;  // signed, positive on the normal's side
    bool GetSide(const Vector3& point) const;              // true on the normal's side
    Vector3 ClosestPointOnPlane(const Vector3& point) const;

    // True when the ray meets the plane ahead of its origin; enter is the distance along the ray. For a ray
    // parallel to the plane enter is 0; for a plane behind the ray enter is the negative distance.
    bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace engine
