#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/render/Mesh.h"

namespace Game::Character::Utils {

// A flat ring (an ellipse when the radii differ) that camera modes show as a ground marker. Radii and
// thickness are clamped to 0..100, segments to 3..100.
class RingPrimitive {
public:
    // A new object "DebugRing" drawing the ring in `color`, turned 180 degrees about its right axis so that
    // the side it shows faces up.
    static engine::GameObject* Create(float radiusA, float radiusB, float thickness, int segments,
                                      const engine::Color& color);
    // Rebuilds the ring of the object's mesh filter (nothing without one).
    static void Generate(engine::GameObject* obj, float radiusA, float radiusB, float thickness, int segments);
    // Per segment an outer and an inner vertex in the x-z plane, normals up, and two triangles to the next
    // segment, facing down before the turn Create gives.
    static void GenerateGeometry(engine::Mesh& mesh, float radiusA, float radiusB, float thickness, int segments);
};

} // namespace Game::Character::Utils
