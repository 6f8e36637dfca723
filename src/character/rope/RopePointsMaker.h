#pragma once

#include "engine/math/Vector3.h"

#include <vector>

namespace Game::Character {

// A point on the rope in cylindrical form about the rope's own z axis (which points at the target).
struct CPoint {
    float r = 0.0f;
    float phi = 0.0f; // radians
    float z = 0.0f;

    CPoint() = default;
    CPoint(float radius, float angle, float along) : r(radius), phi(angle), z(along) {}

    float x() const;
    float y() const;
    engine::Vector3 ToVector3() const { return {x(), y(), z}; }
    // The same point with its radius shrunk by `progress` (0 keeps it, 1 puts it on the axis).
    CPoint decreaseR(float progress) const { return {r * (1.0f - progress), phi, z}; }
    void SetR(float value) { r = value > 0.0f ? value : 0.0f; }
};

// Builds the rope's shape: a tight helix whose radius shrinks linearly toward the end, then a straight piece to
// the target when the rope is longer than the helix.
class RopePointsMaker {
public:
    RopePointsMaker(float phiSpeed, float maxR, float maxL, float dz);

    // The helix for a rope `distance` long; `Points()` holds its positions afterwards.
    void CreateCurve(float distance);
    // The positions with every radius shrunk by `progress`, into `out` (reused).
    void straighteningPoints(float progress, std::vector<engine::Vector3>& out) const;

    const std::vector<engine::Vector3>& Points() const { return points; }
    const std::vector<CPoint>& CPoints() const { return cpoints; }

private:
    float phiSpeed;
    float maxR;
    float maxL;
    float dz;
    float distance = 0.0f;
    float curR = 0.0f;
    float curPhi = 0.0f;
    float curZ = 0.0f;
    std::vector<CPoint> cpoints;
    std::vector<engine::Vector3> points;
};

} // namespace Game::Character
