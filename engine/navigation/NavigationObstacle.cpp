/*
 * Adds the obstacle to the current navigation world when enabled, and takes it out again when
 * disabled or destroyed.
 */
#include "engine/navigation/NavigationObstacle.h"

#include "engine/navigation/NavigationWorld.h"

namespace engine {

NavigationObstacle::NavigationObstacle() = default;

// Keeps the world from holding a pointer to a dead obstacle. An obstacle that was never added has
// no world, hence the check.
NavigationObstacle::~NavigationObstacle()
{
    if (world)
        world->RemoveObstacle(*this);
}

void NavigationObstacle::Declare(Declaration<NavigationObstacle>& d)
{
    d.Field("shape", &NavigationObstacle::shape)
        .Field("center", &NavigationObstacle::center)
        .Field("size", &NavigationObstacle::size)
        .Field("carving", &NavigationObstacle::carving)
        .Field("carveOnlyStationary", &NavigationObstacle::carveOnlyStationary)
        .Field("carvingMoveThreshold", &NavigationObstacle::carvingMoveThreshold)
        .Field("carvingTimeToStationary", &NavigationObstacle::carvingTimeToStationary);
}

void NavigationObstacle::OnEnable() { NavigationWorld::Current().AddObstacle(*this); }

void NavigationObstacle::OnDisable()
{
    // Goes by the stored pointer, not by whichever world is current.
    if (world)
        world->RemoveObstacle(*this);
}

ENGINE_REGISTER_TYPE(NavigationObstacle);

} // namespace engine
