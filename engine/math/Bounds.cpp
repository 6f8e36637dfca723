/*
 * Implements an axis-aligned box stored as a centre and half-sizes. Corners are derived on demand
 * through Min and Max, and the tests and growing operations work on those corners; SetMinMax
 * converts back to the stored form. Faces belong to the box throughout, so touching counts as
 * containing or intersecting.
 */
#include "engine/math/Bounds.h"

#include <cmath>
#include <utility>

#include "engine/math/Mathf.h"

namespace engine {

Bounds::Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}

Vector3 Bounds::Size() const
{
    return extents * 2.0f;
}

void Bounds::SetSize(const Vector3& size)
{
    extents = size * 0.5f;
}

Vector3 Bounds::Min() const
{
    return center - extents;
}

Vector3 Bounds::Max() const
{
    return center + extents;
}

void Bounds::SetMinMax(const Vector3& min, const Vector3& max)
{
    // The centre is computed from the new extents, so they must be set first: 2 to 6 gives extent
    // 2 and centre 4.
    extents = (max - min) * 0.5f;
    center = min + extents;
}

bool Bounds::Contains(const Vector3& point) const
{
    const Vector3 lo = Min();
    const Vector3 hi = Max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
}

// Grows from the box as it stands, so a box around several points should start at one of them, or
// its old centre stays enclosed.
void Bounds::Encapsulate(const Vector3& point)
{
    SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other)
{
    SetMinMax(Vector3::Min(Min(), other.Min()), Vector3::Max(Max(), other.Max()));
}

void Bounds::Expand(float amount)
{
    // The amount is added to the full size: 2 moves each face out by 1.
    extents += Vector3::One() * (amount * 0.5f);
}

bool Bounds::Intersects(const Bounds& other) const
{
    const Vector3 lo = Min();
    const Vector3 hi = Max();
    const Vector3 otherLo = other.Min();
    const Vector3 otherHi = other.Max();
    return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y &&
           lo.z <= otherHi.z && hi.z >= otherLo.z;
}

Vector3 Bounds::ClosestPoint(const Vector3& point) const
{
    const Vector3 lo = Min();
    const Vector3 hi = Max();
    return {Mathf::Clamp(point.x, lo.x, hi.x), Mathf::Clamp(point.y, lo.y, hi.y), Mathf::Clamp(point.z, lo.z, hi.z)};
}

// Zero for a point inside, because ClosestPoint then returns the point itself.
float Bounds::SqrDistance(const Vector3& point) const
{
    return (ClosestPoint(point) - point).SqrMagnitude();
}

bool Bounds::IntersectRay(const Ray& ray) const
{
    float ignored = 0.0f;
    return IntersectRay(ray, ignored);
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const
{
    // Slab test: intersect the parameter ranges in which the ray lies between each pair of faces.
    const Vector3 lo = Min();
    const Vector3 hi = Max();
    // Starting at 0 rejects boxes behind the origin and yields distance 0 when the ray starts
    // inside.
    float entry = 0.0f;
    float exit = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float origin = ray.origin[axis];
        const float direction = ray.direction[axis];
        // A ray parallel to these faces never crosses them, so only its origin decides, and the
        // division is avoided.
        if (std::fabs(direction) < 1e-12f) {
            if (origin < lo[axis] || origin > hi[axis]) {
                return false;
            }
            continue;
        }
        float near = (lo[axis] - origin) / direction;
        float far = (hi[axis] - origin) / direction;
        // A negative direction meets the high face first.
        if (near > far) {
            std::swap(near, far);
        }
        entry = Mathf::Max(entry, near);
        exit = Mathf::Min(exit, far);
        // The ranges have no common part: x spanning 4 to 6 and y spanning 7 to 9 is a miss.
        if (entry > exit) {
            return false;
        }
    }
    // Counted in multiples of ray.direction and written only on a hit; a miss leaves the caller's
    // value unchanged.
    distance = entry;
    return true;
}

}  // namespace engine
