#pragma once

#include "engine/math/Vector3.h"
#include "engine/navigation/NavigationPath.h"

#include <string>

namespace engine {

// Queries of the active scene's navigation mesh (made on first use, see NavigationWorld).
class Navigation {
public:
    static constexpr int AllAreas = -1;

    // A path from `source` to `target` over the areas of `areaMask` into `path`. True when there is one, also
    // when it is partial (the target cannot be reached, or the search's 2,048-node budget ran out, and the path
    // ends at the nearest point found; the status says which); false when either end is off the mesh.
    static bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavigationPath& path);
    // The nearest point of the mesh to `source` within `maxDistance`.
    static bool SamplePosition(const Vector3& source, NavigationHit& hit, float maxDistance, int areaMask);
    // The area number of a name in the settings ("Walkable", "Water"), or -1.
    static int AreaFromName(const std::string& name);
};

} // namespace engine
