#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"

#include <array>
#include <vector>

namespace engine {

// The renderer's own bookkeeping (not for game code): a coarse depth image of the big solid boxes near a
// perspective camera (the city's buildings), and whether a box lies wholly behind them. It errs only towards
// drawing: an occluder marks just the pixels its outline covers whole, at the depth of its farthest corner, and
// a box is hidden only when every pixel its outline touches is marked nearer than its nearest corner.
class OcclusionBuffer {
public:
    static constexpr int Width = 160, Height = 90;

    // Empties the image for a view: `halfWidth` and `halfHeight` are the half sizes of the view at depth 1.
    void Begin(const Matrix4x4& worldToCamera, float halfWidth, float halfHeight, float nearPlane);
    // A box the thing it stands for fills solid. Boxes reaching behind the near plane are left out.
    void AddOccluder(const Bounds& box);
    bool Hides(const Bounds& box) const;
    // Nothing marked: every box is seen.
    bool Empty() const { return occluders == 0; }

private:
    struct Outline {
        std::array<Vector2, 8> corners; // in pixels, y up
        float nearDepth, farDepth;
    };
    // False when a corner is behind the near plane.
    bool Project(const Bounds& box, Outline& outline) const;

    Matrix4x4 worldToCamera;
    float scaleX = 1.0f, scaleY = 1.0f, nearPlane = 0.0f;
    int occluders = 0;
    std::vector<float> depth = std::vector<float>(static_cast<std::size_t>(Width * Height));
};

} // namespace engine
