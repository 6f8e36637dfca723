#include "engine/navigation/NavigationPath.h"

#include <algorithm>

namespace engine {

namespace {
// The most corners a path keeps, and polygons: the search's node budget bounds the latter.
constexpr std::size_t CornerCapacity = 256;
constexpr std::size_t PolygonCapacity = 4096;
} // namespace

NavigationPath::NavigationPath()
{
    corners.reserve(CornerCapacity);
    polygons.reserve(PolygonCapacity);
}

int NavigationPath::GetCornersNonAlloc(Vector3* out, int capacity) const
{
    const int count = std::min(capacity, static_cast<int>(corners.size()));
    std::copy_n(corners.begin(), std::max(count, 0), out);
    return std::max(count, 0);
}

void NavigationPath::ClearCorners()
{
    corners.clear();
    polygons.clear();
    status = NavigationPathStatus::PathInvalid;
}

} // namespace engine
