#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

// Axis-aligned box given by its center and half-size (extents). Faces count as inside.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    Bounds() = default;
    Bounds(const Vector3& center_, const Vector3& size);  // takes the full size, like the box it describes

    Vector3 Size() const;
    void SetSize(const Vector3& size);
    Vector3 Min() const;
    Vector3 Max() const;
    void SetMinMax(const Vector3& min, const Vector3& max);

    bool Contains(const Vector3& point) const;
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
    void Expand(float amount);  // grows the size by amount on every axis
    bool Intersects(const Bounds& other) const;

    Vector3 ClosestPoint(const Vector3& point) const;  // the point itself when inside
    float SqrDistance(const Vector3& point) const;     // 0 inside

    // True when the ray meets the box at or ahead of its origin; distance is where it enters (0 when the
    // origin is inside).
    bool IntersectRay(const Ray& ray) const;
    bool IntersectRay(const Ray& ray, float& distance) const;
};

}  // namespace engine
