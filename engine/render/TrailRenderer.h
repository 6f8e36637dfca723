#pragma once

#include "engine/render/EffectRenderer.h"
#include "engine/render/Gradient.h"
#include "engine/render/SteppedEffect.h"

#include <vector>

namespace engine {

// A band left behind by a moving object (a projectile's trace): while `emitting` it records the object's
// position each frame it has moved `minVertexDistance` from the last point, and forgets points older than
// `time` seconds. It is drawn from the object (`startWidth`, colour at 0 of `colorGradient`) to the oldest
// point (`endWidth`, colour at 1), facing the camera. Enabling it (a pooled object taken again) clears it.
class TrailRenderer final : public EffectRenderer, private SteppedEffect {
public:
    static void Declare(Declaration<TrailRenderer>& d);

    void Clear();
    bool Emitting() const { return emitting; }
    void SetEmitting(bool value);
    float Time() const { return time; }
    void SetTime(float seconds) { time = seconds; }
    float StartWidth() const { return startWidth; }
    void SetStartWidth(float value) { startWidth = value; }
    float EndWidth() const { return endWidth; }
    void SetEndWidth(float value) { endWidth = value; }
    float MinVertexDistance() const { return minVertexDistance; }
    void SetMinVertexDistance(float value) { minVertexDistance = value; }
    Gradient& ColorGradient() { return colorGradient; }
    // Recorded points, oldest first (the object's own position is not among them).
    int PositionCount() const { return static_cast<int>(points.size()); }
    Vector3 GetPosition(int index) const;

    void BuildGeometry(const EffectView& view, EffectMesh& out) const override;
    bool GetWorldBounds(Bounds& out) const override;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Point {
        Vector3 position;
        float age = 0.0f;
    };
    bool Step(float deltaTime) override;

    float time = 5.0f;
    float startWidth = 1.0f;
    float endWidth = 0.0f;
    float minVertexDistance = 0.1f;
    bool emitting = true;
    Gradient colorGradient;
    std::vector<Point> points; // oldest first
    mutable std::vector<Vector3> drawn; // newest first, kept between frames
};

} // namespace engine
