/*
 * Fills in the surface state that WaterSensor keeps: being in water follows from the trigger
 * count, while what lies below comes from one downward ray that also hits triggers. The base class
 * calls CheckSurface from Init and from FixedUpdate. The ground height outlives a check that finds
 * no ground, so read it together with AboveGround.
 */
#include "src/character/SurfaceSensor.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <algorithm>

namespace Game::Character {

SurfaceSensor::SurfaceSensor() { surfaceRaycastHits.reserve(MaxHits); }

void SurfaceSensor::CheckSurface()
{
    currSurfaceStatePack.InWater = waterTriggersCount > 0;
    const int hitCount = engine::Physics::RaycastNonAlloc(transform().Position() + TransformPositionOffset, engine::Vector3::Down(),
                                                currentHits, CheckingRayLenght, SurfaceLayerMask,
                                                engine::QueryTriggerInteraction::Collide);
    // Within the reserved capacity: no allocation.
    surfaceRaycastHits.assign(currentHits.begin(), currentHits.begin() + hitCount);

    currSurfaceStatePack.AboveGround = false;
    currSurfaceStatePack.AboveWater = false;
    bool waterTaken = false;
    bool groundTaken = false;
    for (const engine::RaycastHit& hit : surfaceRaycastHits) {
        const float height = hit.point.y;
        if (hit.collider->gameObject().Layer() == WaterLayerNumber) {
            currSurfaceStatePack.AboveWater = true;
            // While in water, the height set by OnTriggerEnter stands and the ray does not
            // overwrite it.
            if (!currSurfaceStatePack.InWater) {
                waterHeight = waterTaken ? std::max(waterHeight, height) : height;
                waterTaken = true;
            }
        } else {
            currSurfaceStatePack.AboveGround = true;
            // The first ground hit replaces the height from the last check and later ones can only
            // raise it: hits at 2 and 5 give 5 in either order.
            groundHeight = groundTaken ? std::max(groundHeight, height) : height;
            groundTaken = true;
        }
    }
    // Being in water rules out being above it, even though the ray may have hit the surface.
    if (currSurfaceStatePack.InWater)
        currSurfaceStatePack.AboveWater = false;
}

void SurfaceSensor::Declare(engine::Declaration<SurfaceSensor>& d)
{
    d.Inherit<WaterSensor>()
        .Field("PSS_DebugLog", &SurfaceSensor::PSS_DebugLog)
        .Field("SurfaceLayerMask", &SurfaceSensor::SurfaceLayerMask)
        .Field("TransformPositionOffset", &SurfaceSensor::TransformPositionOffset)
        .Field("CheckingRayLenght", &SurfaceSensor::CheckingRayLenght);
}

ENGINE_REGISTER_TYPE(Game::Character::SurfaceSensor);

} // namespace Game::Character
