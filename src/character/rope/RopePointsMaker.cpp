/*
 * Computes the rope's points once per shot in cylindrical form and derives positions from them.
 * The cylindrical points are kept because straightening shrinks their radius from the original
 * curve, so progress is absolute and does not build up between calls.
 */
#include "src/character/rope/RopePointsMaker.h"

#include <algorithm>
#include <cmath>

namespace Game::Character {

float CPoint::x() const { return r * std::cos(phi); }
float CPoint::y() const { return r * std::sin(phi); }

RopePointsMaker::RopePointsMaker(float phiSpeed, float maxR, float maxL, float dz)
    : phiSpeed(phiSpeed), maxR(maxR), maxL(maxL), dz(dz)
{
}

void RopePointsMaker::CreateCurve(float ropeDistance)
{
    distance = ropeDistance;
    // For so small an angle the tangent is almost the ratio itself: 0.1 / 20 gives 0.005 per
    // metre, so a 5 m rope starts near 0.025 wide, not 0.1.
    const float k = std::tan(maxR / maxL);
    const float length = std::min(distance, maxL);
    curR = curPhi = curZ = 0.0f;
    cpoints.clear();
    cpoints.emplace_back(0.0f, 0.0f, 0.0f);
    const int count = static_cast<int>(length / dz);
    for (int i = 0; i < count; ++i) {
        curPhi += phiSpeed;
        curZ += dz;
        curR = std::max(0.0f, k * (length - curZ));
        cpoints.emplace_back(curR, curPhi, curZ);
    }
    // The line always ends on the axis at the full distance.
    cpoints.emplace_back(0.0f, 0.0f, distance);
    points.clear();
    for (const CPoint& p : cpoints)
        points.push_back(p.ToVector3());
}

void RopePointsMaker::straighteningPoints(float progress, std::vector<engine::Vector3>& out) const
{
    // Clearing keeps the vector's capacity, which spares an allocation on later frames.
    out.clear();
    for (const CPoint& p : cpoints)
        out.push_back(p.decreaseR(progress).ToVector3());
}

} // namespace Game::Character
