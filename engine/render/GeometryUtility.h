#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"

#include <array>

namespace engine {

class Camera;

// The six planes of a view volume, normals pointing inwards, in the order left, right, bottom, top, near, far.
using FrustumPlanes = std::array<Plane, 6>;

class GeometryUtility {
public:
    static FrustumPlanes CalculateFrustumPlanes(const Camera& camera);
    // From a world-to-clip matrix (projection times world-to-camera).
    static FrustumPlanes CalculateFrustumPlanes(const Matrix4x4& worldToClip);
    // False only when the box lies wholly outside one of the planes; a box that straddles a corner outside
    // the volume may still read true (cheap and safe for culling).
    static bool TestPlanesAABB(const FrustumPlanes& planes, const Bounds& bounds);
};

} // namespace engine
