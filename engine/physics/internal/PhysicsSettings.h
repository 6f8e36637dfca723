#pragma once

#include "engine/math/Vector3.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine::detail {

// What assets/Settings/Physics.json sets: gravity, whether queries hit triggers by default, the layer pairs that
// never collide (by layer number), and the layers whose objects the broadphase keeps in a tree apart (few, and
// asked for alone by frequent long rays).
struct PhysicsSettings {
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;
    std::vector<std::pair<int, int>> ignoredLayerPairs;
    std::uint32_t layersApart = 0; // a bit each

    // A missing file gives the defaults. A file that does not read as settings (not JSON, empty, not an
    // object) is one line naming it, and the defaults; a field of the wrong kind or out of range is one line
    // naming the file and the field, and keeps its default; the other fields still apply.
    static PhysicsSettings Load(const std::string& path);
};

} // namespace engine::detail
