/*
 * Measures what stands in front of a character. FindObstacle casts forward for a steep face, then
 * down from above for its top, and GetType sorts the result by height over the ground and free
 * room overhead. If either the face or the top is not found, the result is an empty Obstacle.
 */
#include "src/character/abilities/ObstacleHelper.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <array>
#include <optional>
#include <span>

namespace Game::Character::Utils {

using engine::Physics;
using engine::Vector3;

namespace {
// With a level direction the first ray passes over anything lower than half a metre.
constexpr float RayLift = 0.5f;
constexpr float TopProbeAhead = 0.25f;
constexpr float ThinTopProbeAhead = 0.05f;

// The nearest non-trigger hit among those `accept` takes.
template <typename Accept>
std::optional<engine::RaycastHit> Nearest(const Vector3& origin, const Vector3& dir, float length, int mask, Accept accept)
{
    std::array<engine::RaycastHit, 16> hits;
    // At most 16 hits are considered. The loop compares distances, so their order in the buffer
    // does not matter.
    const int count = Physics::RaycastNonAlloc(origin, dir, std::span(hits), length, mask);
    std::optional<engine::RaycastHit> nearest;
    for (int i = 0; i < count; ++i) {
        const engine::RaycastHit& hit = hits[static_cast<std::size_t>(i)];
        if (hit.collider && hit.collider->IsTrigger())
            continue;
        if (accept(hit) && (!nearest || hit.distance < nearest->distance))
            nearest = hit;
    }
    return nearest;
}
} // namespace

Obstacle ObstacleHelper::FindObstacle(const Vector3& pos, const Vector3& dir, float maxDistance, float maxHeight, int layerMask)
{
    const auto wall = Nearest(pos + Vector3::Up() * RayLift, dir, maxDistance, layerMask, [](const engine::RaycastHit& hit) {
        // A dot below 0.2 means a face steeper than about 78 degrees. A 45 degree ramp gives about
        // 0.71 and is skipped, so a wall behind it can still be found.
        return Vector3::Dot(hit.normal, Vector3::Up()) < MaxWallUpDot;
    });
    if (!wall)
        return {};
    const auto topAt = [&](float ahead) {
        return Nearest(wall->point + dir * ahead + Vector3::Up() * maxHeight, Vector3::Down(), maxHeight,
                       Physics::DefaultRaycastLayers, [](const engine::RaycastHit&) { return true; });
    };
    // A fence or railing thinner than the usual step is measured just inside its face.
    auto top = topAt(TopProbeAhead);
    if (!top)
        top = topAt(ThinTopProbeAhead);
    if (!top)
        return {};
    // Type may be None while the other fields are filled, so test Type. With pos at height 0, the
    // face hit at 0.5 and maxHeight 3, the downward ray starts at 3.5; a top at 1.2 gives Height
    // 2.3 and, with room above, ObstacleMedium.
    return {GetType(pos, top->point), top->point, wall->normal, top->distance, wall->distance};
}

ObstacleType ObstacleHelper::GetType(const Vector3& ground, const Vector3& wall)
{
    engine::RaycastHit above;
    if (Physics::Raycast(wall, Vector3::Up(), above, Physics::Infinity, Physics::DefaultRaycastLayers) &&
        above.distance < RoomAbove)
        return ObstacleType::None;
    const float h = wall.y - ground.y;
    // Upper bounds are exclusive: exactly 1 is already medium, and exactly 3 is too tall for a
    // type.
    if (h < 1.0f)
        return ObstacleType::ObstacleLow;
    if (h < 1.5f)
        return ObstacleType::ObstacleMedium;
    if (h < 3.0f)
        return ObstacleType::ObstacleHigh;
    return ObstacleType::None;
}

} // namespace Game::Character::Utils
