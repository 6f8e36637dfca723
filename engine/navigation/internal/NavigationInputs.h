#pragma once

#include "engine/core/Scene.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavigationSettings.h"

#include <cstdint>
#include <vector>

namespace engine::detail {

// A volume that turns the walkable surface under it into an area: its footprint (a convex polygon on the
// ground plane, y unused) between two heights.
struct AreaVolumeShape {
    std::vector<float> footprint; // x, y, z per corner
    float minY = 0.0f;
    float maxY = 0.0f;
    int area = 0;
};

// What a bake reads of a scene: the walkable colliders as one triangle soup in world space, the area volumes
// and a hash of both (each collider's kind, size, pose, layer and area) beside the settings' own.
struct NavigationInputs {
    std::vector<float> vertices;    // x, y, z
    std::vector<int> triangles;     // three vertex indices each
    std::vector<unsigned char> triangleAreas; // walkable area + 1, or 0 where too steep
    std::vector<AreaVolumeShape> volumes;
    Vector3 boundsMin;
    Vector3 boundsMax;
    std::uint64_t inputHash = 0;
    std::uint64_t settingsHash = 0;

    bool Empty() const { return triangles.empty(); }

    // The solid static colliders of `scene` on the walkable layers, and its area volumes.
    static NavigationInputs Collect(Scene scene, const NavigationSettings& settings);
};

} // namespace engine::detail
