#include "engine/render/GeometryUtility.h"

#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"

#include <cmath>

namespace engine {

namespace {
Plane FromCoefficients(const Vector4& c)
{
    const Vector3 normal(c.x, c.y, c.z);
    const float length = normal.Magnitude();
    if (length == 0.0f)
        return Plane(Vector3::Up(), 0.0f);
    return Plane(normal / length, c.w / length);
}
} // namespace

FrustumPlanes GeometryUtility::CalculateFrustumPlanes(const Camera& camera)
{
    return CalculateFrustumPlanes(camera.ProjectionMatrix() * camera.WorldToCameraMatrix());
}

FrustumPlanes GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& m)
{
    // Each plane keeps clip-space points with -w <= x, y, z <= w on its positive side.
    const Vector4 x = m.GetRow(0), y = m.GetRow(1), z = m.GetRow(2), w = m.GetRow(3);
    return {FromCoefficients(w + x), FromCoefficients(w - x), FromCoefficients(w + y),
            FromCoefficients(w - y), FromCoefficients(w + z), FromCoefficients(w - z)};
}

bool GeometryUtility::TestPlanesAABB(const FrustumPlanes& planes, const Bounds& bounds)
{
    for (const Plane& plane : planes) {
        // The box's reach along the normal against the distance of its centre.
        const Vector3& e = bounds.extents;
        const float reach = e.x * std::abs(plane.normal.x) + e.y * std::abs(plane.normal.y) +
                            e.z * std::abs(plane.normal.z);
        if (plane.GetDistanceToPoint(bounds.center) < -reach)
            return false;
    }
    return true;
}

} // namespace engine
