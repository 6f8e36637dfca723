/*
 * Passes colliders that stay inside the box, along with its SensorType, to the Autopilot found on
 * its object or above it; while none is found, Update repeats the search and then switches itself
 * off.
 */
#include "src/vehicles/CollisionTrigger.h"

#include "src/vehicles/Autopilot.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"

namespace Game::Vehicle {

void CollisionTrigger::Awake()
{
    autopilot = gameObject().GetComponentInParent<Autopilot>(true);
    SetEnabled(!autopilot); // Update runs only to look again
}

void CollisionTrigger::Update()
{
    autopilot = gameObject().GetComponentInParent<Autopilot>(true);
    if (autopilot)
        SetEnabled(false);
}

void CollisionTrigger::OnTriggerStay(engine::Collider& other)
{
    // A contact that comes before an autopilot is found is dropped.
    if (Autopilot* owner = autopilot.Get())
        owner->OnSensorStay(other, SensorType);
}

void CollisionTrigger::Declare(engine::Declaration<CollisionTrigger>& d)
{
    d.Field("SensorType", &CollisionTrigger::SensorType);
}

} // namespace Game::Vehicle

ENGINE_REGISTER_TYPE(Game::Vehicle::CollisionTrigger);
