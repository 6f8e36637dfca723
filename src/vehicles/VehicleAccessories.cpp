/*
 * Small helper components that tie parts of a vehicle to the vehicle itself: one holds sounds as
 * data, one finds its collider and owning vehicle on first request, one passes collisions on.
 */
#include "src/vehicles/VehicleAccessories.h"

#include "src/vehicles/DrivableVehicle.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/TypeInfo.h"
#include "engine/physics/Collider.h"

namespace Game::Vehicle {

void VehicleSound::Declare(engine::Declaration<VehicleSound>& d)
{
    d.Field("GearShiftSound", &VehicleSound::GearShiftSound).Field("EngineSounds", &VehicleSound::EngineSounds);
}

engine::BoxCollider* VehicleSource::SourceCollider()
{
    // A lookup that finds nothing leaves the reference empty, so the next call searches again.
    if (!sourceCollider)
        sourceCollider = GetComponent<engine::BoxCollider>();
    return sourceCollider.Get();
}

DrivableVehicle* VehicleSource::RootVehicle()
{
    // A vehicle given through SetRootVehicle is already in owner and skips the search.
    if (!owner)
        owner = gameObject().GetComponentInParent<DrivableVehicle>(true);
    return owner.Get();
}

void ContactRerouting::OnCollisionEnter(const engine::Collision& collision)
{
    // Without a receiver the contact is dropped.
    if (DrivableVehicle* vehicle = Reciever.Get())
        vehicle->OnCollisionEnter(collision);
}

void ContactRerouting::Declare(engine::Declaration<ContactRerouting>& d)
{
    d.Field("Reciever", &ContactRerouting::Reciever);
}

} // namespace Game::Vehicle

ENGINE_REGISTER_TYPE(Game::Vehicle::VehicleSound);
ENGINE_REGISTER_TYPE(Game::Vehicle::VehicleSource);
ENGINE_REGISTER_TYPE(Game::Vehicle::ContactRerouting);
