#pragma once

#include "engine/render/EffectRenderer.h"
#include "engine/render/Gradient.h"

#include <vector>

namespace engine {

// A band through a list of points that turns to face the camera (a rope, a laser beam), its width going from
// `startWidth` to `endWidth` and its colour along `colorGradient` with the distance along it. The points are
// in world space, or in the object's own space without `useWorldSpace`. A float "_Progress" of the property
// block or the material (0..1, absent: 1) draws only that fraction of the line's length, from its first point.
class LineRenderer final : public EffectRenderer {
public:
    static void Declare(Declaration<LineRenderer>& d);

    int PositionCount() const { return static_cast<int>(positions.size()); }
    // Points added are at the origin; 0 hides the line.
    void SetPositionCount(int count);
    // Outside 0..count-1 (ignored, or the origin).
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> value) { positions = std::move(value); }
    const std::vector<Vector3>& Positions() const { return positions; }

    bool UseWorldSpace() const { return useWorldSpace; }
    void SetUseWorldSpace(bool value) { useWorldSpace = value; }
    float StartWidth() const { return startWidth; }
    void SetStartWidth(float value) { startWidth = value; }
    float EndWidth() const { return endWidth; }
    void SetEndWidth(float value) { endWidth = value; }
    Gradient& ColorGradient() { return colorGradient; }

    void BuildGeometry(const EffectView& view, EffectMesh& out) const override;
    bool GetWorldBounds(Bounds& out) const override;

private:
    // The points in world space, into a list kept between frames.
    const std::vector<Vector3>& WorldPositions() const;

    std::vector<Vector3> positions;
    bool useWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Gradient colorGradient;
    mutable std::vector<Vector3> world;
};

} // namespace engine
