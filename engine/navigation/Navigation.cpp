/*
 * Answers one-off path and position queries by forwarding them to the mesh of the current
 * NavigationWorld, and reports failure when there is no mesh.
 */
#include "engine/navigation/Navigation.h"

#include "engine/navigation/NavigationWorld.h"
#include "engine/navigation/internal/NavigationMesh.h"

namespace engine {

bool Navigation::CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavigationPath& path)
{
    detail::NavigationMesh* mesh = NavigationWorld::Current().Mesh();
    if (!mesh) {
        path.ClearCorners();
        return false;
    }
    return mesh->CalculatePath(source, target, areaMask, path);
}

bool Navigation::SamplePosition(const Vector3& source, NavigationHit& hit, float maxDistance, int areaMask)
{
    // Cleared first, so a failed query does not leave an earlier result in `hit`.
    hit = NavigationHit{};
    detail::NavigationMesh* mesh = NavigationWorld::Current().Mesh();
    Vector3 nearest;
    const dtPolyRef ref = mesh ? mesh->Nearest(source, {maxDistance, maxDistance, maxDistance}, areaMask, nearest) : 0;
    // The search reach is given per axis, so the point found can be farther than `maxDistance`:
    // with 1, an offset of (0.9, 0.9, 0) is about 1.27 away and is refused.
    if (!ref || Vector3::Distance(source, nearest) > maxDistance)
        return false;
    unsigned char area = 0;
    mesh->Mesh().getPolyArea(ref, &area);
    hit.position = nearest;
    hit.normal = Vector3::Up();
    hit.distance = Vector3::Distance(source, nearest);
    // One bit per area number: area 3 gives the mask 8.
    hit.mask = 1 << area;
    hit.hit = true;
    return true;
}

int Navigation::AreaFromName(const std::string& name) { return NavigationWorld::Current().Settings().AreaFromName(name); }

} // namespace engine
