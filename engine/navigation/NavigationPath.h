#pragma once

#include "engine/math/Vector3.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

namespace detail {
class NavigationMesh;
}

// Complete: the path reaches the goal. Partial: the goal cannot be reached (or the search's node budget ran
// out) and the path ends at the nearest point found. Invalid: no path (start or goal off the mesh).
enum class NavigationPathStatus { PathComplete, PathPartial, PathInvalid };

// A path over the navigation mesh: its corners from start to end and the polygons it crosses. Its buffers
// are made once, so computing a path again allocates nothing.
class NavigationPath {
public:
    NavigationPath();

    NavigationPathStatus Status() const { return status; }
    // The corners, valid until the path is computed again or cleared.
    std::span<const Vector3> Corners() const { return corners; }
    // Copies up to `capacity` corners into `out`; the number copied.
    int GetCornersNonAlloc(Vector3* out, int capacity) const;
    // Empties the path (status Invalid).
    void ClearCorners();

private:
    friend class detail::NavigationMesh;
    NavigationPathStatus status = NavigationPathStatus::PathInvalid;
    std::vector<Vector3> corners;
    std::vector<std::uint32_t> polygons;
    Vector3 end;
};

// What a query found on the navigation mesh: the point, its distance from where the query started, the mask
// bit of its area; `hit` false when nothing was found.
struct NavigationHit {
    Vector3 position;
    Vector3 normal;
    float distance = 0.0f;
    int mask = 0;
    bool hit = false;
};

} // namespace engine
