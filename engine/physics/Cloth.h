#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

#include <span>
#include <vector>

namespace engine {

// A hanging strip of cloth such as a cape: a chain of points from the object down, each held `segmentLength`
// from the one above, falling under gravity with some damping and kept behind the plane across the object's
// front. Each segment transform (a flat piece, usually a child) is laid from one point to the next, its up
// axis along the strip and its forward as near the object's as that allows. Enabling the cloth starts it
// afresh, hanging straight down; while it is disabled nothing moves.
class Cloth final : public Component {
public:
    std::vector<Ref<Transform>> segments;
    float segmentLength = 0.2f;
    float damping = 0.05f; // share of the velocity lost each frame

    // The chain's points, the object's position first.
    std::span<const Vector3> Points() const { return points; }

    void OnEnable() override;
    void LateUpdate() override;

    static void Declare(Declaration<Cloth>& d)
    {
        d.Field("segments", &Cloth::segments).Field("segmentLength", &Cloth::segmentLength).Field("damping", &Cloth::damping);
    }

private:
    void Hang();
    void Layout();

    std::vector<Vector3> points;
    std::vector<Vector3> previous;
};

} // namespace engine
